// The battle's turn cycle, health pools and end, through the real game scene.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/tutorial/QAmanager.h"
#include "support/BattleScene.h"

namespace {

using battle::Cha;
using battle::EnemyCha;

std::vector<std::vector<DiceColor>> RedDice(int n) { return std::vector<std::vector<DiceColor>>(n, Faces(DiceColor::Red)); }

// Both readers dereference what they find without a check, so the bar must have the component on
// itself or below it.
float BarValue(eng::GameObject& bar) { return bar.GetComponentInChildren<eng::ProgressBar>()->value; }
std::string BarText(eng::GameObject& bar) { return bar.GetComponentInChildren<eng::TextLabel>()->text; }

TEST(BattleFlow, LoadingPutsThePartyAndEnemiesOnTheirPlacesWithFullBars) {
  BattleScene b({{enum_cha::Spellsword, 3}, {enum_cha::Archer, 1}, {enum_cha::Shielder, 0}, {enum_cha::Angel, 2}}, RedDice(4));
  // Load stops before the first frame of the battle, so friendStart and the untouched bars can
  // still be seen; the Step further down then runs the turn start.
  b.Load({{enum_cha::Bruiser, 2}, {enum_cha::Boss_s_R, 3}}, 40);
  auto& bm = b.bm();
  EXPECT_EQ(bm.turnState, enum_TurnState::friendStart);
  ASSERT_EQ(bm.list_FriendCha.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(BattleScene::At(b.member(i).gameObject()), BattleScene::At(*bm.list_chaPos[i]));
    EXPECT_EQ(b.member(i).chaName, b.game.team().list_TeamCha[i]->cha);
  }
  ASSERT_EQ(b.enemies().list_enemy.size(), 2u);
  // The enemies' places follow the party's four in the same list: enemy 1 stands on 4 + 1 = 5.
  EXPECT_EQ(BattleScene::At(b.enemy(1).gameObject()), BattleScene::At(*bm.list_chaPos[5]));
  EXPECT_EQ(b.enemies().DiceAmount, 2);
  EXPECT_EQ(bm.friendHP, 20);
  EXPECT_EQ(bm.enemyHP, 40);
  EXPECT_FLOAT_EQ(BarValue(*bm.friendHPBar), 1);
  EXPECT_EQ(BarText(*bm.enemyHPBar), "40");

  // One frame is enough for the turn start: it deals one waiting die per team record, builds the
  // slots and moves on to the main phase.
  b.game.Step();
  EXPECT_EQ(bm.turnState, enum_TurnState::friendMain);
  EXPECT_EQ(bm.list_unusedDice.size(), 4u);
  EXPECT_EQ(b.member(0).list_cost.size(), 2u) << "the turn start built the slots";
}

TEST(BattleFlow, SixDiceWaitInThreeColumnsAndASkillsDieTakesThePlaceOfTheWaitingCount) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(6));
  b.Start({{enum_cha::Bruiser, 2}});
  // The row fills from left to right and then down, one unit per step, three to a line.
  const eng::Vec2 expected[6] = {{-8.15f, 3.9f}, {-7.15f, 3.9f}, {-6.15f, 3.9f}, {-8.15f, 2.9f}, {-7.15f, 2.9f}, {-6.15f, 2.9f}};
  auto waiting = b.Waiting();
  ASSERT_EQ(waiting.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(BattleScene::At(waiting[i]->gameObject()).x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(BattleScene::At(waiting[i]->gameObject()).y, expected[i].y, 1e-4f) << i;
  }
  // Throw two by hand; a die made now takes place 4 (four still wait), not place 6.
  b.bm().RollDice(waiting[0]->gameObject());
  b.bm().RollDice(waiting[1]->gameObject());
  eng::GameObject* made = b.bm().CreateOneDice(b.game.team().list_dice[0]);
  ASSERT_TRUE(made);
  EXPECT_NEAR(BattleScene::At(*made).x, -7.15f, 1e-4f);
  EXPECT_NEAR(BattleScene::At(*made).y, 2.9f, 1e-4f);
  // Addresses are compared, so a die that held a copy of equal faces would fail here.
  EXPECT_EQ(b.Die(eng::Ref<eng::GameObject>(made))->list_diceFaces.get(), &b.game.team().list_dice[0]->list_diceColor)
      << "the die shows its record's very faces";
}

TEST(BattleFlow, PressingTheRollButtonTwiceThrowsTheWaitingDiceOnce) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(3));
  b.Start({{enum_cha::Bruiser, 2}});
  const eng::Vec2 button = BattleScene::At(*b.scene().Find("RollDiceBtton"));
  // Down and Up go into separate frames, so the scene sees a button held and then released, as
  // with a real pointer.
  auto press = [&] {
    b.game.app().InjectNextFrame(eng::InputEvent::Down(button));
    b.game.Step();
    b.game.app().InjectNextFrame(eng::InputEvent::Up(button));
    b.game.Step();
  };
  press();
  EXPECT_TRUE(b.bm().list_unusedDice.empty());
  ASSERT_EQ(b.bm().list_ReadyDice.size(), 3u);
  // The dice are still moving when the second press comes, so that press meets a throw in
  // progress.
  for (auto* d : b.Thrown()) EXPECT_EQ(d->state, DiceState::Rolling);
  press();
  EXPECT_EQ(b.bm().list_ReadyDice.size(), 3u) << "the second press finds no waiting die";
}

// One hit on one side. A positive damage takes health and a negative one heals; barTarget is left
// divided by the full 10, so 14 left gives 1.4.
struct HealthCase {
  const char* what;
  bool isEnemy;
  int start;      // health before the hit (the side's full health is 10)
  int damage;
  int left;
  float barTarget;
  bool ends;
};

TEST(BattleFlow, HealthFollowsTheSignRuleAndEndsAtZeroOrBelow) {
  const HealthCase cases[] = {
      {"party 5 to exactly 0 loses", false, 5, 5, 0, 0.0f, true},
      {"party with 1 left goes on", false, 5, 4, 1, 0.1f, false},
      {"a hit of 3 from full", false, 10, 3, 7, 0.7f, false},
      {"a heal above the start", false, 10, -4, 14, 1.4f, false},
      {"enemy 5 to exactly 0 is won", true, 5, 5, 0, 0.0f, true},
      {"enemy healed above the start", true, 10, -2, 12, 1.2f, false},
  };
  for (const HealthCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The party's full health is set to 10 here and the enemies' to 10 in Start, so one table of
    // bar targets serves both sides.
    BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(2), 7, "en", 10);
    b.Start({{enum_cha::Bruiser, 2}}, 10);
    auto& bm = b.bm();
    // Writing the field leaves the bar as it was, so what the bar shows afterwards comes from
    // UnderDamage alone.
    if (c.isEnemy) bm.enemyHP = c.start;
    else bm.friendHP = c.start;
    int raised = 0;
    bm.OnUnderdamage.Subscribe(&raised, [&](bool, int) { ++raised; });
    bm.UnderDamage(c.isEnemy, c.damage);
    // A heal raises the event too, and just once, the same as a hit.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(c.isEnemy ? bm.enemyHP : bm.friendHP, c.left);
    EXPECT_EQ(bm.IsEnd, c.ends);
    eng::GameObject& bar = c.isEnemy ? *bm.enemyHPBar : *bm.friendHPBar;
    // The text changes at once while the bar's value slides, so the text is read before time
    // passes and the value only after the whole tween and a 0.05 s margin.
    EXPECT_EQ(BarText(bar), std::to_string(c.left));
    b.game.StepSeconds(battle::BattleManager::kBarTween + 0.05f);
    EXPECT_NEAR(BarValue(bar), c.barTarget, 1e-4f) << "the bar is not clamped";
  }
}

TEST(BattleFlow, TwoLethalHitsInOneFrameWinOnceAndReturnToTheMap) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(2));
  b.Start({{enum_cha::Bruiser, 2}}, 6);
  int ended = 0, hurts = 0;
  b.bm().OnBattleWin.Subscribe(&ended, [&] { ++ended; });
  b.bm().OnUnderdamage.Subscribe(&hurts, [&](bool, int) { ++hurts; });
  // The first hit takes 6 to exactly 0 and ends the battle; if the second still counted, health
  // would stand at -6 and a second win could be queued.
  b.bm().UnderDamage(true, 6);
  b.bm().UnderDamage(true, 6);
  EXPECT_EQ(hurts, 1) << "the second hit is ignored, without an event";
  EXPECT_EQ(b.bm().enemyHP, 0);
  b.game.StepSeconds(0.95f);
  EXPECT_EQ(ended, 0) << "the win waits 1 s";
  // 0.95 + 0.1 = 1.05 s, just past the wait of 1 s, so the two checks close in on the moment from
  // both sides.
  b.game.StepSeconds(0.1f);
  EXPECT_EQ(ended, 1);
  // Long enough for a second queued win to show itself, and for the change to the map to finish.
  b.game.StepSeconds(1.5f);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(b.game.manager().gameState, enum_gameState::map);
}

TEST(BattleFlow, ALossStillClearsTheFieldBeforeTheDeathSequence) {
  BattleScene b({{enum_cha::Spellsword, 3}, {enum_cha::Archer, 1}}, RedDice(3));
  b.Start({{enum_cha::Bruiser, 2}, {enum_cha::Archer, 1}});
  // Throwing first puts dice on the field beside the characters, so the clearing has all three
  // kinds of object to remove.
  b.RollAndSettle();
  // More than the party's 20 health, so this single hit loses the battle.
  b.bm().UnderDamage(false, 25);
  b.game.StepSeconds(1.25f);  // the loss, then the removals 0.1 s later
  EXPECT_TRUE(b.scene().FindComponents<battle::Character>().empty());
  EXPECT_TRUE(b.scene().FindComponents<battle::Enemy>().empty());
  EXPECT_EQ(b.DiceObjects(), 0);
  // The order matters: the field is already empty while the game still counts as in battle, and
  // the dead state comes only later.
  EXPECT_EQ(b.game.manager().gameState, enum_gameState::battle);
  b.game.StepSeconds(0.6f + 0.35f);  // "Die" after 0.6 s, then the fade to black
  EXPECT_EQ(b.game.manager().gameState, enum_gameState::dead);
}

// The pointer comes onto the end-turn button, and the turn passes to the enemies while its
// hover shade is still changing: the button must end up dimmed, as a button that does nothing.
TEST(BattleFlow, AButtonDimmedWhileItsHoverShadeChangesStaysDimmed) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(3));
  b.Start({{enum_cha::Bruiser, 2}});
  b.RollAndSettle();
  eng::GameObject* button = b.scene().Find("TurnEndButton");
  ASSERT_TRUE(button);
  auto& sprite = *button->GetComponent<eng::SpriteRenderer>();
  b.game.app().InjectNextFrame(eng::InputEvent::Move(BattleScene::At(*button)));
  b.game.Step();
  ASSERT_EQ(sprite.color.a, 1.0f) << "lit in the party's main phase";
  // Set by hand in the middle of the hover change, one frame after the pointer arrived.
  b.bm().turnState = enum_TurnState::enemyMain;
  b.game.StepSeconds(0.5f);
  // Alpha carries the dimming and red the hover shade. A shade change that wrote a whole colour
  // back would lift alpha to 1 again, so both are checked once the change has had time to end.
  EXPECT_LT(sprite.color.a, 1.0f);
  EXPECT_LT(sprite.color.r, 1.0f) << "still shaded under the pointer";
}

TEST(BattleFlow, TheEndTurnButtonWorksOnlyInThePartysMainPhaseAndClearsTheDice) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(3));
  b.Start({{enum_cha::Bruiser, 2}});
  b.RollAndSettle();
  // One die on a slot: the end of the turn takes it as well.
  b.DropOn(*b.Thrown()[0], *b.member(0).list_cost[0]);
  eng::GameObject* button = b.scene().Find("TurnEndButton");
  ASSERT_TRUE(button);
  int turnEnds = 0;
  b.bm().OnFriendTurnEnd.Subscribe(&turnEnds, [&] { ++turnEnds; });
  b.game.app().InjectNextFrame(eng::InputEvent::Down(BattleScene::At(*button)));
  b.game.Step();
  b.game.app().InjectNextFrame(eng::InputEvent::Up(BattleScene::At(*button)));
  b.game.Step();
  // Counted over both the press and the release, so a button that acted on each of them would give
  // 2.
  EXPECT_EQ(turnEnds, 1);
  EXPECT_EQ(b.bm().turnState, enum_TurnState::enemyMain);  // the enemy side takes its turn in the same frame
  EXPECT_TRUE(b.bm().list_ReadyDice.empty());
  // The list of thrown dice empties at once, but the objects get a moment longer to disappear.
  b.game.StepSeconds(0.2f);
  EXPECT_EQ(b.DiceObjects(), 0);

  // During the enemy turn the button does nothing.
  b.bm().turnState = enum_TurnState::enemyMain;
  b.game.app().InjectNextFrame(eng::InputEvent::Down(BattleScene::At(*button)));
  b.game.Step();
  EXPECT_EQ(b.bm().turnState, enum_TurnState::enemyMain);
  // Calls TurnEnd without the button: the method itself must refuse outside the party's main
  // phase, not only the click.
  b.bm().TurnEnd();
  EXPECT_EQ(b.bm().turnState, enum_TurnState::enemyMain);

  // Back to the party: new dice, new slots.
  b.bm().turnState = enum_TurnState::friendStart;
  b.game.Step();
  EXPECT_EQ(b.bm().turnState, enum_TurnState::friendMain);
  // The three thrown dice are gone, yet three wait again, because each turn deals from the team's
  // records.
  EXPECT_EQ(b.Waiting().size(), 3u);
  // One turn from Start and one from the friendStart set above.
  EXPECT_EQ(b.bm().turnsPlayed(), 2);
}

TEST(BattleFlow, StunFriendPicksOnlyAmongIdleMembers) {
  BattleScene b({{enum_cha::Spellsword, 3}, {enum_cha::Archer, 1}}, RedDice(2));
  b.Start({{enum_cha::Bruiser, 2}});
  b.member(0).BeStun();
  // Only member 1 is still idle, so the first pick must take it whatever the random choice, and
  // the count is 2 from then on. The remaining picks find nobody and must neither fail nor loop
  // for ever.
  for (int i = 0; i < 5; ++i) b.bm().StunFriend(3);
  EXPECT_EQ(b.bm().DizzFriendCount(), 2);
  b.bm().StunFriend(1);  // nobody idle: nothing happens
  EXPECT_EQ(b.bm().DizzFriendCount(), 2);
}

}  // namespace

namespace {

TEST(BattleFlow, TheFirstBattleAsksForItsTutorialCard) {
  BattleScene b({{enum_cha::Spellsword, 3}}, {Faces(DiceColor::Red)});
  auto* qa = b.game.managerObject().GetComponent<QAmanager>();
  // The flag has to be cleared before Load, since the card is expected as soon as the battle is
  // loaded, without a frame in between.
  qa->list_QAisComplete[ToInt(enum_QAisComplete::battle)] = false;
  b.Load({{enum_cha::Bruiser, 2}});
  EXPECT_TRUE(qa->isQA);
  EXPECT_EQ(qa->nowQAindex, QAmanager::FirstCard(ToInt(enum_QAisComplete::battle)));
}

TEST(BattleFlow, AHitOnThePartyShakesEveryMemberAndAHealShakesNone) {
  struct Case {
    int value;
    bool shakes;
  };
  // Zero sits on the quiet side of the rule: only a value above 0 shakes the members.
  for (const Case c : {Case{3, true}, Case{1, true}, Case{-4, false}, Case{0, false}}) {
    SCOPED_TRACE(c.value);
    BattleScene b({{enum_cha::Spellsword, 3}, {enum_cha::Archer, 1}}, {Faces(DiceColor::Red)});
    b.Start({{enum_cha::Bruiser, 2}});
    // A fade ending between the two tween counts would lower the second one and spoil the
    // comparison.
    b.game.StepSeconds(0.9f);  // the slots' fade is over
    const eng::Vec2 home0 = BattleScene::At(b.member(0).gameObject()), home1 = BattleScene::At(b.member(1).gameObject());
    const size_t tweens = b.scene().System<eng::TweenSystem>().activeCount();
    b.bm().UnderDamage(false, c.value);
    // With two members a hit adds four tweens: the bar's value, the bar's shake and one per
    // member, and 4 > 2. A heal or a zero must add no more than two.
    EXPECT_EQ(b.scene().System<eng::TweenSystem>().activeCount() > tweens + 2, c.shakes)
        << "a shake per member, beside the bar's value and its own shake";
    b.game.StepSeconds(0.1f);
    const bool moved = BattleScene::At(b.member(0).gameObject()) != home0 && BattleScene::At(b.member(1).gameObject()) != home1;
    EXPECT_EQ(moved, c.shakes);
    // 0.1 s falls inside the shake; 0.4 s after the hit it is over and must have put the member
    // back on its place.
    b.game.StepSeconds(0.3f);
    EXPECT_EQ(BattleScene::At(b.member(0).gameObject()), home0) << "back where it stood";
  }
}

}  // namespace
