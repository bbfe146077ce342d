// The pause menu on the real game scene, driven by injected keys and presses.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/KeyShortcut.h"
#include "game/flow/GameSpeed.h"
#include "game/front/PauseMenu.h"
#include "game/front/SettingsScreen.h"
#include "support/FrontScene.h"

namespace {

void Type(FrontScene& s, eng::Key key) {
  s.Key(key);
  s.app().InjectNextFrame(eng::InputEvent::KeyRelease(key));
  s.Step();
}

eng::Vec2 At(FrontScene& s, const char* name) {
  eng::GameObject* obj = s.app().scene().Find(name);
  EXPECT_NE(obj, nullptr) << name;
  return obj ? obj->transform().position().xy() : eng::Vec2{};
}

TEST(PauseMenu, PStopsTheGameAndResumesItAtItsSpeed) {
  FrontScene game(1);
  game.Step();
  game_speed::Set(2);
  PauseMenu& menu = game.Find<PauseMenu>();
  Type(game, PauseMenu::kKey);
  ASSERT_TRUE(menu.shown());
  const double before = eng::Time::time();
  game.StepSeconds(1);
  EXPECT_EQ(eng::Time::time(), before) << "no game time passes while paused";
  Type(game, SDLK_TAB);
  EXPECT_EQ(game_speed::Current(), 2) << "Tab waits for the resume";

  // Settings over the menu: P closes them first, then the menu.
  game.Press(At(game, "pause settings"));
  ASSERT_TRUE(menu.settings->shown());
  Type(game, PauseMenu::kKey);
  EXPECT_FALSE(menu.settings->shown());
  EXPECT_TRUE(menu.shown());
  Type(game, PauseMenu::kKey);
  EXPECT_FALSE(menu.shown());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 2);
}

TEST(PauseMenu, TheButtonOpensItAndQuitGoesToTheTitleWithTimeRunning) {
  FrontScene game(1);
  game.Step();
  PauseMenu& menu = game.Find<PauseMenu>();
  menu.Open();
  game.Press(At(game, "pause resume"));
  EXPECT_FALSE(menu.shown());
  EXPECT_FALSE(game_speed::Paused());
  menu.Open();
  game.Press(At(game, "pause quit"));
  game.Step();
  EXPECT_EQ(game.app().sceneIndex(), 0);
  EXPECT_FALSE(game_speed::Paused());
}

TEST(KeyShortcut, AKeyPressesOnlyWhatAPointerPressCouldReach) {
  FrontScene game(1);
  game.Step();
  // The pause button stands free on the map: a shortcut on it presses it.
  eng::GameObject* button = game.app().scene().Find("pause button");
  ASSERT_NE(button, nullptr);
  auto& key = button->AddComponent<eng::KeyShortcut>();
  key.keys = {SDLK_SPACE};
  PauseMenu& menu = game.Find<PauseMenu>();
  const bool freeOnTheMap = key.Reachable();
  Type(game, SDLK_SPACE);
  EXPECT_EQ(menu.shown(), freeOnTheMap);
  // With the menu up, its shade lies over the button: the key reaches nothing.
  menu.Open();
  EXPECT_FALSE(key.Reachable());
  menu.Resume();
}

}  // namespace
