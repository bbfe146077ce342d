// The game's scene builders: the game itself (1) here, the title (0), ending (2) and intro (3)
// from the front end.
#include "engine/save/SaveStore.h"
#include "game/scenes/GameScenes.h"

#include <array>
#include <functional>
#include <vector>
#include <string>

#include "engine/app/App.h"
#include "engine/art/PictureCache.h"
#include "game/art/Art.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/physics/PhysicsTable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/battle/BattleManager.h"
#include "game/battle/BattleView.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/TapToPlace.h"
#include "game/dice/DieTemplate.h"
#include "game/flow/GameController.h"
#include "game/model/GameData.h"
#include "game/flow/GameManager.h"
#include "game/model/Language.h"
#include "game/model/Level.h"
#include "game/model/Texts.h"
#include "game/flow/RunReport.h"
#include "game/model/SaveManager.h"
#include "game/model/TeamManager.h"
#include "game/flow/MusicManager.h"
#include "game/tutorial/QACards.h"
#include "game/front/FrontScenes.h"
#include "game/tutorial/QAmanager.h"
#include "game/map/CharacterInMap.h"
#include "game/map/MapController.h"
#include "game/map/MapView.h"
#include "game/events/EventViews.h"

namespace {

constexpr eng::Vec2 kField{Art::kFieldWidth, Art::kFieldHeight};
constexpr int kBackgroundOrder = -1000;
constexpr int kCurtainOrder = 100000;  // above everything, dice and cards included

void AddBackground(eng::GameObject& obj, eng::Sprite sprite) {
  auto& bg = obj.AddComponent<eng::SpriteRenderer>();
  bg.sprite = std::move(sprite);
  bg.size = kField;
  bg.sortingOrder = kBackgroundOrder;
}

eng::TextLabel& AddLabel(eng::Scene& scene, eng::GameObject* parent, std::string text, eng::Vec3 at) {
  eng::GameObject& obj = scene.CreateObject("label", parent);
  obj.transform().SetLocalPosition(at);
  auto& label = obj.AddComponent<eng::TextLabel>();
  label.text = std::move(text);
  label.fontSize = 0.45f;
  label.wrapWidth = 17;
  label.outline = true;
  return label;
}

// What each view group will hold (the key of its text), shown on it until its event fills it;
// nullptr once it does. The texts exist in English only: English and Simplified both show them so.
struct ViewGroup {
  enum_gameState state;
  const char* text;
};
constexpr std::array<ViewGroup, 8> kViewGroups = {{
    {enum_gameState::map, "scene.view.map"},
    {enum_gameState::battle, "scene.view.battle"},
    {enum_gameState::newMember, nullptr},
    {enum_gameState::newDice, nullptr},
    {enum_gameState::changeDice, nullptr},
    {enum_gameState::buffCha, nullptr},
    {enum_gameState::bossBattle, "scene.view.bossBattle"},
    {enum_gameState::dead, nullptr},
}};

// A view group's background is drawn when the group is first shown: a run may never open some
// views, and the first frame shows only the map. The change of view happens under the black
// curtain, so the frame before the picture is set is never seen.
class ViewBackdrop : public eng::Component {
 public:
  enum_gameState state = enum_gameState::map;
  void Start() override;
};

eng::Sprite ViewBackground(enum_gameState state) {
  switch (state) {
    case enum_gameState::map: return Art::MapBackground(0);
    case enum_gameState::battle:
    case enum_gameState::bossBattle: return Art::Background(Art::Backdrop::Battle);
    case enum_gameState::dead: return Art::Background(Art::Backdrop::Death);
    case enum_gameState::newMember:
    case enum_gameState::newDice:
    case enum_gameState::changeDice:
    case enum_gameState::buffCha:
    case enum_gameState::default_state: break;
  }
  return Art::Background(Art::Backdrop::Event);
}

// The hub and the roster stand below the screens: the operations they start on the map, the
// token and the battle are handed to them here.
void LinkHub(GameManager& game, MapController& mapController, CharacterInMap& chaInMap, battle::TeamManager& team,
             battle::BattleManager& battleManager) {
  eng::Ref<MapController> map(&mapController);
  eng::Ref<CharacterInMap> token(&chaInMap);
  game.mapLink.newMap = [map] { if (map) map->newMap(); };
  game.mapLink.resetTreasureWait = [map] { if (map) map->noDiceDeltaTime = 0; };
  game.mapLink.moveToInit = [token] { if (token) token->moveToInit(); };
  game.mapLink.moveNext = [token] { if (token) token->moveNext(); };
  game.mapLink.LoadChaAni = [token] { if (token) token->LoadChaAni(); };
  game.mapLink.LoadNowNode = [token] { if (token) token->LoadNowNode(); };
  eng::Ref<battle::BattleManager> battle(&battleManager);
  team.battleLink.OnLoadBattle = [battle](int level) { if (battle) battle->OnLoadBattle.Raise(level); };
}

void ViewBackdrop::Start() {
  if (auto* bg = GetComponent<eng::SpriteRenderer>(); bg && !bg->sprite) bg->sprite = ViewBackground(state);
}

// What the map's first frame shows, drawn on worker threads while the scene is built: the
// builder's own requests then wait only for pictures not finished yet.
void PrefetchFirstFrame(Lang lang) {
  std::vector<std::function<void()>> jobs;
  const int mapCard = QAmanager::FirstCard(ToInt(enum_QAisComplete::map));
  if (!eng::App::current().save().HasKey(QAmanager::CardKey(mapCard)))  // the map's card opens the first map
    jobs.push_back([mapCard, lang] { QACards::Card(mapCard, lang); });
  for (int i = 0; i < 3; ++i) jobs.push_back([i] { Art::MapBackground(i); });
  for (int t = 0; t <= ToInt(ANodeType::end); ++t) jobs.push_back([t] { Art::NodeIcon(t); });
  for (int n = 0; n <= GameManager::kEndingMapLevel; ++n) jobs.push_back([n] { Art::LevelNumber(n); });
  for (int c = 0; c < Art::kDieColours; ++c) {
    jobs.push_back([c] { Art::RoadMarker(c); });
    jobs.push_back([c] { Art::DieFace(c); });
  }
  jobs.push_back([] { Art::BlankFace(); });
  jobs.push_back([] { Art::CompassRose(); });
  jobs.push_back([] { Art::CompassNeedle(); });
  for (const MemberData& m : Data().members) jobs.push_back([cha = m.cha] { Art::Portrait(cha); });
  eng::art::Prefetch(std::move(jobs));
}

void BuildGame(eng::Scene& scene) {
  const Lang lang = LangFromOptions();
  StartRunReport(lang);
  const GameData& data = Data();
  PrefetchFirstFrame(lang);

  // Battle levels first: the roster's tables refer to them when it is created.
  eng::GameObject& levels = scene.CreateObject("Levels");
  for (const LevelData& d : data.levels) {
    eng::GameObject& obj = scene.CreateObject("Level " + std::to_string(d.level), &levels);
    auto& level = obj.AddComponent<battle::Level>();
    level.level = d.level;
    level.diceAmount = d.diceAmount;
    level.enemyHp = d.enemyHp;
    for (const EnemyData& e : d.list_EnemyTeam) level.list_EnemyTeam.push_back({e.cha, e.Attack});
  }

  std::vector<eng::Ref<eng::GameObject>> groups;
  for (const ViewGroup& g : kViewGroups) {
    eng::GameObject& obj = scene.CreateObject(std::string(Name(g.state)));
    AddBackground(obj, nullptr);
    obj.AddComponent<ViewBackdrop>().state = g.state;
    if (g.text) AddLabel(scene, &obj, texts::Say(lang, g.text), {0, 4.6f, 0});
    obj.SetActive(g.state == enum_gameState::map);
    groups.emplace_back(obj);
  }

  eng::GameObject& curtain = scene.CreateObject("BlackBroad");
  auto& black = curtain.AddComponent<eng::SpriteRenderer>();  // no picture: a plain quad of its colour
  black.size = kField;
  black.color = eng::Color{0, 0, 0, 0};
  black.sortingOrder = kCurtainOrder;

  eng::PhysicsTable::Place(scene, DiceTableLayout());

  // The manager object. Order matters: the roster's random dice exist before GameManager
  // reads the save over them, and GameManager takes the music manager when it is created.
  eng::GameObject& managers = scene.CreateObject("游戏管理");
  managers.tag = "Tag_gameManager";
  auto& team = managers.AddComponent<battle::TeamManager>();
  managers.AddComponent<SaveManager>();
  auto& source = managers.AddComponent<eng::MusicSource>();
  auto& music = managers.AddComponent<MusicManager>();
  auto& battle = managers.AddComponent<battle::BattleManager>();
  auto& enemies = managers.AddComponent<battle::EnemyControl>();  // after the battle: its OnLoadBattle handlers run second
  auto& game = managers.AddComponent<GameManager>();
  managers.AddComponent<GameController>();
  // Tutorial cards: over the game, under the black curtain.
  managers.AddComponent<QAmanager>().MakeCard(kCurtainOrder - 1);

  game.lang = lang;
  game.isChinese = IsChinese(lang);
  game.list_NodeObj = std::move(groups);
  game.BlackBroad = curtain;
  MapController& map = BuildMapView(scene, game);
  CharacterInMap& token = BuildTravelView(scene, game, map);
  node::BuildEventViews(scene, game);
  battle::BuildBattleView(scene, game, battle, enemies);
  battle::AddTapToPlace(scene, battle);
  LinkHub(game, map, token, team, battle);
  AddSpeedControl(scene);
  AddPauseMenu(scene, lang);
  AddDiagnostics(scene);

  // The scene opens on the map track at the level every fade returns to.
  source.SetVolume(MusicManager::kPlayVolume);
  source.Play(music.Track(enum_Music::map));
}

}  // namespace

void RegisterGameScenes() {
  eng::SceneRegistry::Add(0, "title", BuildTitle);
  eng::SceneRegistry::Add(1, "game", BuildGame);
  eng::SceneRegistry::Add(2, "ending", BuildEnding);
  eng::SceneRegistry::Add(3, "intro", BuildIntro);
}
