// Tap to place on the real battle, through injected presses and releases: a tap selects a
// settled die, a tap on a slot places it exactly as a drop there would, and a wrong colour is
// refused exactly as a drop refuses it.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "game/battle/TapToPlace.h"
#include "game/front/PauseMenu.h"
#include "support/BattleScene.h"

namespace {

using battle::Cost;
using battle::DiceController;

void Tap(BattleScene& b, eng::Vec2 at) {
  b.game.app().InjectNextFrame(eng::InputEvent::Down(at));
  b.game.Step();
  b.game.app().InjectNextFrame(eng::InputEvent::Up(at));
  b.game.Step();
}

battle::TapToPlace& Taps(BattleScene& b) { return *b.scene().FindComponents<battle::TapToPlace>().front(); }

bool OutlineShown(BattleScene& b) { return Taps(b).outline[0]->gameObject().activeSelf(); }

// A Minstrel's slots are Yellow then Red; both dice show red, settled in the row.
struct RedDice : BattleScene {
  RedDice() : BattleScene({{enum_cha::Minstrel, 1}}, {Faces(DiceColor::Red), Faces(DiceColor::Red)}) {
    Start({{enum_cha::Archer, 1}});
    RollAndSettle();
  }
};

TEST(TapToPlace, ATapSelectsASettledDieWithAnOutlineAndASecondTapLetsItGo) {
  RedDice b;
  DiceController& die = *b.Thrown()[0];
  EXPECT_FALSE(OutlineShown(b));
  Tap(b, BattleScene::At(die.gameObject()));
  EXPECT_EQ(Taps(b).selected(), &die);
  EXPECT_TRUE(OutlineShown(b));
  b.game.StepSeconds(0.6f);  // the release rule has put it back in its place
  EXPECT_EQ(die.state, DiceState::Back);
  Tap(b, BattleScene::At(die.gameObject()));
  EXPECT_EQ(Taps(b).selected(), nullptr);
  EXPECT_FALSE(OutlineShown(b));

  // A press that moves is a drag, not a tap.
  const eng::Vec2 from = BattleScene::At(die.gameObject());
  b.game.app().InjectNextFrame(eng::InputEvent::Down(from));
  b.game.Step();
  b.game.app().InjectNextFrame(eng::InputEvent::Up(from + eng::Vec2{0.6f, 0}));
  b.game.Step();
  EXPECT_EQ(Taps(b).selected(), nullptr);
}

// What happens to the die and the slot, the same for a drop and for a tap.
struct Outcome {
  bool slotTaken = false;
  bool onSlot = false;
  float fromHome = 0;  // after the walk back, if any
  bool operator==(const Outcome&) const = default;
};

Outcome Place(bool byTap, size_t slotIndex) {
  RedDice b;
  DiceController& die = *b.Thrown()[0];
  Cost& slot = *b.member(0).list_cost.at(slotIndex);
  const eng::Vec2 home = BattleScene::At(die.gameObject());
  if (byTap) {
    Tap(b, home);
    b.game.StepSeconds(0.6f);
    Tap(b, BattleScene::At(slot.gameObject()));
    EXPECT_EQ(Taps(b).selected(), nullptr) << "placed or refused, the die is let go";
  } else {
    b.DropOn(die, slot);
  }
  b.game.StepSeconds(0.6f);
  const bool onSlot = die.OrderCost.get() == &slot.gameObject();
  return {slot.state, onSlot, onSlot ? 0 : eng::Vec2::Distance(BattleScene::At(die.gameObject()), home)};
}

TEST(TapToPlace, ATapOnASlotPlacesOrRefusesExactlyAsADrop) {
  const struct {
    const char* name;
    size_t slot;
    bool taken;
  } cases[] = {{"yellow slot, red die: refused", 0, false}, {"red slot, red die: taken", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome drop = Place(false, c.slot), tap = Place(true, c.slot);
    EXPECT_EQ(drop.slotTaken, c.taken);
    EXPECT_EQ(tap.slotTaken, drop.slotTaken);
    EXPECT_EQ(tap.onSlot, drop.onSlot);
    EXPECT_NEAR(tap.fromHome, drop.fromHome, 1e-3f) << "refused, both go back to the row";
  }
}

TEST(TapToPlace, UnderThePauseMenuATapSelectsAndPlacesNothingAndTheSelectionWaits) {
  RedDice b;
  DiceController& die = *b.Thrown()[0];
  Tap(b, BattleScene::At(die.gameObject()));
  ASSERT_EQ(Taps(b).selected(), &die);
  PauseMenu& menu = *b.scene().FindComponents<PauseMenu>().front();
  menu.Open();
  Tap(b, BattleScene::At(die.gameObject()));
  EXPECT_EQ(Taps(b).selected(), &die) << "the tap fell on the menu; the selection waits";
  Tap(b, BattleScene::At(b.member(0).list_cost[1]->gameObject()));
  EXPECT_FALSE(b.member(0).list_cost[1]->state) << "the tap on the slot fell on the menu";
  menu.Resume();
  b.game.Step();
  Tap(b, BattleScene::At(b.member(0).list_cost[1]->gameObject()));
  EXPECT_TRUE(b.member(0).list_cost[1]->state) << "after the resume the tap places it";
}

}  // namespace
