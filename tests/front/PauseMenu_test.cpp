// The pause menu on the real game scene, driven by injected keys and presses.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/KeyShortcut.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/GameSpeed.h"
#include "game/front/PauseMenu.h"
#include "game/front/SettingsScreen.h"
#include "support/BattleScene.h"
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

// Where each die of a battle's roll comes to rest, to the bit, when the pause menu is opened
// `pauseAfter` frames into the roll (dice in the air) and its settings opened and closed, or
// never. While it is up no game time passes, so only what its screens do to the dice table's
// world could move a die.
std::vector<eng::Vec3> RollRests(int pauseAfter) {
  const std::vector<DiceColor> mixed{DiceColor::Red, DiceColor::Green, DiceColor::Blue,
                                     DiceColor::Yellow, DiceColor::Red, DiceColor::Blue};
  BattleScene b({{enum_cha::Spellsword, 3}}, std::vector<std::vector<DiceColor>>(6, mixed));
  b.Start({{enum_cha::Archer, 1}});
  b.bm().RollAllDice();
  // Long past the slowest die's rest: the frames that press P are game frames, so the paused
  // roll runs a little ahead of the other and only where the dice end up can be compared.
  for (int frame = 0; frame < 600; ++frame) {
    if (frame == pauseAfter) {
      PauseMenu& menu = *b.scene().FindComponents<PauseMenu>().front();
      const auto typeP = [&b] {
        b.game.app().InjectNextFrame(eng::InputEvent::KeyPress(PauseMenu::kKey));
        b.game.Step();
        b.game.app().InjectNextFrame(eng::InputEvent::KeyRelease(PauseMenu::kKey));
        b.game.Step();
      };
      typeP();
      EXPECT_TRUE(menu.shown());
      menu.OpenSettings();
      b.game.Step(2);
      menu.settings->Hide();
      b.game.Step();
      typeP();
      EXPECT_FALSE(menu.shown());
    }
    b.game.Step();
  }
  std::vector<eng::Vec3> rests;
  for (auto* d : b.Thrown()) rests.push_back(d->transform().position());
  return rests;
}

TEST(PauseMenu, OpeningItWhileDiceRollLeavesEveryDieWhereItWouldHaveLanded) {
  const std::vector<eng::Vec3> unpaused = RollRests(-1);
  ASSERT_EQ(unpaused.size(), 6u);
  for (int pauseAfter : {1, 12, 30}) {
    SCOPED_TRACE("paused after " + std::to_string(pauseAfter) + " frames");
    const std::vector<eng::Vec3> paused = RollRests(pauseAfter);
    ASSERT_EQ(paused.size(), unpaused.size());
    for (size_t i = 0; i < paused.size(); ++i) {
      EXPECT_EQ(paused[i].x, unpaused[i].x) << "die " << i;
      EXPECT_EQ(paused[i].y, unpaused[i].y) << "die " << i;
      EXPECT_EQ(paused[i].z, unpaused[i].z) << "die " << i;
    }
  }
}

}  // namespace
