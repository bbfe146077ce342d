// The pause menu on the real game scene, driven by injected keys and presses.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/KeyShortcut.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSpeed.h"
#include "game/front/PauseMenu.h"
#include "game/front/SettingsScreen.h"
#include "game/map/ANode.h"
#include "game/map/CharacterInMap.h"
#include "game/map/MapController.h"
#include "game/model/Texts.h"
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

// The party token takes the first road and walks into its node, whose event opens.
ANode& WalkIntoANode(FrontScene& s) {
  CharacterInMap& token = s.Find<CharacterInMap>();
  token.DoMove(DiceColor::Red);
  s.StepSeconds(CharacterInMap::kWalkTime + CharacterInMap::kPopTime + GameManager::kFadeIn + 0.1f);
  return *token.nowNode;
}

TEST(QuitQuestion, AMapIsUnderWayFromItsFirstNodeUntilTheNextMapIsSaved) {
  FrontScene game(1, CardsSeen());
  game.Step();
  EXPECT_FALSE(MapUnderWay(game.app().scene())) << "on the start node nothing would be lost";
  WalkIntoANode(game);
  EXPECT_TRUE(MapUnderWay(game.app().scene()));
  game.Find<MapController>().newMap();
  EXPECT_FALSE(MapUnderWay(game.app().scene())) << "the new map was saved as it began";
  game.Find<GameManager>().LoadNode(ANodeType::end);
  EXPECT_FALSE(MapUnderWay(game.app().scene())) << "the end node builds and saves the next map";
  game.Find<GameManager>().LoadNode(ANodeType::敌人);
  EXPECT_TRUE(MapUnderWay(game.app().scene()));
  game.app().LoadScene(0);
  game.Step();
  EXPECT_FALSE(MapUnderWay(game.app().scene())) << "the title";
}

TEST(QuitQuestion, QuitToTitleMidMapAsksAndResumeKeepsTheMap) {
  FrontScene game(1, CardsSeen());
  game.Step();
  PauseMenu& menu = game.Find<PauseMenu>();
  ANode& node = WalkIntoANode(game);
  const int level = game.Find<GameManager>().mapLevel;
  const enum_gameState state = game.Find<GameManager>().gameState;
  menu.Open();
  game.Press(At(game, "pause quit"));
  game.Step();
  ASSERT_TRUE(menu.asking());
  EXPECT_EQ(menu.quitTo(), PauseMenu::QuitTo::Title);
  EXPECT_EQ(game.app().sceneIndex(), 1);

  game.Press(At(game, "quit question resume"));
  EXPECT_FALSE(menu.asking());
  EXPECT_FALSE(menu.shown());
  EXPECT_FALSE(game_speed::Paused());
  game.Step();
  EXPECT_EQ(game.app().sceneIndex(), 1);
  EXPECT_EQ(game.Find<CharacterInMap>().nowNode.get(), &node);
  EXPECT_EQ(game.Find<GameManager>().mapLevel, level);
  EXPECT_EQ(game.Find<GameManager>().gameState, state);

  // P takes the question away and leaves the menu; asked again, Quit goes to the title.
  menu.Open();
  game.Press(At(game, "pause quit"));
  Type(game, PauseMenu::kKey);
  EXPECT_FALSE(menu.asking());
  EXPECT_TRUE(menu.shown());
  game.Press(At(game, "pause quit"));
  game.Press(At(game, "quit question quit"));
  game.Step();
  EXPECT_EQ(game.app().sceneIndex(), 0);
  EXPECT_FALSE(game_speed::Paused());
  EXPECT_FALSE(game.app().quitRequested());
}

// Escape and the window's close button, mid-map: the first asks, a second quits at once; on a
// map just begun, the first quits.
TEST(QuitQuestion, EscapeAndTheCloseButtonAskOnceMidMapThenQuit) {
  struct Case {
    const char* name;
    void (*request)(FrontScene&);
  };
  const Case cases[] = {
      {"Escape", [](FrontScene& s) { Type(s, SDLK_ESCAPE); }},
      {"close", [](FrontScene& s) {
         s.app().InjectNextFrame(eng::InputEvent::Close());
         s.Step();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      FrontScene game(1, CardsSeen());
      game.Step();
      c.request(game);
      EXPECT_TRUE(game.app().quitRequested()) << "nothing to lose";
    }
    for (const char* second : {"again", "Quit", "Resume"}) {
      SCOPED_TRACE(second);
      FrontScene game(1, CardsSeen());
      game.Step();
      WalkIntoANode(game);
      PauseMenu& menu = game.Find<PauseMenu>();
      c.request(game);
      ASSERT_FALSE(game.app().quitRequested());
      ASSERT_TRUE(menu.asking());
      EXPECT_EQ(menu.quitTo(), PauseMenu::QuitTo::Desktop);
      EXPECT_TRUE(game_speed::Paused());
      if (second == std::string("again")) {
        c.request(game);
        EXPECT_TRUE(game.app().quitRequested());
      } else if (second == std::string("Quit")) {
        game.Press(At(game, "quit question quit"));
        EXPECT_TRUE(game.app().quitRequested()) << "the program, not the title";
      } else {
        game.Press(At(game, "quit question resume"));
        EXPECT_FALSE(game.app().quitRequested());
        EXPECT_FALSE(menu.shown());
        c.request(game);
        EXPECT_TRUE(menu.asking()) << "a new request asks again";
        EXPECT_FALSE(game.app().quitRequested());
      }
    }
  }
}

// Each screen's label in each language is checked with the other screens' texts; here, that the
// Chinese catalogues have a text of their own.
TEST(QuitQuestion, SaysItInEveryLanguage) {
  EXPECT_EQ(texts::Say(Lang::en, "pause.quit_warning"), "Progress on this map since it began will be lost.");
  EXPECT_EQ(texts::Say(Lang::zhHans, "pause.quit_warning"), "本张地图开始以来的进度将会丢失。");
  EXPECT_EQ(texts::Say(Lang::zhHant, "pause.quit_warning"), "本張地圖開始以來的進度將會丟失。");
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
