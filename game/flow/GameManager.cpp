#include "game/flow/GameManager.h"

#include <cassert>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/model/SaveManager.h"
#include "game/model/TeamManager.h"
#include "game/flow/MusicManager.h"
#include "game/map/CharacterInMap.h"
#include "game/map/MapController.h"

void GameManager::Awake() {
  musicManager = GetComponent<MusicManager>();
  if (auto* save = GetComponent<SaveManager>()) save->OnSaveData.Subscribe(*this, [this] { SaveData(); });
  RegisterOperation("MoveNext", [this] { MoveNext(); });
  LoadData();
}

void GameManager::Start() { SetNodeActive(enum_gameState::map); }

void GameManager::FadeThroughBlack(std::function<void()> inTheDark) {
  eng::SpriteRenderer* black = BlackBroad ? BlackBroad->GetComponent<eng::SpriteRenderer>() : nullptr;
  if (!black) {  // a scene without the curtain changes at once
    inTheDark();
    return;
  }
  eng::Ref<GameManager> self(this);
  eng::Ref<eng::SpriteRenderer> curtain(black);
  scene().System<eng::TweenSystem>().Fade(*black, 1, kFadeIn).OnComplete([self, curtain, inTheDark] {
    if (!self) return;
    inTheDark();
    if (curtain) self->scene().System<eng::TweenSystem>().Fade(*curtain, 0, kFadeOut);
  });
}

void GameManager::StartLoadNextNode(ANodeType nextNode) {
  FadeThroughBlack([this, nextNode] { LoadNode(nextNode); });
}

void GameManager::LoadNode(ANodeType nextNode) {
  auto* team = GetComponent<battle::TeamManager>();
  assert(team && "the roster lives on the manager object");
  switch (nextNode) {
    case ANodeType::敌人:
      gameState = enum_gameState::battle;
      SetNodeActive(enum_gameState::battle);
      FadeMusicVolume(0.08f);
      team->LoadBattle(mapLevel);
      break;
    case ANodeType::队员:
      gameState = enum_gameState::newMember;
      SetNodeActive(enum_gameState::newMember);
      gameObject().SendMessage("StartGetNewMemberNode");
      PlayMusic(enum_Music::newMenber);
      break;
    case ANodeType::宝藏:
      gameState = enum_gameState::newDice;
      SetNodeActive(enum_gameState::newDice);
      gameObject().SendMessage("StartGetNewDice");
      if (mapController) mapController->noDiceDeltaTime = 0;
      break;
    case ANodeType::改造:
      gameState = enum_gameState::changeDice;
      SetNodeActive(enum_gameState::changeDice);
      gameObject().SendMessage("StartChangeDice");
      PlayMusic(enum_Music::node);
      break;
    case ANodeType::训练:
      gameState = enum_gameState::buffCha;
      SetNodeActive(enum_gameState::buffCha);
      gameObject().SendMessage("StartBuffCha");
      PlayMusic(enum_Music::node);
      break;
    case ANodeType::精英:
      gameState = enum_gameState::battle;
      SetNodeActive(enum_gameState::battle);
      team->LoadBossBattle(mapLevel);
      isBoss = true;
      FadeMusicVolume(0.03f);
      break;
    case ANodeType::end:
      // The view stays on the map; the next map is built while the screen is black.
      team->teamHp += 5;
      if (mapController) mapController->newMap();
      if (chaInMap) chaInMap->moveToInit();
      break;
    case ANodeType::start:
    case ANodeType::none:
    default:
      break;
  }
}

void GameManager::StartLoadMap() {
  FadeThroughBlack([this] { MapLoad(); });
}

void GameManager::StartLoadMap(int /*a*/) {
  FadeThroughBlack([this] {
    SetNodeActive(enum_gameState::map);
    gameState = enum_gameState::map;
  });
}

void GameManager::MapLoad() {
  if (isBoss) {
    // The elite node ends its map: the next map begins instead of the old road.
    isBoss = false;
    gameState = enum_gameState::map;
    SetNodeActive(enum_gameState::map);
    if (chaInMap) chaInMap->LoadChaAni();
    if (mapController) mapController->newMap();
    if (chaInMap) chaInMap->moveToInit();
  } else {
    gameState = enum_gameState::map;
    SetNodeActive(enum_gameState::map);
    if (chaInMap) chaInMap->LoadChaAni();  // the leader may have changed in a recruit event
    Invoke("MoveNext", 0.5f);
  }
  PlayMusic(enum_Music::map);
  FadeMusicVolume(0.2f);
  if (mapLevel == kEndingMapLevel) eng::App::current().LoadScene(2);
}

void GameManager::MoveNext() { if (chaInMap) chaInMap->moveNext(); }

void GameManager::StartLoadDead() {
  FadeThroughBlack([this] { Die(); });
}

void GameManager::Die() {
  gameState = enum_gameState::dead;
  SetNodeActive(enum_gameState::dead);
  PlayMusic(enum_Music::die);
  gameObject().SendMessage("StartDie");
}

void GameManager::Revive() {
  PlayMusic(enum_Music::map);
  DeadDiceAmount -= 1;
  StartLoadMap(0);
  if (chaInMap) chaInMap->LoadNowNode();  // the token re-enters the battle node 1 s from now
}

void GameManager::GameOver() {
  eng::App& app = eng::App::current();
  app.save().DeleteFile();
  app.Reached("gameover");
  app.LoadScene(0);
}

void GameManager::SetNodeActive(enum_gameState state) {
  for (auto& group : list_NodeObj)
    if (group) group->SetActive(false);
  int i = ToInt(state);
  if (i >= 0 && i < static_cast<int>(list_NodeObj.size()) && list_NodeObj[i]) list_NodeObj[i]->SetActive(true);
}

void GameManager::FadeMusicVolume(float volume) {
  if (musicManager) musicManager->FadeVolume(volume, kVolumeFade);
}

void GameManager::PlayMusic(enum_Music music) {
  if (musicManager) musicManager->PlayMusic(music);
}
