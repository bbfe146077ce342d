// Dropping real dice on real cost slots: what a slot takes, what it refuses, where a die goes
// back to, and what a complete cost spends.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/Burst.h"
#include "support/BattleScene.h"

namespace {

using battle::Cost;

std::vector<std::vector<DiceColor>> Colours(std::initializer_list<DiceColor> cs) {
  std::vector<std::vector<DiceColor>> out;
  for (DiceColor c : cs) out.push_back(Faces(c));
  return out;
}

TEST(CostDrop, ThreeSlotsTwoDiceSpendNothingTheThirdSpendsAllWithABurstEach) {
  BattleScene b({{enum_cha::Bruiser, 2}}, Colours({DiceColor::Blue, DiceColor::Green, DiceColor::Red}));
  b.Start({{enum_cha::Archer, 1}}, 30);
  b.RollAndSettle();
  auto& m = b.member(0);
  ASSERT_EQ(m.list_cost.size(), 3u);
  auto* audio = m.GetComponent<eng::AudioSource>();
  for (int k = 0; k < 2; ++k) {
    audio->clip = {};
    b.DropOn(*b.FreeDie(m.list_cost[k]->costEle), *m.list_cost[k]);
    b.game.StepSeconds(0.1f);
    EXPECT_EQ(audio->clip.get(), m.selctClip.get()) << "die " << k << " played the select sound";
    EXPECT_EQ(b.bm().enemyHP, 30);
    EXPECT_EQ(b.DiceObjects(), 3);
  }
  b.DropOn(*b.FreeDie(m.list_cost[2]->costEle), *m.list_cost[2]);
  b.game.StepSeconds(0.1f);
  EXPECT_EQ(b.scene().FindComponents<battle::Burst>().size(), 3u);
  EXPECT_EQ(b.DiceObjects(), 0);
  EXPECT_TRUE(b.bm().list_ReadyDice.empty());
  for (const auto& slot : m.list_cost) EXPECT_FALSE(slot->state) << "the slots stay, empty again";
  b.game.StepSeconds(1.0f);
  EXPECT_EQ(b.bm().enemyHP, 28) << "the skill landed through the animation's blow";
}

TEST(CostDrop, AWrongColourIsRefusedAndTheDieGoesBackToTheRow) {
  BattleScene b({{enum_cha::Minstrel, 1}}, Colours({DiceColor::Red, DiceColor::Red}));  // Yellow, Red
  b.Start({{enum_cha::Archer, 1}});
  b.RollAndSettle();
  auto* die = b.Thrown()[0];
  const eng::Vec2 home = BattleScene::At(die->gameObject());
  b.DropOn(*die, *b.member(0).list_cost[0]);
  EXPECT_FALSE(b.member(0).list_cost[0]->state);
  EXPECT_FALSE(die->OrderCost);
  b.game.StepSeconds(0.6f);
  EXPECT_NEAR(eng::Vec2::Distance(BattleScene::At(die->gameObject()), home), 0, 1e-3f) << "back to its place in the row";
}

TEST(CostDrop, BetweenTwoMatchingSlotsTheFirstListedTakesTheDie) {
  BattleScene b({{enum_cha::Spellsword, 2}}, Colours({DiceColor::Red, DiceColor::Red}));  // Red, Red, 0.6 apart
  b.Start({{enum_cha::Archer, 1}});
  b.RollAndSettle();
  auto& m = b.member(0);
  const eng::Vec2 middle = (BattleScene::At(m.list_cost[0]->gameObject()) + BattleScene::At(m.list_cost[1]->gameObject())) * 0.5f;
  b.Drop(*b.Thrown()[0], middle);  // 0.3 from both
  EXPECT_TRUE(m.list_cost[0]->state);
  EXPECT_FALSE(m.list_cost[1]->state);
  EXPECT_EQ(m.list_cost[0]->Dice.get(), &b.Thrown()[0]->gameObject());
}

TEST(CostDrop, PickedUpAndDroppedBackOnTheSameSlotItIsTakenAgain) {
  BattleScene b({{enum_cha::Archer, 1}}, Colours({DiceColor::Green, DiceColor::Red}));  // Green: one slot
  b.Start({{enum_cha::Bruiser, 1}}, 30);
  b.RollAndSettle();
  // A second slot of the same colour on the member, so the first drop does not complete it.
  b.member(0).SetCost({enum_CostEle::Green, enum_CostEle::Red});
  b.game.Step();
  auto& slot = *b.member(0).list_cost[0];
  auto* die = b.FreeDie(enum_CostEle::Green);
  b.DropOn(*die, slot);
  ASSERT_TRUE(slot.state);
  b.DropOn(*die, slot);  // picked up: emptied first, then taken again
  EXPECT_TRUE(slot.state);
  EXPECT_EQ(slot.Dice.get(), &die->gameObject());
  EXPECT_EQ(die->OrderCost.get(), &slot.gameObject());
  b.DropOn(*b.FreeDie(enum_CostEle::Red), *b.member(0).list_cost[1]);
  b.game.StepSeconds(1.2f);
  EXPECT_EQ(b.bm().enemyHP, 29) << "the cost check ran again and the skill played";
}

TEST(CostDrop, ReleasedAwayFromEverySlotItTakesTheFirstFreePlaceOfTheRow) {
  BattleScene b({{enum_cha::Spellsword, 2}}, Colours({DiceColor::Red, DiceColor::Red, DiceColor::Red}));
  b.Start({{enum_cha::Archer, 1}});
  b.RollAndSettle();
  auto& row = b.bm().list_readyDicePos;
  // Whichever die holds the first place: free it by sending that die away, then take a later one.
  battle::DiceController* first = nullptr;
  battle::DiceController* later = nullptr;
  for (auto* d : b.Thrown()) {
    if (row[0].obj.get() == &d->gameObject()) first = d;
    else if (!later) later = d;
  }
  ASSERT_TRUE(first && later);
  b.DropOn(*first, *b.member(0).list_cost[0]);
  EXPECT_FALSE(row[0].isUsed);
  b.Drop(*later, {0, 0});  // nowhere near a slot
  b.game.StepSeconds(0.6f);
  EXPECT_EQ(row[0].obj.get(), &later->gameObject());
  EXPECT_NEAR(eng::Vec2::Distance(BattleScene::At(later->gameObject()), BattleScene::At(*row[0].pos)), 0, 1e-3f);
}

TEST(CostDrop, AStunnedMembersExtraSlotStandsLeftWithTheStunPicture) {
  BattleScene b({{enum_cha::Archer, 1}}, Colours({DiceColor::Green}));
  b.Start({{enum_cha::Bruiser, 1}});
  auto& m = b.member(0);
  m.BeStun();
  b.game.StepSeconds(0.4f);  // the stun's shake is over
  ASSERT_EQ(m.list_cost.size(), 2u);
  const float x = m.transform().position().x;
  EXPECT_NEAR(m.list_cost[0]->transform().position().x, x - 0.3f, 1e-4f);
  EXPECT_NEAR(m.list_cost[1]->transform().position().x, x + 0.3f, 1e-4f);
  EXPECT_TRUE(m.list_cost[0]->isDizz);
  EXPECT_FALSE(m.list_cost[1]->isDizz);
  EXPECT_EQ(m.list_cost[1]->costEle, enum_CostEle::Green);
  EXPECT_EQ(m.list_cost[0]->GetComponent<eng::SpriteRenderer>()->sprite.get(),
            m.list_cost[0]->list_DizzElePic[ToInt(m.list_cost[0]->costEle)].get());
}

TEST(CostDrop, AStunnedMemberThatUsesItsSkillGetsItsPlainSlotsAtOnce) {
  BattleScene b({{enum_cha::Archer, 1}}, std::vector<std::vector<DiceColor>>(4, Faces(DiceColor::Green)));
  b.Start({{enum_cha::Bruiser, 1}}, 30);
  auto& m = b.member(0);
  // Stunned until its extra slot comes up green, so green dice pay the whole cost.
  for (int i = 0; i < 50 && (m.state != enum_state::dizz || m.list_cost[0]->costEle != enum_CostEle::Green); ++i) m.BeStun();
  ASSERT_EQ(m.list_cost[0]->costEle, enum_CostEle::Green);
  b.RollAndSettle();
  b.PayCost(0);
  EXPECT_EQ(m.state, enum_state::idle);
  ASSERT_EQ(m.list_cost.size(), 1u);
  EXPECT_FALSE(m.list_cost[0]->isDizz);
  EXPECT_EQ(b.bm().enemyHP, 29);
}

TEST(CostDrop, AnAngelsRerollTakesTheDiceOffTheSlotsTheySatOn) {
  BattleScene b({{enum_cha::Angel, 2}, {enum_cha::Spellsword, 5}},
                Colours({DiceColor::Yellow, DiceColor::Red, DiceColor::Red}), 7, "en", 20);
  b.Start({{enum_cha::Bruiser, 1}}, 30);
  b.RollAndSettle();
  auto& sword = b.member(1);
  auto* onSlot = b.FreeDie(enum_CostEle::Red);
  b.DropOn(*onSlot, *sword.list_cost[0]);
  ASSERT_TRUE(sword.list_cost[0]->state);
  b.bm().friendHP = 15;
  b.PayCost(0, 0.5f);  // the angel: heal 2, reroll the dice still thrown
  EXPECT_EQ(b.bm().friendHP, 17);
  EXPECT_FALSE(sword.list_cost[0]->state) << "the rolling die left the slot";
  EXPECT_FALSE(sword.list_cost[0]->Dice);
  EXPECT_FALSE(onSlot->OrderCost);
  EXPECT_EQ(onSlot->state, DiceState::Rolling);
}

}  // namespace

namespace {

// The cost check, the attack animation and the burst run on seconds, not frames.
TEST(CostDrop, ASkillLandsAtTheSameMomentAtThirtyAndThreeHundredFramesASecond) {
  for (float fps : {30.0f, 300.0f}) {
    SCOPED_TRACE(fps);
    BattleScene b({{enum_cha::Archer, 2}}, {Faces(DiceColor::Green)});
    b.Start({{enum_cha::Bruiser, 1}}, 30);
    b.RollAndSettle();
    b.DropOn(*b.FreeDie(enum_CostEle::Green), *b.member(0).list_cost[0]);
    float landed = -1;
    for (float t = 0; t < 1.5f && landed < 0; t += 1 / fps) {
      b.game.app().Step(1 / fps);
      if (b.bm().enemyHP < 30) landed = t;
    }
    // 0.05 s to the cost check, then the blow 0.25 s into the attack.
    EXPECT_NEAR(landed, 0.3f, 0.04f);
  }
}

}  // namespace
