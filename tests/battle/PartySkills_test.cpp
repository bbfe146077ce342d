// Every party skill played through the real battle: real dice dropped on the member's real
// slots, the skill fired by the attack animation's own events.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "support/BattleScene.h"

namespace {

using battle::Cha;
using battle::EnemyCha;

// Checks what each party skill does to health, stuns, attack values and dice by having a member
// pay for it in a running battle. The usual path is Start, RollAndSettle, then PayCost(0), after
// which the differences from the values before the payment are compared. The roster is built so
// that its dice can show only the colours the slots ask for, which takes chance out of the
// payment. Tests that call Skill or ReturnDice directly skip the payment and must fill
// list_skillCostDice themselves, because dice are handed back from that list.
std::vector<DiceColor> Die(enum_CostEle c) { return Faces(static_cast<DiceColor>(ToInt(c))); }

// Gives one single-coloured die per slot, in the order listed. Die casts the cost colour by its
// number, so both colour enums must number their colours alike.
std::vector<std::vector<DiceColor>> DiceFor(std::initializer_list<enum_CostEle> cs) {
  std::vector<std::vector<DiceColor>> out;
  for (auto c : cs) out.push_back(Die(c));
  return out;
}

const std::vector<EnemyCha> kThreeEnemies = {{enum_cha::Bruiser, 1}, {enum_cha::Archer, 1}, {enum_cha::Templar, 1}};

std::string DescriptionOf(battle::Character& m) { return m.SkillDes->GetComponentInChildren<eng::TextLabel>()->text; }

// Losses and gains are differences across the skill, while the stunned count and the attacks are
// totals afterwards, so enemies stunned beforehand are included in stunnedAfter.
struct SkillRow {
  enum_cha cha;
  int attack;
  std::vector<std::vector<DiceColor>> dice;  // one per slot, in slot order
  int preStunned;     // enemies stunned before the skill
  int enemyLoss;      // enemy health lost
  int stunnedAfter;
  int handedBack;     // dice waiting after the skill (all others were thrown)
  int attackAfter;    // the member's
  int allyAttackAfter;  // the second member's (a Spellsword of attack 2)
  int enemyDiceLoss;
  int partyGain;      // party health gained
};

TEST(PartySkills, EachSkillsEffectThroughTheRealBattle) {
  using E = enum_CostEle;
  // The two Bruiser rows differ only in enemies already stunned: attack 2 deals 2 with none and 6
  // with two. The Minstrel pair shows that an attack of 1 grows to 2 while an attack of 0 stays 0,
  // though the ally gains 1 either way.
  const SkillRow rows[] = {
      {enum_cha::Spellsword, 3, DiceFor({E::Red, E::Red}), 0, 3, 0, 0, 3, 2, 0, 0},
      {enum_cha::Archer, 2, DiceFor({E::Green}), 0, 2, 0, 1, 2, 2, 0, 0},
      {enum_cha::Shielder, 0, DiceFor({E::Blue}), 0, 0, 1, 0, 0, 2, 0, 0},
      {enum_cha::SpearShielder, 3, DiceFor({E::Blue, E::Red}), 1, 9, 2, 0, 3, 2, 0, 0},
      {enum_cha::Bruiser, 2, DiceFor({E::Blue, E::Green, E::Red}), 2, 6, 2, 0, 2, 2, 0, 0},
      {enum_cha::Bruiser, 2, DiceFor({E::Blue, E::Green, E::Red}), 0, 2, 0, 0, 2, 2, 0, 0},
      {enum_cha::Minstrel, 1, DiceFor({E::Yellow, E::Red}), 0, 0, 0, 0, 2, 3, 0, 0},
      {enum_cha::Minstrel, 0, DiceFor({E::Yellow, E::Red}), 0, 0, 0, 0, 0, 3, 0, 0},
      {enum_cha::Templar, 1, DiceFor({E::Blue, E::Green}), 1, 0, 2, 2, 1, 2, 0, 0},
      {enum_cha::Conjurer, 1, DiceFor({E::Yellow, E::Blue}), 0, 0, 0, 0, 1, 2, 1, 0},
      {enum_cha::Berserker, 1, DiceFor({E::Red, E::Red, E::Red, E::Red, E::Red}), 0, 30, 0, 0, 1, 2, 0, 0},
      {enum_cha::Angel, 2, DiceFor({E::Yellow}), 0, 0, 0, 0, 2, 2, 0, 2},
  };
  for (const SkillRow& r : rows) {
    SCOPED_TRACE(std::string(Name(r.cha)) + " attack " + std::to_string(r.attack));
    BattleScene b({{r.cha, r.attack}, {enum_cha::Spellsword, 2}}, r.dice);
    b.Start(kThreeEnemies, 100);
    // The first enemies in the list are stunned before the roll, so the skill already finds them
    // stunned when it fires.
    for (int i = 0; i < r.preStunned; ++i) b.enemy(static_cast<size_t>(i)).BeStun();
    b.RollAndSettle();
    // Sets the baseline for partyGain: the Angel's heal of 2 must read 12 afterwards.
    b.bm().friendHP = 10;
    const int dice = b.enemies().DiceAmount;
    b.PayCost(0);
    EXPECT_EQ(100 - b.bm().enemyHP, r.enemyLoss);
    EXPECT_EQ(b.enemies().GetDizzEnemyCount(), r.stunnedAfter);
    EXPECT_EQ(static_cast<int>(b.Waiting().size()), r.handedBack);
    EXPECT_EQ(b.member(0).attack, r.attackAfter);
    EXPECT_EQ(b.member(1).attack, r.allyAttackAfter);
    EXPECT_EQ(dice - b.enemies().DiceAmount, r.enemyDiceLoss);
    EXPECT_EQ(b.bm().friendHP - 10, r.partyGain);
    EXPECT_TRUE(b.member(0).elseObj->activeSelf()) << "SkillEnd showed the slots again";
  }
}

TEST(PartySkills, TheStalkerGrowsThreeTimesInATurnAndIsUndoneAtItsEnd) {
  BattleScene b({{enum_cha::Stalker, 2}}, std::vector<std::vector<DiceColor>>(6, Faces(DiceColor::Green)));
  b.Start({{enum_cha::Bruiser, 1}}, 100);
  auto& m = b.member(0);
  // Each blow lands before the attack doubles: 2 is dealt and the attack becomes 4, then 4 and 8,
  // then 8 and 16.
  const int expectDamage[] = {2, 4, 8};
  for (int use = 0; use < 3; ++use) {
    SCOPED_TRACE(use + 1);
    // The cost grows by one green die per use, so the three uses pay 1, 2 and 3 dice; six in the
    // roster, with those handed back, cover them.
    ASSERT_EQ(static_cast<int>(m.list_cost.size()), use + 1);
    b.RollAndSettle();
    const int before = b.bm().enemyHP;
    b.PayCost(0);
    EXPECT_EQ(before - b.bm().enemyHP, expectDamage[use]);
    EXPECT_EQ(static_cast<int>(b.Waiting().size()), use + 1) << "as many dice back as it paid";
    // The shift gives 4, 8 and 16 for uses 0, 1 and 2.
    EXPECT_EQ(m.attack, 2 << (use + 1));
  }
  b.bm().TurnEnd();
  // The undoing is checked one frame after the turn end, when attack, slot count and cost colours
  // must all be back at their starting values.
  b.game.Step();
  EXPECT_EQ(m.attack, 2);
  ASSERT_EQ(m.list_cost.size(), 1u);
  EXPECT_EQ(m.list_costEle, std::vector<enum_CostEle>{enum_CostEle::Green});
}

TEST(PartySkills, TheNinjasDiceComeBackAtTheNextTurnStart) {
  struct Case {
    enum_CostEle colour;
    int atOnce, nextTurn;
  };
  // Both colours return three dice in total for the two paid; green hands one of them back at once
  // and leaves two for the next turn.
  for (const Case c : {Case{enum_CostEle::Yellow, 0, 3}, Case{enum_CostEle::Green, 1, 2}}) {
    SCOPED_TRACE(ToInt(c.colour));
    BattleScene b({{enum_cha::Ninja, 2}}, {Die(c.colour), Die(c.colour)});
    b.Start({{enum_cha::Bruiser, 1}}, 100);
    // Fixes both slots to the colour the dice show, so that the payment fits whatever slots the
    // Ninja had; the frame after it passes before the roll.
    b.member(0).SetCost({c.colour, c.colour});
    b.game.Step();
    b.RollAndSettle();
    b.PayCost(0);
    EXPECT_EQ(static_cast<int>(b.Waiting().size()), c.atOnce);
    b.bm().TurnEnd();
    b.game.StepSeconds(0.2f);
    b.bm().turnState = enum_TurnState::friendStart;  // the enemy turn is not played yet
    b.game.Step();
    // Yellow gives 2 + 3 = 5 waiting dice and green 2 + 2 = 4.
    EXPECT_EQ(static_cast<int>(b.Waiting().size()), 2 + c.nextTurn) << "the roster's two dice and the Ninja's";
  }
}

TEST(PartySkills, TheStargazerRecoloursThisTurnsDiceButNotTheirRecords) {
  BattleScene b({{enum_cha::Stargazer, 1}}, {Die(enum_CostEle::Yellow), Die(enum_CostEle::Red), Die(enum_CostEle::Blue)});
  b.Start({{enum_cha::Bruiser, 1}});
  b.RollAndSettle();
  b.PayCost(0);
  auto thrown = b.Thrown();
  // The yellow die was spent on the skill, leaving the red and the blue one, which must now agree
  // in colour.
  ASSERT_EQ(thrown.size(), 2u);
  EXPECT_EQ(thrown[0]->upFace, thrown[1]->upFace);
  for (auto* d : thrown) {
    // upFaceIndex counts from 1 while the renderer list counts from 0; without the subtraction the
    // neighbouring face would be compared.
    EXPECT_EQ(d->list_planSpriteRender[d->upFaceIndex - 1]->sprite.get(), d->list_planPic[ToInt(d->upFace)].get());
  }
  // The team's own records keep their colours, so the change does not carry over into later rolls.
  EXPECT_EQ(b.game.team().list_dice[1]->list_diceColor, Faces(DiceColor::Red));
  EXPECT_EQ(b.game.team().list_dice[2]->list_diceColor, Faces(DiceColor::Blue));
}

// The draw the Elementalist makes at its blow, by seeding the game's generator just before.
uint64_t SeedFor(int outcome) {
  // Stops at the first seed whose first draw is the wanted number; an outcome the range cannot
  // produce would loop forever. The search leaves the generator already advanced past that draw.
  for (uint64_t s = 1;; ++s) {
    eng::Random::Seed(s);
    if (eng::Random::Range(0, 6) == outcome) return s;
  }
}

TEST(PartySkills, TheElementalistsFourOutcomes) {
  struct Case {
    int r;
    int enemyLoss, stunned, diceLoss, allyAttack;
    int minBack, maxBack;
  };
  // Draws 0 and 2 both deal 3 damage, 3 raises the ally from 2 to 5, 4 stuns and takes two enemy
  // dice, and 5 hands back between five and nine dice.
  const Case cases[] = {{0, 3, 0, 0, 2, 0, 0}, {2, 3, 0, 0, 2, 0, 0}, {3, 0, 0, 0, 5, 0, 0}, {4, 0, 1, 2, 2, 0, 0}, {5, 0, 0, 0, 2, 5, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    BattleScene b({{enum_cha::Elementalist, 3}, {enum_cha::Spellsword, 2}}, std::vector<std::vector<DiceColor>>(1, Faces(DiceColor::Red)));
    b.Start({{enum_cha::Bruiser, 1}}, 100);  // a single idle enemy: four stuns take it once
    // Skill is called without a payment, so the spent dice are supplied here; with an empty list
    // the dice outcome would hand back nothing.
    b.skill(0).list_skillCostDice = b.game.team().list_dice;
    const int dice = b.enemies().DiceAmount;
    // Seeding again rewinds the generator, as SeedFor has used up the draw it found. Nothing that
    // draws a number may come between this and Skill.
    eng::Random::Seed(SeedFor(c.r));
    b.skill(0).Skill();
    EXPECT_EQ(100 - b.bm().enemyHP, c.enemyLoss);
    EXPECT_EQ(b.enemies().GetDizzEnemyCount(), c.stunned);
    EXPECT_EQ(dice - b.enemies().DiceAmount, c.diceLoss);
    EXPECT_EQ(b.member(1).attack, c.allyAttack);
    const int back = static_cast<int>(b.Waiting().size()) - 1;  // the turn's own die waits too
    EXPECT_GE(back, c.minBack);
    EXPECT_LE(back, c.maxBack);
  }
}

TEST(PartySkills, TheElementalistsMagicFiresAtItsAnimationsBlow) {
  BattleScene b({{enum_cha::Elementalist, 3}, {enum_cha::Spellsword, 2}},
                DiceFor({enum_CostEle::Red, enum_CostEle::Green, enum_CostEle::Blue, enum_CostEle::Yellow}));
  b.Start({{enum_cha::Bruiser, 1}}, 100);
  const int dice = b.enemies().DiceAmount;
  b.RollAndSettle();
  b.PayCost(0);
  const bool hurt = b.bm().enemyHP == 97;
  const bool buffed = b.member(1).attack == 5;
  const bool stunned = b.enemies().GetDizzEnemyCount() == 1 && b.enemies().DiceAmount == dice - 2;
  const bool dealt = b.Waiting().size() >= 5;
  // The draw is left to chance here, so the test accepts whichever effect came up; the flags add
  // as 0 or 1, and a sum of 1 rules out both none and two together.
  EXPECT_EQ(hurt + buffed + stunned + dealt, 1) << "exactly one of its four effects";
}

TEST(PartySkills, HandingBackStopsOnceMoreThanEightDiceAreOut) {
  struct Case {
    int onField, asked, handedBack;
  };
  // The count is tested after each die is handed back: from 6 it goes 7, 8, 9 and stops, giving
  // three of nine asked. From 9 one die still goes out before the stop, and a request for 1 ends
  // by itself.
  for (const Case c : {Case{6, 9, 3}, Case{9, 4, 1}, Case{2, 1, 1}}) {
    BattleScene b({{enum_cha::Archer, 1}}, std::vector<std::vector<DiceColor>>(c.onField, Faces(DiceColor::Green)));
    b.Start({{enum_cha::Bruiser, 1}});
    b.skill(0).list_skillCostDice = {b.game.team().list_dice[0]};
    b.skill(0).ReturnDice(c.asked);
    EXPECT_EQ(static_cast<int>(b.Waiting().size()) - c.onField, c.handedBack) << c.onField << " on the field";
  }
  BattleScene none({{enum_cha::Archer, 1}}, {Faces(DiceColor::Green)});
  none.Start({{enum_cha::Bruiser, 1}});
  none.skill(0).ReturnDice(3);
  EXPECT_EQ(none.Waiting().size(), 1u) << "nothing spent yet, nothing to hand back";
}

TEST(PartySkills, AHandedBackDieFliesFromTheMemberToTheWaitingGrid) {
  BattleScene b({{enum_cha::Archer, 1}}, {Faces(DiceColor::Green), Faces(DiceColor::Green)});
  b.Start({{enum_cha::Bruiser, 1}});
  b.skill(0).list_skillCostDice = {b.game.team().list_dice[0]};
  b.skill(0).ReturnDice(1);
  // A die just handed back is last in the waiting list, behind the two that wait from the start of
  // the turn.
  auto* die = b.Waiting().back();
  EXPECT_NEAR(eng::Vec2::Distance(BattleScene::At(die->gameObject()), BattleScene::At(b.member(0).gameObject())), 0, 1e-3f);
  b.game.StepSeconds(0.6f);
  EXPECT_NEAR(BattleScene::At(die->gameObject()).x, -8.1f + 2, 1e-3f) << "third place: x offset -8.1";
  EXPECT_NEAR(BattleScene::At(die->gameObject()).y, 3.9f, 1e-3f);
  EXPECT_FALSE(die->isMove);
  b.game.StepSeconds(0.5f);
  EXPECT_NEAR(BattleScene::At(die->gameObject()).x, -6.1f, 1e-3f) << "it rests where the flight ended";
}

TEST(PartySkills, SkillEndRefreshesTheBerserkersSlotsToTheDiceLeft) {
  BattleScene b({{enum_cha::Spellsword, 2}, {enum_cha::Berserker, 1}}, std::vector<std::vector<DiceColor>>(4, Faces(DiceColor::Red)));
  b.Start({{enum_cha::Bruiser, 1}}, 100);
  // The Berserker takes one slot per die available, and with attack 1 the numbers fit n × (n + 1):
  // four dice give 4 × 5 = 20.
  EXPECT_EQ(b.member(1).list_cost.size(), 4u);
  EXPECT_EQ(b.member(1).damage, 20);
  b.RollAndSettle();
  b.PayCost(0);
  // The Spellsword spent two of the four dice, so two slots remain and the damage drops to 2 × 3 =
  // 6, without the Berserker having acted.
  EXPECT_EQ(b.member(1).list_cost.size(), 2u);
  EXPECT_EQ(b.member(1).damage, 6);
  EXPECT_EQ(DescriptionOf(b.member(1)), "deal6damage\nOnly available when all dice roll red");
}

TEST(PartySkills, DescriptionsAndBadgesShowTheNumberInTheCurrentLanguage) {
  {
    BattleScene en({{enum_cha::Spellsword, 3}, {enum_cha::Shielder, 0}, {enum_cha::Angel, 2}, {enum_cha::Ninja, 2}}, {Faces(DiceColor::Red)});
    // Load is used in place of Start because the texts are wanted as they stand before the first
    // slots are dealt, which the Ninja's line depends on.
    en.Load({{enum_cha::Bruiser, 1}});
    EXPECT_EQ(DescriptionOf(en.member(0)), "Deal 3 damage");
    EXPECT_TRUE(en.member(0).attackPic->activeSelf());
    EXPECT_EQ(en.member(0).attackPic->GetComponentInChildren<eng::TextLabel>()->text, "3");
    EXPECT_FALSE(en.member(1).attackPic->activeSelf()) << "damage 0: no badge";
    EXPECT_EQ(DescriptionOf(en.member(2)), "Heal 2 health, reroll the rest of the dices");
    EXPECT_FALSE(en.member(2).attackPic->activeSelf()) << "a heal shows no badge";
    EXPECT_EQ(DescriptionOf(en.member(3)), "gain 1 more dice next round,") << "before its first slots: the head alone";
  }
  {  // one app at a time
    BattleScene zh({{enum_cha::Spellsword, 0}}, {Faces(DiceColor::Red)}, 7, "zh");
    zh.Load({{enum_cha::Bruiser, 1}});
    // An attack of 0 is still written out in the description, although it hides the badge.
    EXPECT_EQ(DescriptionOf(zh.member(0)), "造成0点伤害");
  }
}

}  // namespace
