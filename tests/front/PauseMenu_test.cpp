// The pause menu on the real game scene, driven by injected keys and presses.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/KeyShortcut.h"
#include "engine/physics/BoxCollider.h"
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

// The tutorial cards seen, so no card lies over the map.
nlohmann::json CardsSeen() {
  nlohmann::json save = nlohmann::json::object();
  for (int card = 0; card < 10; ++card) save["QA" + std::to_string(card)] = true;
  return save;
}

eng::Vec2 At(FrontScene& s, const char* name) {
  eng::GameObject* obj = s.app().scene().Find(name);
  EXPECT_NE(obj, nullptr) << name;
  return obj ? obj->transform().position().xy() : eng::Vec2{};
}

TEST(PauseMenu, PStopsTheGameAndResumesItAtItsSpeed) {
  FrontScene game(1, CardsSeen());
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
  FrontScene game(1, CardsSeen());
  game.Step();
  PauseMenu& menu = game.Find<PauseMenu>();
  game.Press(At(game, "pause button"));
  ASSERT_TRUE(menu.shown());
  game.Press(At(game, "pause resume"));
  EXPECT_FALSE(menu.shown());
  EXPECT_FALSE(game_speed::Paused());
  menu.Open();
  game.Press(At(game, "pause quit"));
  game.Step();
  EXPECT_EQ(game.app().sceneIndex(), 0);
  EXPECT_FALSE(game_speed::Paused());
}

// Counts the presses its object gets.
struct Presses : eng::Component {
  int down = 0, up = 0;
  void OnPointerDown() override { ++down; }
  void OnPointerUp() override { ++up; }
};

TEST(KeyShortcut, AKeyPressesOnlyWhatAPointerPressCouldReach) {
  FrontScene game(1, CardsSeen());
  game.Step();
  eng::GameObject& target = game.app().scene().CreateObject("target");
  target.transform().SetPosition({8, -2, 0});
  auto& box = target.AddComponent<eng::BoxCollider>();
  box.SetSize({1, 1, 0.2f});
  box.SetTrigger(true);
  auto& presses = target.AddComponent<Presses>();
  target.AddComponent<eng::KeyShortcut>().keys = {SDLK_SPACE};
  game.Step();
  Type(game, SDLK_SPACE);
  EXPECT_EQ(presses.down, 1);
  EXPECT_EQ(presses.up, 1);
  Type(game, SDLK_RETURN);
  EXPECT_EQ(presses.down, 1) << "not its key";
  // With the menu up, its shade lies over the object: the key reaches nothing.
  game.Find<PauseMenu>().Open();
  Type(game, SDLK_SPACE);
  EXPECT_EQ(presses.down, 1);
  game.Find<PauseMenu>().Resume();
  target.SetActive(false);
  Type(game, SDLK_SPACE);
  EXPECT_EQ(presses.down, 1) << "hidden, it takes no key";
}

}  // namespace
