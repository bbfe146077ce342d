// The battle's keys on the real scene, through injected key events: Space presses the roll
// button and Enter the end-turn button, each only when a pointer press on that button could
// reach it.
#include <gtest/gtest.h>

#include "game/front/PauseMenu.h"
#include "game/tutorial/QAmanager.h"
#include "support/BattleScene.h"

namespace {

// Injected events arrive on the next frame, so each needs its own step. One call takes two frames
// and leaves the key up, ready to be pressed again.
void Type(BattleScene& b, eng::Key key) {
  b.game.app().InjectNextFrame(eng::InputEvent::KeyPress(key));
  b.game.Step();
  b.game.app().InjectNextFrame(eng::InputEvent::KeyRelease(key));
  b.game.Step();
}

// Builds the scene only; no battle runs until a test calls Start, which the map case below relies
// on.
BattleScene TwoRedDice() {
  return BattleScene({{enum_cha::Spellsword, 3}}, {Faces(DiceColor::Red), Faces(DiceColor::Red)});
}

TEST(BattleKeys, SpaceRollsTheWaitingDiceAndEnterEndsTheTurn) {
  BattleScene b = TwoRedDice();
  b.Start({{enum_cha::Archer, 1}});
  ASSERT_EQ(b.bm().turnState, enum_TurnState::friendMain);
  // Two dice must be waiting first, or the empty check after Space would pass without any roll.
  ASSERT_EQ(b.Waiting().size(), 2u);
  Type(b, SDLK_SPACE);
  EXPECT_TRUE(b.Waiting().empty());
  EXPECT_EQ(b.Thrown().size(), 2u);
  Type(b, SDLK_RETURN);
  EXPECT_NE(b.bm().turnState, enum_TurnState::friendMain);
}

TEST(BattleKeys, NothingIsPressedUnderThePauseMenuACardOrOffTheBattle) {
  struct Case {
    const char* name;
    std::function<void(BattleScene&)> cover;
  };
  const Case cases[] = {
      {"the pause menu", [](BattleScene& b) { b.game.app().scene().FindComponents<PauseMenu>().front()->Open(); }},
      {"a tutorial card",
       [](BattleScene& b) {
         auto* qa = b.game.managerObject().GetComponent<QAmanager>();
         // Clears every completion flag at the list's existing length, so the battle card counts
         // as not yet seen when it is loaded.
         qa->list_QAisComplete.assign(qa->list_QAisComplete.size(), false);
         qa->LoadQa(static_cast<int>(enum_QAisComplete::battle));
         b.game.Step();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleScene b = TwoRedDice();
    b.Start({{enum_cha::Archer, 1}});
    // The cover goes on after Start, over a party turn in which both keys would otherwise work, as
    // the test above shows.
    c.cover(b);
    // Space goes first, while the turn is still the party's; the waiting dice then answer for
    // Space and the turn state for Enter.
    Type(b, SDLK_SPACE);
    Type(b, SDLK_RETURN);
    EXPECT_EQ(b.Waiting().size(), 2u) << "no roll";
    EXPECT_EQ(b.bm().turnState, enum_TurnState::friendMain) << "the turn goes on";
  }
  SCOPED_TRACE("on the map");
  // Start is not called here, so the state is compared with its own earlier value.
  BattleScene b = TwoRedDice();
  const auto state = b.bm().turnState;
  Type(b, SDLK_RETURN);
  EXPECT_EQ(b.bm().turnState, state);
}

TEST(TutorialKeys, SpaceOrEnterGoesOnFromAnUnlockedCardOnly) {
  for (eng::Key key : {SDLK_SPACE, SDLK_RETURN}) {
    SCOPED_TRACE(key);
    // A fresh scene for each key, so the second key meets a locked card again.
    BattleScene b = TwoRedDice();
    auto* qa = b.game.managerObject().GetComponent<QAmanager>();
    qa->list_QAisComplete.assign(qa->list_QAisComplete.size(), false);
    qa->LoadQa(static_cast<int>(enum_QAisComplete::battle));
    const int first = qa->nowQAindex;
    Type(b, key);
    EXPECT_EQ(qa->nowQAindex, first) << "locked while it fades in";
    b.game.StepSeconds(QAmanager::kFade + QAmanager::kLock + 0.1f);  // fully shown, then its lock
    // The card must be unlocked by now, so that only the pause menu can explain the next refused
    // press.
    ASSERT_TRUE(qa->canMouseUp);
    b.game.app().scene().FindComponents<PauseMenu>().front()->Open();
    Type(b, key);
    EXPECT_EQ(qa->nowQAindex, first) << "paused";
    b.game.app().scene().FindComponents<PauseMenu>().front()->Resume();
    Type(b, key);
    // Three presses were sent, and only the last one counts: exactly one card on, with its release
    // adding nothing.
    EXPECT_EQ(qa->nowQAindex, first + 1);
  }
}

}  // namespace
