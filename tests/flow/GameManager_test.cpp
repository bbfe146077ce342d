#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/MusicSource.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/battle/BattleManager.h"
#include "game/flow/GameController.h"
#include "game/model/GameData.h"
#include "game/model/SaveManager.h"
#include "game/model/TeamManager.h"
#include "game/flow/MusicManager.h"
#include "game/map/CharacterInMap.h"
#include "game/map/DiceInMap.h"
#include "game/map/MapController.h"
#include "support/GameScene.h"

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

// Stands in for a component that a later part of the game provides: answers the named
// operations it is given by writing "prefix.operation" into a shared log.
class OperationDouble : public eng::Component {
 public:
  OperationDouble(std::string prefix, std::vector<std::string> operations, Log log)
      : prefix_(std::move(prefix)), operations_(std::move(operations)), log_(std::move(log)) {}
  void Awake() override {
    for (const std::string& op : operations_)
      RegisterOperation(op, [this, op] { log_->push_back(prefix_ + "." + op); });
  }

 private:
  std::string prefix_;
  std::vector<std::string> operations_;
  Log log_;
};

struct Doubles {
  Log log = std::make_shared<std::vector<std::string>>();
  // Level ids raised through OnLoadBattle; shared, since the handler outlives Install's copy.
  std::shared_ptr<std::vector<int>> battles = std::make_shared<std::vector<int>>();

  size_t Count(const std::string& entry) const { return std::count(log->begin(), log->end(), entry); }
};

// A spy on the manager object logs the start operations that node dispatch sends (the real
// events answer them too), and the levels raised to the battle; map and token are the real ones.
Doubles Install(GameScene& g) {
  Doubles d;
  g.managerObject().AddComponent<OperationDouble>(
      "event",
      std::vector<std::string>{"StartGetNewMemberNode", "StartGetNewDice", "StartChangeDice", "StartBuffCha", "StartDie"},
      d.log);
  g.managerObject().GetComponent<battle::BattleManager>()->OnLoadBattle.Subscribe(
      nullptr, [battles = d.battles](int id) { battles->push_back(id); });
  return d;
}

MapController& Map(GameScene& g) { return *g.app().scene().FindComponents<MapController>().front(); }
CharacterInMap& Token(GameScene& g) { return *g.app().scene().FindComponents<CharacterInMap>().front(); }
size_t MapDice(GameScene& g) { return g.app().scene().FindComponents<DiceInMap>().size(); }
size_t MapsBuilt(GameScene& g) { return g.app().report()["maps"].size(); }

enum_gameState VisibleGroup(GameManager& gm) {
  int shown = -1, count = 0;
  for (size_t i = 0; i < gm.list_NodeObj.size(); ++i)
    if (gm.list_NodeObj[i]->activeSelf()) shown = static_cast<int>(i), ++count;
  return count == 1 ? static_cast<enum_gameState>(shown) : enum_gameState::default_state;
}

const eng::AudioClip& Track(GameScene& g, enum_Music m) { return g.music().Track(m); }

TEST(GameScene, ManagerObjectHoldsTheManagersInStartUpOrder) {
  GameScene g;
  eng::Scene& s = g.app().scene();
  eng::GameObject* managers = s.Find("游戏管理");
  ASSERT_EQ(managers, s.FindWithTag("Tag_gameManager"));
  // The roster comes before GameManager (its random dice before the save is read over them),
  // the music manager before GameManager (taken when it is created).
  auto index = [&](auto* c) {
    for (size_t i = 0; i < managers->components().size(); ++i)
      if (managers->components()[i].get() == c) return static_cast<int>(i);
    return -1;
  };
  int team = index(managers->GetComponent<battle::TeamManager>());
  int music = index(managers->GetComponent<MusicManager>());
  int game = index(managers->GetComponent<GameManager>());
  ASSERT_GE(team, 0);
  EXPECT_LT(team, game);
  EXPECT_LT(music, game);
  EXPECT_NE(managers->GetComponent<SaveManager>(), nullptr);
  EXPECT_NE(managers->GetComponent<battle::BattleManager>(), nullptr);
  EXPECT_NE(managers->GetComponent<GameController>(), nullptr);
  EXPECT_EQ(g.manager().musicManager.get(), managers->GetComponent<MusicManager>());
  EXPECT_EQ(g.music().musicSource.get(), managers->GetComponent<eng::MusicSource>());

  EXPECT_EQ(s.FindComponents<battle::Level>().size(), Data().levels.size());
  auto* table = s.Find("PhysicsTable")->GetComponent<eng::PhysicsTable>();
  ASSERT_NE(table, nullptr);
  EXPECT_FLOAT_EQ(table->layout().dieSize, 0.8f);

  GameManager& gm = g.manager();
  ASSERT_EQ(gm.list_NodeObj.size(), 8u);
  for (auto& group : gm.list_NodeObj) {
    EXPECT_NE(group->GetComponent<eng::SpriteRenderer>(), nullptr) << group->name;
    EXPECT_NE(group->GetComponentInChildren<eng::TextLabel>(), nullptr) << group->name;
  }
  EXPECT_EQ(gm.mapLevel, 0);
  EXPECT_EQ(gm.DeadDiceAmount, Data().deadDiceAmount);
  EXPECT_EQ(g.curtain().alpha(), 0);
}

TEST(GameScene, FirstFrameShowsTheMapAndSetsGravityOntoTheTable) {
  GameScene g;
  g.manager().list_NodeObj[ToInt(enum_gameState::dead)]->SetActive(true);
  g.app().scene().System<eng::PhysicsWorld>().SetGravity({0, -9.81f, 0});
  g.Step();
  EXPECT_EQ(VisibleGroup(g.manager()), enum_gameState::map);
  ASSERT_NE(g.app().scene().FindSystem<eng::TweenSystem>(), nullptr);
  eng::Vec3 gravity = g.app().scene().FindSystem<eng::PhysicsWorld>()->gravity();
  EXPECT_EQ(gravity, (eng::Vec3{0, 0, 9.81f}));
}

// One row per node type: what the change in the dark does, and where the music ends up.
TEST(NodeDispatch, EveryNodeTypeStartsItsEvent) {
  struct Case {
    ANodeType node;
    enum_gameState state;            // and the view group shown
    std::vector<std::string> calls;  // in order
    enum_Music track;                // after the music has settled
    float volume;
    int battleLevel;                 // -1: no battle raised
    bool isBoss;
    int teamHpGain;
    bool newMap;     // the next map is built in the dark
    bool pityReset;  // the treasure pity counter falls to 0
  };
  const GameData& data = Data();
  const int kMap = 2;
  const std::vector<Case> cases = {
      {ANodeType::敌人, enum_gameState::battle, {}, enum_Music::map, 0.08f, -2, false, 0, false, false},
      {ANodeType::队员, enum_gameState::newMember, {"event.StartGetNewMemberNode"}, enum_Music::newMenber, 0.2f, -1, false, 0, false, false},
      {ANodeType::宝藏, enum_gameState::newDice, {"event.StartGetNewDice"}, enum_Music::map, 0.2f, -1, false, 0, false, true},
      {ANodeType::改造, enum_gameState::changeDice, {"event.StartChangeDice"}, enum_Music::node, 0.2f, -1, false, 0, false, false},
      {ANodeType::训练, enum_gameState::buffCha, {"event.StartBuffCha"}, enum_Music::node, 0.2f, -1, false, 0, false, false},
      {ANodeType::精英, enum_gameState::battle, {}, enum_Music::map, 0.03f, data.bossLevels[kMap], true, 0, false, false},
      {ANodeType::start, enum_gameState::map, {}, enum_Music::map, 0.2f, -1, false, 0, false, false},
      {ANodeType::end, enum_gameState::map, {}, enum_Music::map, 0.2f, -1, false, 5, true, false},
      {ANodeType::none, enum_gameState::map, {}, enum_Music::map, 0.2f, -1, false, 0, false, false},
      {static_cast<ANodeType>(42), enum_gameState::map, {}, enum_Music::map, 0.2f, -1, false, 0, false, false},
      {static_cast<ANodeType>(-1), enum_gameState::map, {}, enum_Music::map, 0.2f, -1, false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("node " + std::to_string(ToInt(c.node)));
    GameScene g;
    Doubles d = Install(g);
    GameManager& gm = g.manager();
    g.Step();  // the map builds its first map on the first frame
    gm.mapLevel = kMap;
    int hp = g.team().teamHp;
    int pity = Map(g).noDiceDeltaTime;

    gm.StartLoadNextNode(c.node);
    g.StepSeconds(GameManager::kFadeIn);
    EXPECT_EQ(gm.gameState, c.state);
    EXPECT_EQ(VisibleGroup(gm), c.state);
    EXPECT_EQ(*d.log, c.calls);
    EXPECT_EQ(gm.isBoss, c.isBoss);
    EXPECT_EQ(g.team().teamHp, hp + c.teamHpGain);
    EXPECT_EQ(gm.mapLevel, kMap + (c.newMap ? 1 : 0));
    EXPECT_EQ(MapsBuilt(g), c.newMap ? 2u : 1u);
    // A new map adds a step to the pity counter; a treasure empties it.
    EXPECT_EQ(Map(g).noDiceDeltaTime, c.pityReset ? 0 : pity + (c.newMap ? data.exDice : 0));
    if (c.newMap) {
      EXPECT_TRUE(Token(g).currentTween.IsActive()) << "the token heads for the new start";
    }
    if (c.battleLevel == -2) {  // an enemy node draws from its map level's list
      ASSERT_EQ(d.battles->size(), 1u);
      const auto& allowed = data.mapLevels[kMap];
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), (*d.battles)[0]), allowed.end());
    } else if (c.battleLevel >= 0) {
      EXPECT_EQ(*d.battles, std::vector<int>{c.battleLevel});
    } else {
      EXPECT_TRUE(d.battles->empty());
    }

    // Let the music settle; on a new map the token walks on by itself within that time and may
    // enter a node of its own, so there the music is read at the change.
    if (!c.newMap) g.StepSeconds(3);
    EXPECT_EQ(g.music().musicSource->track(), Track(g, c.track));
    EXPECT_FLOAT_EQ(g.music().musicSource->volume(), c.volume);
    EXPECT_EQ(gm.list_NodeObj[ToInt(enum_gameState::bossBattle)]->activeSelf(), false);
  }
}

TEST(NodeDispatch, ChangeHappensInTheDarkAndTheScreenClearsAtOneSecond) {
  GameScene g;
  Install(g);
  GameManager& gm = g.manager();
  g.Step();
  gm.StartLoadNextNode(ANodeType::训练);
  g.Step(17);
  EXPECT_EQ(gm.gameState, enum_gameState::map);
  EXPECT_EQ(VisibleGroup(gm), enum_gameState::map);
  EXPECT_LT(g.curtain().alpha(), 1);
  g.Step();  // 0.3 s
  EXPECT_FLOAT_EQ(g.curtain().alpha(), 1);
  EXPECT_EQ(gm.gameState, enum_gameState::buffCha);
  EXPECT_EQ(VisibleGroup(gm), enum_gameState::buffCha);
  g.Step(41);
  EXPECT_GT(g.curtain().alpha(), 0);
  g.Step();  // 1.0 s
  EXPECT_FLOAT_EQ(g.curtain().alpha(), 0);
}

// The curtain is drawn over everything, and each view group looks different.
TEST(NodeDispatch, CurtainCoversTheScreenAndEachGroupShowsItsOwnPicture) {
  GameScene g;
  Install(g);
  GameManager& gm = g.manager();
  auto renderer = eng::Renderer::Offscreen(320, 180);
  ASSERT_NE(renderer, nullptr);
  auto shot = [&] {
    renderer->Draw(g.app().scene());
    return renderer->ReadPixels();
  };
  g.Step();
  eng::Pixels map = shot();
  gm.StartLoadNextNode(ANodeType::敌人);
  g.StepSeconds(GameManager::kFadeIn);
  eng::Pixels dark = shot();
  for (auto [x, y] : {std::pair{0, 0}, {160, 90}, {319, 179}, {160, 10}}) {
    auto px = dark.At(x, y);
    EXPECT_EQ(px[0] + px[1] + px[2], 0) << x << "," << y;
  }
  g.StepSeconds(GameManager::kFadeOut);
  eng::Pixels battle = shot();
  EXPECT_NE(battle.rgba, map.rgba);
  auto centre = battle.At(160, 90);
  EXPECT_GT(centre[0] + centre[1] + centre[2], 0);
}

TEST(MapLoad, OrdinaryEventReturnsAndMovesOnHalfASecondLater) {
  GameScene g;
  Install(g);
  GameManager& gm = g.manager();
  g.Step();
  gm.StartLoadNextNode(ANodeType::队员);
  g.StepSeconds(2.5f);  // meanwhile the token reached map 1's start and laid out the dice
  size_t dice = MapDice(g);
  ASSERT_GT(dice, 0u);

  gm.StartLoadMap();
  g.StepSeconds(GameManager::kFadeIn);
  EXPECT_EQ(gm.gameState, enum_gameState::map);
  EXPECT_EQ(VisibleGroup(gm), enum_gameState::map);
  g.Step(29);
  EXPECT_EQ(MapDice(g), dice);
  g.Step();  // 0.5 s after the change the token takes its next road: at a fork, new dice
  EXPECT_EQ(MapDice(g), 2 * dice);
  g.StepSeconds(3);
  EXPECT_EQ(MapsBuilt(g), 1u);
  EXPECT_EQ(gm.mapLevel, 1);
  EXPECT_EQ(g.music().musicSource->track(), Track(g, enum_Music::map));
  EXPECT_FLOAT_EQ(g.music().musicSource->volume(), 0.2f);
}

TEST(MapLoad, EliteVictoryBuildsTheNextMapInsteadOfMovingOn) {
  GameScene g;
  Install(g);
  GameManager& gm = g.manager();
  g.Step();
  gm.mapLevel = 5;
  gm.StartLoadNextNode(ANodeType::精英);
  g.StepSeconds(1);
  ASSERT_TRUE(gm.isBoss);
  EXPECT_EQ(gm.gameState, enum_gameState::battle);

  gm.StartLoadMap();
  g.StepSeconds(GameManager::kFadeIn);
  EXPECT_FALSE(gm.isBoss);
  EXPECT_EQ(gm.gameState, enum_gameState::map);
  EXPECT_EQ(gm.mapLevel, 6);
  EXPECT_EQ(MapsBuilt(g), 2u);
  EXPECT_TRUE(Token(g).currentTween.IsActive()) << "the token heads for the new map's start";
  g.StepSeconds(2);
  EXPECT_EQ(g.app().sceneIndex(), 1);
}

TEST(MapLoad, EliteVictoryOfMapEightLoadsTheEnding) {
  GameScene g;
  Install(g);
  GameManager& gm = g.manager();
  g.Step();
  gm.mapLevel = 8;
  gm.isBoss = true;
  gm.gameState = enum_gameState::battle;
  gm.StartLoadMap();
  g.Step(17);
  EXPECT_EQ(g.app().sceneIndex(), 1);
  g.Step();  // map 9 is built in the dark, and the ending follows at the end of the frame
  EXPECT_EQ(g.app().report()["maps"].back()["level"], 9);  // the game scene is gone by now
  EXPECT_EQ(g.app().sceneIndex(), 2);
  EXPECT_EQ(g.app().outcome(), "ending");
}

TEST(Death, LostBattleEntersTheRevivalGame) {
  GameScene g;
  Doubles d = Install(g);
  GameManager& gm = g.manager();
  g.Step();
  gm.StartLoadNextNode(ANodeType::敌人);
  g.StepSeconds(1);
  gm.StartLoadDead();
  g.StepSeconds(GameManager::kFadeIn);
  EXPECT_EQ(gm.gameState, enum_gameState::dead);
  EXPECT_EQ(VisibleGroup(gm), enum_gameState::dead);
  EXPECT_EQ(*d.log, std::vector<std::string>{"event.StartDie"});
  g.StepSeconds(1);
  EXPECT_EQ(g.music().musicSource->track(), Track(g, enum_Music::die));
}

TEST(Death, ReviveCostsOneDieAndSendsTheTokenBackIntoItsNode) {
  GameScene g;
  Doubles d = Install(g);
  GameManager& gm = g.manager();
  g.Step();
  gm.StartLoadNextNode(ANodeType::精英);
  g.StepSeconds(1);
  gm.StartLoadDead();
  g.StepSeconds(2);
  ASSERT_EQ(gm.DeadDiceAmount, 5);
  size_t steps = g.app().report()["steps"].size();

  gm.Revive();
  EXPECT_EQ(gm.DeadDiceAmount, 4);
  EXPECT_EQ(gm.gameState, enum_gameState::dead);
  g.StepSeconds(GameManager::kFadeIn);
  EXPECT_EQ(gm.gameState, enum_gameState::map);
  EXPECT_EQ(VisibleGroup(gm), enum_gameState::map);
  EXPECT_TRUE(gm.isBoss);  // the elite battle is fought again
  g.StepSeconds(0.6f);
  EXPECT_EQ(g.app().report()["steps"].size(), steps) << "the token waits 1 s";
  g.StepSeconds(0.2f);
  // Neither travel nor a new map: the token enters the node it stands on again.
  EXPECT_EQ(g.app().report()["steps"].size(), steps + 1);
  EXPECT_EQ(MapsBuilt(g), 1u);
  g.StepSeconds(2);
  EXPECT_EQ(g.music().musicSource->track(), Track(g, enum_Music::map));
}

TEST(Death, GameOverDeletesTheSaveAndLoadsTheTitle) {
  GameScene g;
  g.Step();
  g.managerObject().GetComponent<SaveManager>()->OnSaveData.Raise();
  g.app().save().SaveBool("QA0", true);
  g.Step();
  ASSERT_TRUE(std::filesystem::exists(g.folder().saveFile()));

  g.manager().GameOver();
  g.Step();
  EXPECT_FALSE(std::filesystem::exists(g.folder().saveFile()));
  EXPECT_FALSE(g.app().save().HasKey("QA0"));
  EXPECT_EQ(g.app().sceneIndex(), 0);
  EXPECT_EQ(g.app().outcome(), "gameover");
}

// Mid-map the first Escape asks (the pause menu's question) and the second quits.
TEST(Quit, EscapeQuitsInEveryState) {
  struct Case {
    const char* name;
    void (*enter)(GameScene&);
    bool asks;
  };
  const Case cases[] = {
      {"map", [](GameScene&) {}, false},
      {"battle", [](GameScene& g) { g.manager().LoadNode(ANodeType::敌人); }, true},
      {"recruit", [](GameScene& g) { g.manager().LoadNode(ANodeType::队员); }, true},
      {"dead", [](GameScene& g) { g.manager().LoadNode(ANodeType::敌人), g.manager().Die(); }, true},
      {"mid-fade", [](GameScene& g) { g.manager().StartLoadMap(); }, false},
      {"title", [](GameScene& g) { g.app().LoadScene(0); }, false},
      {"ending", [](GameScene& g) { g.app().LoadScene(2); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScene g;
    Install(g);
    g.Step();
    c.enter(g);
    g.Step(2);
    EXPECT_FALSE(g.app().quitRequested());
    for (int press = c.asks ? 0 : 1; press < 2; ++press) {
      g.app().InjectNextFrame(eng::InputEvent::KeyPress(SDLK_ESCAPE));
      g.Step();
      g.app().InjectNextFrame(eng::InputEvent::KeyRelease(SDLK_ESCAPE));
      g.Step();
      EXPECT_EQ(g.app().quitRequested(), press == 1) << "Escape " << press + 1;
    }
  }
}

}  // namespace
