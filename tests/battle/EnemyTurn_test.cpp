// The enemy half of the turn cycle in the real battle: enemy dice thrown and settling, slots
// filled, enemies acting in list order through their skill animation, the 10 s limit, stuns,
// colour bosses, the hit feedback of enemies and bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/Effect.h"
#include "game/battle/HPbar.h"
#include "game/model/EnemyCatalogue.h"
#include "support/EnemySide.h"

namespace {

using battle::EnemyCha;
using C = enum_CostEle;

// Plays the enemy half of a turn in a running battle and checks what it leaves behind: slots,
// states, blows and health. Except for the plain table of hit grades, a test starts a BattleScene
// with enemies, then ends the party turn or calls the enemy side directly, and steps frames until
// a condition holds. Dice reach the slots in two ways: real ones thrown through physics after
// EnemyDiceShow, or colours reported by hand after SilentEnemyDice. That choice and the Blows
// recorder must be in place before the party turn ends, or the first events are missed.
std::vector<std::vector<DiceColor>> RedDice(int n) { return std::vector<std::vector<DiceColor>>(n, Faces(DiceColor::Red)); }

// Party health lost, in the order of the blows.
struct Blows {
  // The handler keeps this object's address, so the recorder must stay where it was built while
  // blows are raised; a copy would be subscribed to nothing. Blows on the enemy side are dropped.
  explicit Blows(BattleScene& b) {
    b.bm().OnUnderdamage.Subscribe(this, [this](bool isEnemy, int d) {
      if (!isEnemy) list.push_back(d);
    });
  }
  std::vector<int> list;
};

TEST(EnemyTurn, ARedDieFillsTheRedSlotOfEveryEnemyAndTheReadyOnesActInListOrder) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(1));
  b.Start({{enum_cha::SpearShielder, 2}, {enum_cha::Spellsword, 4}, {enum_cha::Spellsword, 1}}, 50, 3);
  EnemyDiceShow(b, DiceColor::Red);
  Blows blows(b);
  EndPartyTurn(b);
  EXPECT_EQ(b.scene().FindComponents<battle::EnemyDice>().size(), 3u);
  // The first die to settle fills one red slot in each enemy.
  ASSERT_TRUE(b.StepUntil([&] { return b.enemies().stopDiceAmont >= 1; }, 12));
  // Red dice can close only the second of these slots, which is why this enemy never becomes ready
  // in the whole turn.
  EXPECT_EQ(SlotColours(b.enemy(0)), (std::vector<C>{C::Blue, C::Red}));
  for (size_t i = 0; i < 3; ++i) EXPECT_GE(FilledSlots(b.enemy(i)), 1) << "enemy " << i;
  EXPECT_FALSE(b.enemy(0).list_enemyCost[0]->state) << "the blue slot stays open";

  // The enemy acting is marked and its description shows while it acts.
  ASSERT_TRUE(b.StepUntil([&] { return b.enemies().ActingEnemy() != nullptr; }, 12));
  battle::Enemy* acting = b.enemies().ActingEnemy();
  // Enemy 0 is passed over for its open blue slot, so the first to act is the next in the list
  // whose single red slot is filled.
  EXPECT_EQ(acting, &b.enemy(1));
  EXPECT_TRUE(acting->actingMark->activeSelf());
  EXPECT_TRUE(acting->SkillDes->activeSelf());
  EXPECT_EQ(DescriptionOf(*acting), "Deal 4 damage");

  ASSERT_TRUE(BackToParty(b));
  EXPECT_EQ(blows.list, (std::vector<int>{4, 1})) << "the SpearShielder lacks blue; the others hit in list order";
  // The two blows cost 4 + 1 = 5, so 15 is left of a party health of 20.
  EXPECT_EQ(b.bm().friendHP, 15);
  EXPECT_TRUE(b.scene().FindComponents<battle::EnemyDice>().empty()) << "the enemy dice go with the enemy turn";
  EXPECT_EQ(b.enemies().DiceAmount, 3);
  // The new turn's slots are open again.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(FilledSlots(b.enemy(i)), 0);
}

// The enemy turn waits only for what it shows: each action takes at most a second, and the
// party's turn comes within half a second of the last die read and the last action done.
TEST(EnemyTurn, EachActionTakesAtMostASecondAndTheTurnEndsSoonAfterTheLastDieAndAction) {
  struct Case {
    const char* name;
    std::vector<DiceColor> dice;
    int acting;
  };
  const Case cases[] = {{"two act", {DiceColor::Red, DiceColor::Green}, 2},
                        {"none can act", {DiceColor::Yellow, DiceColor::Yellow}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(1));
    // Red; green; blue and green, so the Bruiser never acts.
    b.Start({{enum_cha::Spellsword, 2}, {enum_cha::Archer, 1}, {enum_cha::Bruiser, 1}}, 50, 2);
    SilentEnemyDice(b);
    EndPartyTurn(b);
    b.enemies().DiceAmount = static_cast<int>(c.dice.size());
    for (DiceColor colour : c.dice) b.enemies().CheckDice(colour);
    double lastDone = eng::Time::time(), started = 0, longest = 0;
    int actions = 0;
    const battle::Enemy* was = nullptr;
    ASSERT_TRUE(b.StepUntil([&] {
      const double now = eng::Time::time();
      const battle::Enemy* acting = b.enemies().ActingEnemy();
      if (acting != was) {
        if (was) longest = std::max(longest, now - started), lastDone = now;
        if (acting) started = now, ++actions;
        was = acting;
      }
      return b.bm().turnState == enum_TurnState::friendMain;
    }, 10));
    EXPECT_EQ(actions, c.acting);
    EXPECT_LE(longest, 1.0);
    EXPECT_LE(eng::Time::time() - lastDone, 0.5);
  }
}

TEST(EnemyTurn, ADieThatNeverSettlesIsWaitedForTenSecondsAndItsLateReportIgnored) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(1));
  // Three blows in a row leave the late die time to settle while the enemies act.
  b.Start({{enum_cha::Spellsword, 2}, {enum_cha::Spellsword, 1}, {enum_cha::Spellsword, 1}}, 50, 2);
  EnemyDiceShow(b, DiceColor::Red);
  Blows blows(b);
  EndPartyTurn(b);
  std::vector<battle::EnemyDice*> dice = b.scene().FindComponents<battle::EnemyDice>();
  ASSERT_EQ(dice.size(), 2u);
  // The enemy dice are removed with the enemy turn, so this one is held through a Ref and tested
  // before each use.
  eng::Ref<battle::EnemyDice> spinner(dice[1]);
  // Keep the second die turning while the first settles and reports.
  auto spin = [&] {
    // The velocity is renewed before every step, because a single push would not keep the die from
    // coming to rest.
    if (spinner && spinner->diceRigidbody) spinner->diceRigidbody->SetAngularVelocity({4, 0, 0});
  };
  float seconds = 0;
  // Giving up at 9 s keeps this wait below the turn limit, so the count of 1 cannot be the result
  // of the limit having passed.
  while (b.enemies().stopDiceAmont < 1 && seconds < 9) {
    spin();
    b.game.Step();
    seconds += 1.0f / 60;
  }
  ASSERT_EQ(b.enemies().stopDiceAmont, 1);
  EXPECT_EQ(FilledSlots(b.enemy(0)), 1) << "its one slot is filled, but a die is still out";
  // The loop stops 0.05 s short of the limit, about three frames, so that "no blow yet" is
  // asserted only while it must hold.
  while (b.enemies().enemyTime <= battle::EnemyControl::kTurnLimit - 0.05f) {
    spin();
    b.game.Step();
    EXPECT_TRUE(blows.list.empty()) << "nobody acts before the limit while a die rolls";
    if (!blows.list.empty()) break;
  }
  // Six frames are 0.1 s, enough to cross the remaining 0.05 s; the die is kept turning so that
  // only the limit can start the attack.
  for (int f = 0; f < 6 && !b.enemies().isAttacking; ++f) {
    spin();
    b.game.Step();
  }
  EXPECT_TRUE(b.enemies().isAttacking);
  EXPECT_NEAR(b.enemies().enemyTime, battle::EnemyControl::kTurnLimit, 0.05f);
  // Let go of the die: it settles and reports, too late to count.
  ASSERT_TRUE(b.StepUntil([&] { return spinner && spinner->state == DiceState::Back; }, 1.5f));
  EXPECT_EQ(b.enemies().stopDiceAmont, 1);
  ASSERT_TRUE(BackToParty(b));
  // One settled red die is enough for three blows, since it fills a red slot in each enemy rather
  // than in one of them.
  EXPECT_EQ(blows.list, (std::vector<int>{2, 1, 1}));
}

TEST(EnemyTurn, NoDiceSkipsTheTurnAndTheNextTurnThrowsTheLevelsCountAgain) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(1));
  b.Start({{enum_cha::Spellsword, 2}}, 50, 2);
  SilentEnemyDice(b);
  Blows blows(b);
  b.enemies().DiceAmount = 0;  // as party skills can bring it
  EndPartyTurn(b);
  EXPECT_EQ(b.bm().turnState, enum_TurnState::enemyEnd);
  b.game.Step();
  EXPECT_EQ(SilentDiceThrown(b), 0);
  // The zero lasted for one turn only: the amount is back at the 2 passed to Start, and the next
  // party turn end throws that many.
  EXPECT_EQ(b.enemies().DiceAmount, 2);
  ASSERT_TRUE(BackToParty(b, 1));
  EXPECT_TRUE(blows.list.empty());
  EndPartyTurn(b);
  EXPECT_EQ(SilentDiceThrown(b), 2);
}

TEST(EnemyTurn, AStunnedEnemyNeedsOneMoreSlotUntilTheEndOfTheNextEnemyTurn) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(1));
  b.Start({{enum_cha::Spellsword, 2}}, 50, 2);
  SilentEnemyDice(b);
  Blows blows(b);
  b.enemies().StunEnemy(1);
  battle::Enemy& e = b.enemy(0);
  EXPECT_EQ(e.state, enum_state::dizz);
  EXPECT_EQ(b.enemies().GetDizzEnemyCount(), 1);
  // The stun adds a red slot behind the enemy's own, turning {Red} into {Red, Red}.
  ASSERT_EQ(e.list_costEle.size(), 2u);
  EXPECT_EQ(e.list_costEle[1], C::Red);
  EXPECT_TRUE(e.effect->Stun->activeSelf());
  // One red die is not enough: it fills the first red slot, and the other slot stays open.
  EndPartyTurn(b);
  EXPECT_EQ(SlotColours(e).size(), 2u) << "the turn's fresh slots keep the stun slot";
  // With the amount set to 1, the single report below accounts for the whole throw and the turn
  // has no other die to expect.
  b.enemies().DiceAmount = 1;
  b.enemies().CheckDice(DiceColor::Red);
  EXPECT_EQ(FilledSlots(e), 1);
  ASSERT_TRUE(BackToParty(b));
  EXPECT_TRUE(blows.list.empty());
  EXPECT_EQ(e.state, enum_state::idle);
  EXPECT_EQ(SlotColours(e), std::vector<C>{C::Red});
  EXPECT_FALSE(e.effect->Stun->activeSelf());
  // With the stun slot gone, the same single red die that failed a turn earlier now makes the
  // enemy strike for 2.
  PlayEnemyTurn(b, {DiceColor::Red});
  EXPECT_EQ(blows.list.back(), 2);
}

TEST(EnemyTurn, StunEnemyPicksOnlyAmongTheEnemiesIdleAtTheCall) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(1));
  b.Start({{enum_cha::Spellsword, 1}, {enum_cha::Archer, 1}, {enum_cha::Angel, 1}});
  b.enemy(0).BeStun();
  b.enemy(2).BeStun();
  // These are copies of the slot lists, so slots rebuilt by a second stun would compare unequal
  // even with the same colours and count.
  const auto slots0 = b.enemy(0).list_enemyCost;
  const auto slots2 = b.enemy(2).list_enemyCost;
  // Two stuns are asked for but only enemy 1 is idle, so one is applied and the total becomes 2 +
  // 1 = 3.
  b.enemies().StunEnemy(2);
  EXPECT_EQ(b.enemy(1).state, enum_state::dizz);
  EXPECT_EQ(b.enemy(1).list_enemyCost.size(), 2u);
  EXPECT_EQ(b.enemies().GetDizzEnemyCount(), 3);
  // The other two were not stunned again: their slots were not rebuilt.
  EXPECT_EQ(b.enemy(0).list_enemyCost, slots0);
  EXPECT_EQ(b.enemy(2).list_enemyCost, slots2);
  b.enemies().StunEnemy(3);  // nobody idle: nothing happens
  EXPECT_EQ(b.enemy(1).list_enemyCost.size(), 2u);
}

TEST(EnemyTurn, ARedPartyDieSpentBuffsEveryRedBossAndItsDescription) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(2));
  b.Start({{enum_cha::Boss_s_R, 2}, {enum_cha::Boss_L_R, 3}, {enum_cha::Boss_s_B, 1}, {enum_cha::Spellsword, 2}});
  b.RollAndSettle();
  b.PayCost(0);  // two red dice: each one spent counts
  EXPECT_EQ(b.enemy(0).attack, 4);
  EXPECT_EQ(b.enemy(1).attack, 5);
  EXPECT_EQ(b.enemy(2).attack, 1);
  EXPECT_EQ(b.enemy(3).attack, 2);
  EXPECT_EQ(DescriptionOf(b.enemy(0)), "Deal 4 damage\n(gain power from used red dices)\n(Fickling)");
  EXPECT_EQ(b.enemy(1).attackPic->GetComponentInChildren<eng::TextLabel>()->text, "10") << "its attack and its five more";
}

TEST(EnemyTurn, BossesChangeAmongTheirOwnFourAtEveryEnemyTurnEndKeepingTheirAttack) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(1), 11, "zh");
  b.Start({{enum_cha::Boss_s_G, 2}, {enum_cha::Boss_L_B, 5}, {enum_cha::Archer, 1}});
  b.enemy(0).AttackBuff(1);
  std::set<enum_cha> small, large;
  for (int turn = 0; turn < 30; ++turn) {
    b.enemies().OnEnemyTurnEnd.Raise();
    small.insert(b.enemy(0).chaName);
    large.insert(b.enemy(1).chaName);
    EXPECT_EQ(b.enemy(2).chaName, enum_cha::Archer);
    EXPECT_EQ(b.enemy(0).attack, 3);
    EXPECT_EQ(b.enemy(1).attack, 5);
    // Slots and description follow the new identity.
    const auto cost = enemy_catalogue::CostList(b.enemy(1).chaName, 0, 2).value();
    EXPECT_EQ(SlotColours(b.enemy(1)), cost);
    std::string des(enemy_catalogue::Description(b.enemy(0).chaName, Lang::zhHans).value());
    des.replace(des.find('*'), 1, "3");
    EXPECT_EQ(DescriptionOf(b.enemy(0)), des);
  }
  EXPECT_EQ(small, (std::set<enum_cha>{enum_cha::Boss_s_R, enum_cha::Boss_s_B, enum_cha::Boss_s_G, enum_cha::Boss_s_Y}));
  EXPECT_EQ(large, (std::set<enum_cha>{enum_cha::Boss_L_R, enum_cha::Boss_L_B, enum_cha::Boss_L_G, enum_cha::Boss_L_Y}));
}

TEST(EnemyTurn, HitGradesOfEnemiesAndBars) {
  struct Row {
    int damage, enemy, bar;
  };
  // The rows sit on both sides of each step: up to 3, 4 to 6, 7 to 12, and from 13 on, where
  // enemies get 9 but bars 8.
  for (const Row& r : {Row{-5, 1, 1}, Row{0, 1, 1}, Row{3, 1, 1}, Row{4, 2, 2}, Row{6, 2, 2}, Row{7, 4, 4}, Row{12, 4, 4},
                       Row{13, 9, 8}, Row{40, 9, 8}}) {
    EXPECT_EQ(battle::Enemy::HitGrade(r.damage), r.enemy) << r.damage;
    EXPECT_EQ(battle::HPbar::HitGrade(r.damage), r.bar) << r.damage;
  }
}

TEST(EnemyTurn, ABarShakesWithItsSideAndSoundsOnlyForDamage) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(1));
  b.Start({{enum_cha::Spellsword, 1}}, 50);
  eng::GameObject& enemyBar = *b.bm().enemyHPBar;
  eng::GameObject& partyBar = *b.bm().friendHPBar;
  auto* enemyAudio = enemyBar.GetComponent<eng::AudioSource>();
  auto* partyAudio = partyBar.GetComponent<eng::AudioSource>();
  ASSERT_TRUE(enemyAudio && partyAudio);
  const eng::Vec3 rest = enemyBar.transform().localPosition();
  const eng::Vec3 partyRest = partyBar.transform().localPosition();

  b.bm().UnderDamage(true, -3);  // a heal shakes a little and is silent
  EXPECT_EQ(enemyAudio->channel(), -1);
  float reach = 0;
  for (int f = 0; f < 20; ++f) {
    b.game.Step();
    // The offset differs from frame to frame, so the largest one over the shake is kept instead of
    // the last.
    reach = std::max(reach, (enemyBar.transform().localPosition() - rest).Length());
  }
  EXPECT_GT(reach, 0.0f);
  // Grade 1 allows 0.1 on each of two axes, so the farthest corner is 0.1 × √2, about 0.141; the
  // small extra absorbs float rounding.
  EXPECT_LE(reach, 0.1f * std::sqrt(2.0f) + 1e-4f);

  b.bm().UnderDamage(true, 13);
  EXPECT_TRUE(enemyAudio->isPlaying());
  EXPECT_EQ(partyAudio->channel(), -1) << "the party's bar heard nothing";
  reach = 0;
  for (int f = 0; f < 20; ++f) {
    b.game.Step();
    reach = std::max(reach, (enemyBar.transform().localPosition() - rest).Length());
  }
  EXPECT_GT(reach, 0.4f * std::sqrt(2.0f)) << "grade 8 reaches past what grade 4 could";
  // Damage 13 is grade 8 for a bar, so the corner lies at 0.8 × √2, about 1.13, and the lower
  // bound of about 0.57 rules out grade 4.
  EXPECT_LE(reach, 0.8f * std::sqrt(2.0f) + 1e-4f);
  EXPECT_EQ((partyBar.transform().localPosition() - partyRest).Length(), 0.0f) << "only the side hit shakes";
}

}  // namespace
