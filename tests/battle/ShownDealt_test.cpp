// The number a badge and a card show is the health the skill moves: every party and every enemy
// skill, stunned or not, at several attack values, played through the real battle. The number
// is read off the badge and the card before the skill fires, the health off the bars after it,
// and both against the action the battle records for the run report.
#include <gtest/gtest.h>

#include "engine/render/TextLabel.h"
#include "game/model/EnemyCatalogue.h"
#include "game/model/PartyCatalogue.h"
#include "support/EnemySide.h"

namespace {

using battle::BattleAction;
using C = enum_CostEle;

std::string Label(const eng::Ref<eng::GameObject>& holder) { return holder->GetComponentInChildren<eng::TextLabel>()->text; }

// What the player reads before the skill fires.
struct Seen {
  bool badge;
  std::string badgeText;
  std::string card;
};

template <class Who>
Seen Read(const Who& who) {
  return {who.attackPic->activeSelf(), who.attackPic->activeSelf() ? Label(who.attackPic) : "", Label(who.SkillDes)};
}

// The recorded action agrees with what was seen, and moved the health it said.
void ExpectShownIsMoved(const Seen& seen, const std::string& templ, const BattleAction& a, int healthChange) {
  EXPECT_EQ(a.moved, healthChange) << "moved is the health that changed";
  if (a.shownMin && a.shownMax) {
    EXPECT_EQ(seen.badge, *a.shownMax > 0);
    if (seen.badge) {
      EXPECT_EQ(seen.badgeText, std::to_string(*a.shownMin) + "-" + std::to_string(*a.shownMax));
    }
    EXPECT_GE(a.moved, *a.shownMin);
    EXPECT_LE(a.moved, *a.shownMax);
    return;
  }
  if (seen.badge) {
    ASSERT_TRUE(a.shown);
    EXPECT_EQ(seen.badgeText, std::to_string(*a.shown));
  }
  if (templ.find('*') != std::string::npos) {
    ASSERT_TRUE(a.shown) << "the card shows a number";
    EXPECT_EQ(seen.card.substr(0, FillDescription(templ, *a.shown).size()), FillDescription(templ, *a.shown));
  }
  if (!seen.badge && templ.find('*') == std::string::npos) {
    EXPECT_FALSE(a.shown) << "nothing shows a number";
  }
  EXPECT_EQ(a.moved, a.shown.value_or(0));
}

int SlotsOf(enum_cha cha) {
  if (cha == enum_cha::Ninja) return 2;
  if (cha == enum_cha::Berserker) return 4;  // one per die: it gets four
  return static_cast<int>(PartyRowOf(cha)->colours.List().size());
}

TEST(ShownDealt, EveryPartySkillMovesTheHealthItsBadgeAndCardShow) {
  for (int c = 0; c < kPartyCharacterCount; ++c) {
    const auto cha = static_cast<enum_cha>(c);
    for (const bool stunned : {false, true})
      for (const int attack : {0, 2, 5})
        for (const C ninja : {C::Red, C::Blue}) {
          if (cha != enum_cha::Ninja && ninja != C::Red) continue;
          SCOPED_TRACE(std::string(Name(cha)) + (stunned ? " stunned" : "") + " attack " + std::to_string(attack) +
                       (cha == enum_cha::Ninja ? " ninja colour " + std::to_string(ToInt(ninja)) : ""));
          const int dice = SlotsOf(cha) + (stunned && cha != enum_cha::Berserker ? 1 : 0);
          BattleScene b({{cha, attack}}, std::vector<std::vector<DiceColor>>(static_cast<size_t>(dice), Faces(DiceColor::Red)));
          // One enemy stunned already, two idle: the counts of stunned enemies matter.
          b.Start({{enum_cha::Bruiser, 1}, {enum_cha::Archer, 1}, {enum_cha::Templar, 1}}, 100);
          b.enemy(0).BeStun();
          auto& m = b.member(0);
          if (stunned) m.BeStun();
          if (cha == enum_cha::Ninja) {
            m.SetCost({ninja, ninja});
            m.ShowDes();
          }
          b.RollAndSettle();
          // Every thrown die shows the colour of the slot it is to pay.
          auto thrown = b.Thrown();
          ASSERT_EQ(thrown.size(), m.list_cost.size());
          for (size_t i = 0; i < thrown.size(); ++i) thrown[i]->upFace = static_cast<DiceColor>(ToInt(m.list_cost[i]->costEle));
          b.bm().friendHP = 10;
          const std::optional<C> second = m.list_cost.size() >= 2 ? std::optional(m.list_cost[1]->costEle) : std::nullopt;
          const std::string templ = PartyDescription(cha, Lang::en, second).value_or("");
          const Seen seen = Read(m);
          b.PayCost(0);
          ASSERT_EQ(b.bm().actions().size(), 1u) << "one skill fired";
          const BattleAction& a = b.bm().actions()[0];
          EXPECT_TRUE(a.party);
          EXPECT_EQ(a.cha, cha);
          ExpectShownIsMoved(seen, templ, a, (100 - b.bm().enemyHP) + (b.bm().friendHP - 10));
        }
  }
}

TEST(ShownDealt, EveryEnemySkillMovesTheHealthItsBadgeAndCardShow) {
  for (int c = 0; c < kCharacterCount; ++c) {
    const auto cha = static_cast<enum_cha>(c);
    for (const bool stunned : {false, true})
      for (const int attack : {0, 3}) {
        SCOPED_TRACE(std::string(Name(cha)) + (stunned ? " stunned" : "") + " attack " + std::to_string(attack));
        BattleScene b({{enum_cha::Spellsword, 1}, {enum_cha::Spellsword, 1}, {enum_cha::Spellsword, 1}, {enum_cha::Spellsword, 1}},
                      {Faces(DiceColor::Red)}, 7, "en", 40);
        const auto cost = enemy_catalogue::CostList(cha, 1, 2).value_or(std::vector<C>{});
        b.Start({{cha, attack}, {enum_cha::Bruiser, 1}}, 50, std::max(1, static_cast<int>(cost.size())));
        SilentEnemyDice(b);
        auto& e = b.enemy(0);
        if (stunned) e.BeStun();
        EndPartyTurn(b);
        // The slots are rebuilt as the enemy turn begins: the dice report their colours.
        std::vector<DiceColor> colours;
        for (C slot : SlotColours(e)) colours.push_back(static_cast<DiceColor>(ToInt(slot)));
        if (colours.empty()) colours.push_back(DiceColor::Green);  // the turn still needs a die
        const std::string templ = enemy_catalogue::Description(cha, Lang::en).value_or("");
        const Seen seen = Read(e);
        b.enemies().DiceAmount = static_cast<int>(colours.size());
        for (DiceColor d : colours) b.enemies().CheckDice(d);
        ASSERT_TRUE(BackToParty(b));
        ASSERT_GE(b.bm().actions().size(), 1u);
        const BattleAction& a = b.bm().actions()[0];
        EXPECT_FALSE(a.party);
        EXPECT_EQ(a.cha, cha);
        ExpectShownIsMoved(seen, templ, a, (40 - b.bm().friendHP) + (b.bm().enemyHP - 50));
      }
  }
}

// The stunned berserker's blow counts the slots it paid, not the ones rebuilt after it; with a
// single die it has the stun slot alone and acts with that die.
TEST(ShownDealt, AStunnedBerserkerDealsWhatItShows) {
  struct Case {
    int dice, attack, shown;
  };
  for (const Case k : {Case{5, 1, 30}, Case{1, 1, 2}, Case{3, 4, 21}}) {
    SCOPED_TRACE(k.dice);
    BattleScene b({{enum_cha::Berserker, k.attack}}, std::vector<std::vector<DiceColor>>(static_cast<size_t>(k.dice), Faces(DiceColor::Red)));
    b.Start({{enum_cha::Bruiser, 1}}, 100);
    auto& m = b.member(0);
    m.BeStun();
    ASSERT_EQ(static_cast<int>(m.list_cost.size()), k.dice) << "as many slots as dice, the stun slot included";
    EXPECT_EQ(Label(m.attackPic), std::to_string(k.shown));
    b.RollAndSettle();
    auto thrown = b.Thrown();
    for (size_t i = 0; i < thrown.size(); ++i) thrown[i]->upFace = static_cast<DiceColor>(ToInt(m.list_cost[i]->costEle));
    b.PayCost(0);
    EXPECT_EQ(100 - b.bm().enemyHP, k.shown);
  }
}

// Dice an enemy Conjurer takes are no longer there to pay: the berserker asks for the dice left.
TEST(ShownDealt, TheBerserkersSlotsFollowTheDiceAConjurerTakes) {
  BattleScene b({{enum_cha::Berserker, 1}}, std::vector<std::vector<DiceColor>>(4, Faces(DiceColor::Red)));
  b.Start({{enum_cha::Conjurer, 1}}, 100);
  SilentEnemyDice(b);
  PlayEnemyTurn(b, {DiceColor::Blue, DiceColor::Yellow});
  b.game.Step();
  ASSERT_EQ(b.Waiting().size(), 2u);
  EXPECT_EQ(b.member(0).list_cost.size(), 2u);
  EXPECT_EQ(Label(b.member(0).attackPic), "6");
}

// The stunned ninja's effect is the one of the colour it paid, not of the slots drawn after.
TEST(ShownDealt, AStunnedNinjaActsByTheColourItPaid) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    BattleScene b({{enum_cha::Ninja, 4}}, std::vector<std::vector<DiceColor>>(3, Faces(DiceColor::Red)), seed);
    b.Start({{enum_cha::Bruiser, 1}}, 100);
    auto& m = b.member(0);
    m.BeStun();
    m.SetCost({C::Blue, C::Blue});
    b.RollAndSettle();
    auto thrown = b.Thrown();
    for (size_t i = 0; i < thrown.size(); ++i) thrown[i]->upFace = static_cast<DiceColor>(ToInt(m.list_cost[i]->costEle));
    b.PayCost(0);
    EXPECT_EQ(b.bm().enemyHP, 100) << "seed " << seed << ": blue stuns, it deals nothing";
    EXPECT_EQ(b.enemies().GetDizzEnemyCount(), 1) << "seed " << seed;
  }
}

// No enemy and no member has an empty card, in any language, stunned or not.
TEST(ShownDealt, NoCardIsEmpty) {
  for (const char* lang : {"en", "zh", "zh-Hant"})
    for (int c = 0; c < kCharacterCount; ++c) {
      const auto cha = static_cast<enum_cha>(c);
      SCOPED_TRACE(std::string(Name(cha)) + " " + lang);
      const bool party = c < kPartyCharacterCount;
      BattleScene b({{party ? cha : enum_cha::Spellsword, 2}}, {Faces(DiceColor::Red)}, 7, lang);
      b.Start({{cha, 2}}, 50);
      EXPECT_FALSE(Label(b.enemy(0).SkillDes).empty());
      b.enemy(0).BeStun();
      EXPECT_NE(Label(b.enemy(0).SkillDes).find('\n'), std::string::npos) << "a stunned enemy's card says so";
      if (!party) continue;
      EXPECT_FALSE(Label(b.member(0).SkillDes).empty());
      const std::string plain = Label(b.member(0).SkillDes);
      b.member(0).BeStun();
      EXPECT_GT(Label(b.member(0).SkillDes).size(), plain.size()) << "a stunned member's card says so";
    }
}

}  // namespace
