/*
 * Drives the training event in a full scene and checks its outcome on the team's state. Starting
 * the event deals four cards one after another, each pairing a team slot with a colour, and lays
 * out one die per party die. A flicked die reports the colour it settles on, the card of that
 * colour picks the slot, and the member's class decides between attack for that member and health
 * for the shared team pool. Some tests skip the throw and call the manager's own steps directly,
 * so that neither physics nor chance decides the case. Checks that depend on all four cards first
 * let scene time pass.
 */
#include "game/events/BuffChaManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/TextLabel.h"
#include "game/events/CanBuffCha.h"
#include "game/events/DiceInBuff.h"
#include "game/events/TrainingTable.h"
#include "support/EventScene.h"

namespace {

using node::BuffChaManager;

// Follows the manager's own order, so while no entry is null, index i here is also index i of
// list_Dice and of the team's list_dice. The pointers are raw and belong to the scene; fetch the
// list again once the event may have ended.
std::vector<node::DiceInBuff*> Dice(EventScene& e) {
  std::vector<node::DiceInBuff*> out;
  for (auto& obj : e.Manager<BuffChaManager>().list_Dice)
    if (obj) out.push_back(obj->GetComponentInChildren<node::DiceInBuff>());
  return out;
}

TEST(Training, TheFourCardsCarryTheFourColoursOnceEach) {
  EventScene e;
  auto& training = e.Manager<BuffChaManager>();
  // Four distinct colours have 4! = 24 orders. Over 60 deals an even shuffle shows far more than
  // 10 of them, while a fixed or merely rotated deal (at most 4 orders) fails the check at the
  // end.
  std::set<std::vector<int>> deals;
  for (int round = 0; round < 60; ++round) {
    training.StartBuffCha();
    // Cards appear over time, so the count of four holds only after this wait.
    e.game.StepSeconds(1.0f);
    ASSERT_EQ(training.list_chaObj.size(), 4u);
    std::vector<int> deal;
    for (size_t i = 0; i < 4; ++i) {
      auto* card = training.list_chaObj[i]->GetComponentInChildren<node::CanBuffCha>();
      EXPECT_EQ(card->cha, e.team().list_TeamCha[i]->cha);
      deal.push_back(ToInt(card->buffColor));
    }
    EXPECT_EQ(std::set<int>(deal.begin(), deal.end()).size(), 4u);
    deals.insert(deal);
    training.EndNode();
    e.game.Step();
  }
  EXPECT_GT(deals.size(), 10u) << "the colours are dealt at random";
}

TEST(Training, EachCharacterGetsItsOwnTraining) {
  using C = enum_cha;
  // attack and teamHp are gains, not totals. A class trains one or the other, and the Boss_s_R row
  // covers a class with no training: no gain and empty text.
  struct Case {
    C cha;
    int attack, teamHp;
    const char *english, *chinese;
  };
  const Case cases[] = {
      {C::Spellsword, 3, 0, "Buff Attack", "增加伤害"},
      {C::Archer, 1, 0, "Buff Attack", "增加伤害"},
      {C::Shielder, 0, 5, "Increase team hp", "增加小队血量"},
      {C::SpearShielder, 2, 0, "Buff Attack", "增加伤害"},
      {C::Bruiser, 3, 0, "Buff Attack", "增加单次伤害"},
      {C::Minstrel, 0, 5, "Increase team hp", "增加小队血量"},
      {C::Templar, 0, 5, "Increase team hp", "增加小队血量"},
      {C::Ninja, 0, 5, "Increase team hp", "增加小队血量"},
      {C::Stalker, 1, 0, "Buff Attack", "增加伤害"},
      {C::Conjurer, 0, 5, "Increase team hp", "增加小队血量"},
      {C::Berserker, 1, 0, "Buff Attack", "增加伤害"},
      {C::Stargazer, 0, 5, "Increase team hp", "增加小队血量"},
      {C::Angel, 1, 0, "Increase team hp regeneration", "增加回复量"},
      {C::Elementalist, 4, 0, "Buff Attack", "增加伤害"},
      {C::Boss_s_R, 0, 0, "", ""},
  };
  EventScene e;
  auto& training = e.Manager<BuffChaManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.cha));
    // One slot is recast for every row. Attack is set back to 7 each time so that gains do not
    // pile up: Elementalist must end at 7 + 4 = 11 whatever ran before it.
    e.team().list_TeamCha[2]->cha = c.cha;
    e.team().list_TeamCha[2]->Attack = 7;
    // Team health is not reset between rows, so it is read again here; after the Shielder row the
    // next one starts 5 higher.
    const int hp = e.team().teamHp;
    training.BuffTeamCha(2);
    EXPECT_EQ(e.team().list_TeamCha[2]->Attack, 7 + c.attack);
    EXPECT_EQ(e.team().teamHp, hp + c.teamHp);
    EXPECT_EQ(node::TrainingText(c.cha, Lang::en), c.english);
    EXPECT_EQ(node::TrainingText(c.cha, Lang::zhHans), c.chinese);
  }
}

// The gain's line names the member in the player's words and says what it gained.
TEST(Training, TheGainNamesTheMemberAndWhatItGained) {
  struct Case {
    enum_cha cha;
    Lang lang;
    const char* text;
  };
  const Case cases[] = {
      {enum_cha::Spellsword, Lang::en, "Spellsword +3 attack"},
      {enum_cha::SpearShielder, Lang::en, "Spear Shielder +2 attack"},
      {enum_cha::Shielder, Lang::en, "Shielder +5 health"},
      {enum_cha::Elementalist, Lang::zhHans, "大元素师 攻击 +4"},
      {enum_cha::Ninja, Lang::zhHant, "忍者 生命 +5"},
      {enum_cha::Boss_s_R, Lang::en, ""},
  };
  for (const Case& c : cases) {
    // The language is handed to the scene when it is built, so each row needs a scene of its own.
    EventScene e(1, std::string(Tag(c.lang)));
    EXPECT_EQ(e.Manager<BuffChaManager>().GainText(c.cha), c.text) << Name(c.cha);
  }
}

// The first flick locks every training die; the colour it shows trains the one member of that
// colour, and the event hands back 0.8 s later.
TEST(Training, OnlyTheFirstFlickCounts) {
  EventScene e;
  int& returns = e.CountMapReturns();
  e.Enter(ANodeType::训练);
  // Long enough for all four cards to be dealt; with a card still to come, the thrown colour might
  // match nobody.
  e.game.StepSeconds(1.2f);
  auto dice = Dice(e);
  ASSERT_EQ(dice.size(), e.team().list_dice.size());
  std::vector<int> attacks;
  for (auto& m : e.team().list_TeamCha) attacks.push_back(m->Attack);
  const int hp = e.team().teamHp;

  eng::Ref<node::DiceInBuff> thrown(dice[0]), other(dice[1]);
  e.Flick(thrown->gameObject(), {-0.4f, 0.1f});
  ASSERT_EQ(thrown->state, DiceState::Rolling);
  for (auto* d : Dice(e)) EXPECT_FALSE(d->canRote);
  e.Flick(other->gameObject(), {-0.4f, 0.1f});
  EXPECT_EQ(other->state, DiceState::Idle) << "locked by the first flick";
  ASSERT_TRUE(e.StepUntil([&] { return thrown->state == DiceState::Back; }, 20));
  // Taken once the die has settled, to show later that neither the second flick nor the wait moves
  // it.
  const eng::Vec3 rest = thrown->transform().position();
  e.Flick(thrown->gameObject(), {0.4f, 0});
  EXPECT_EQ(thrown->state, DiceState::Back) << "thrown once";

  // Card i stands for team slot i, so one index serves both. Team health is shared, so it is
  // compared only at the matching card, where the expected gain is known; an attack trainer has
  // teamHp 0 there and must leave it as it was.
  int trained = 0;
  for (size_t i = 0; i < 4; ++i) {
    auto* card = e.Manager<BuffChaManager>().list_chaObj[i]->GetComponentInChildren<node::CanBuffCha>();
    const auto effect = node::TrainingEffectOf(card->cha);
    if (card->buffColor == thrown->upFace) {
      ++trained;
      EXPECT_EQ(e.team().list_TeamCha[i]->Attack, attacks[i] + effect.attack);
      EXPECT_EQ(e.team().teamHp, hp + effect.teamHp);
    } else {
      EXPECT_EQ(e.team().list_TeamCha[i]->Attack, attacks[i]);
    }
  }
  EXPECT_EQ(trained, 1);
  // The gain shows over the trained card, and stays the whole 1.5 s before the map comes.
  auto& training = e.Manager<BuffChaManager>();
  ASSERT_TRUE(training.gainDes);
  const std::string gain = training.gainDes->text;
  EXPECT_TRUE(training.gainDes->gameObject().activeInHierarchy());
  EXPECT_FALSE(gain.empty());
  EXPECT_GE(BuffChaManager::kEndDelay, 1.5f);
  // Stops 0.1 s short of the delay to prove nothing has left yet. The next wait adds that 0.1 s,
  // the fade and 0.6 s to spare.
  e.game.StepSeconds(BuffChaManager::kEndDelay - 0.1f);
  EXPECT_EQ(e.manager().gameState, enum_gameState::buffCha);
  EXPECT_EQ(returns, 0) << "the screen has not begun to leave";
  EXPECT_TRUE(training.gainDes->gameObject().activeInHierarchy());
  EXPECT_EQ(training.gainDes->text, gain);
  EXPECT_NEAR(eng::Vec2::Distance(thrown->transform().position().xy(), rest.xy()), 0, 1e-3f) << "it stays where it lay";
  e.game.StepSeconds(0.1f + GameManager::kFadeIn + 0.6f);
  EXPECT_TRUE(e.Manager<BuffChaManager>().list_Dice.empty());
  EXPECT_EQ(e.manager().gameState, enum_gameState::map);
  EXPECT_EQ(returns, 1);
}

// A die that settles before the card of its colour is dealt trains nobody; the event still ends.
TEST(Training, AColourWithoutItsCardTrainsNobody) {
  EventScene e;
  e.Enter(ANodeType::训练);
  auto& training = e.Manager<BuffChaManager>();
  ASSERT_EQ(training.list_chaObj.size(), 1u) << "one card dealt so far";
  const DiceColor dealt = training.list_chaObj[0]->GetComponentInChildren<node::CanBuffCha>()->buffColor;
  // Differs from the dealt colour in every case: a red card gives blue, and a card of another
  // colour gives red.
  const DiceColor other = dealt == DiceColor::Red ? DiceColor::Blue : DiceColor::Red;
  std::vector<int> attacks;
  for (auto& m : e.team().list_TeamCha) attacks.push_back(m->Attack);
  const int hp = e.team().teamHp;
  // Called directly, with no time passing since the count above, so the second card cannot arrive
  // first.
  training.BuffCha(other);
  for (size_t i = 0; i < attacks.size(); ++i) EXPECT_EQ(e.team().list_TeamCha[i]->Attack, attacks[i]);
  EXPECT_EQ(e.team().teamHp, hp);
  e.game.StepSeconds(BuffChaManager::kEndDelay + GameManager::kFadeIn + 0.1f);
  EXPECT_EQ(e.manager().gameState, enum_gameState::map);
}

TEST(Training, SixDiceLieInThreeRowsOfTwo) {
  EventScene e;
  while (e.team().list_dice.size() < 6) e.team().list_dice.push_back(std::make_shared<battle::Dice>());
  e.Enter(ANodeType::训练);
  auto& training = e.Manager<BuffChaManager>();
  ASSERT_EQ(training.list_Dice.size(), 6u);
  const eng::Vec3 d = training.DiceStartPos->transform().position();
  // Offsets from the start position, filled row by row: x is 1.6 * (i % 2) and y is -1.3 * (i /
  // 2), so die 5 lies at (1.6, -2.6).
  const eng::Vec2 offsets[] = {{0, 0}, {1.6f, 0}, {0, -1.3f}, {1.6f, -1.3f}, {0, -2.6f}, {1.6f, -2.6f}};
  for (int i = 0; i < 6; ++i) {
    const eng::Vec3 p = training.list_Dice[i]->transform().position();
    EXPECT_NEAR(p.x - d.x, offsets[i].x, 1e-4f) << i;
    EXPECT_NEAR(p.y - d.y, offsets[i].y, 1e-4f) << i;
    // The die shows its record's own faces.
    EXPECT_EQ(Dice(e)[i]->list_diceFaces.get(), &e.team().list_dice[i]->list_diceColor);
  }
}

// A treasure-rich party keeps every die on screen: rows close up above the view's floor.
TEST(Training, ManyDiceStayOnScreen) {
  EventScene e;
  while (e.team().list_dice.size() < 16) e.team().list_dice.push_back(std::make_shared<battle::Dice>());
  e.Enter(ANodeType::训练);
  auto& training = e.Manager<BuffChaManager>();
  ASSERT_EQ(training.list_Dice.size(), 16u);
  // At the six-dice spacing, 16 dice in pairs would put the eighth row 7 * 1.3 = 9.1 below the
  // first. The small tolerance admits a row lying exactly on the limit despite float rounding.
  for (auto& obj : training.list_Dice) EXPECT_GE(obj->transform().position().y, training.lowestRow - 1e-4f);
}

}  // namespace
