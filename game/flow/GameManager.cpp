#include "game/flow/GameManager.h"

#include <array>
#include <cassert>
#include <optional>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/RunHistory.h"
#include "game/model/SaveManager.h"
#include "game/model/TeamManager.h"
#include "game/flow/MusicManager.h"

void GameManager::Awake() {
  musicManager = GetComponent<MusicManager>();
  if (auto* save = GetComponent<SaveManager>()) saveConnection_ = save->OnSaveData.Connect([this] { SaveData(); });
  RegisterOperation("MoveNext", [this] { MoveNext(); });
  LoadData();
}

void GameManager::Start() {
  if (continuesIntoEnding_) {
    eng::App::current().LoadScene(kEndingScene);
    return;
  }
  SetNodeActive(enum_gameState::map);
}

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

namespace {

// Node dispatch: the state and view group each kind of node opens, the named operation that
// starts its event on the manager object, and its music. Battles start through the roster.
struct NodeDispatch {
  ANodeType node;
  enum_gameState state;
  const char* startOperation;  // nullptr for battles
  std::optional<enum_Music> music;
  float battleVolume;          // battles: the music fades to this under the fight
};

constexpr std::array<NodeDispatch, 6> kDispatch = {{
    {ANodeType::敌人, enum_gameState::battle, nullptr, std::nullopt, 0.08f},
    {ANodeType::队员, enum_gameState::newMember, "StartGetNewMemberNode", enum_Music::newMenber, 0},
    {ANodeType::宝藏, enum_gameState::newDice, "StartGetNewDice", std::nullopt, 0},  // the music goes on
    {ANodeType::改造, enum_gameState::changeDice, "StartChangeDice", enum_Music::node, 0},
    {ANodeType::训练, enum_gameState::buffCha, "StartBuffCha", enum_Music::node, 0},
    {ANodeType::精英, enum_gameState::battle, nullptr, std::nullopt, 0.03f},
}};

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

const NodeDispatch* DispatchOf(ANodeType node) {
  for (const NodeDispatch& d : kDispatch)
    if (d.node == node) return &d;
  return nullptr;
}

}  // namespace

void GameManager::LoadNode(ANodeType nextNode) {
  ++nodesEntered_;
  auto* team = GetComponent<battle::TeamManager>();
  assert(team && "the roster lives on the manager object");
  if (nextNode == ANodeType::end) {
    // The view stays on the map; the next map is built while the screen is black.
    team->teamHp += 5;
    Call(mapLink.newMap);
    Call(mapLink.moveToInit);
    return;
  }
  const NodeDispatch* d = DispatchOf(nextNode);
  if (!d) return;  // start and none start nothing
  gameState = d->state;
  SetNodeActive(d->state);
  if (nextNode == ANodeType::敌人) {
    FadeMusicVolume(d->battleVolume);
    team->LoadBattle(mapLevel);
  } else if (nextNode == ANodeType::精英) {
    team->LoadBossBattle(mapLevel);
    isBoss = true;
    FadeMusicVolume(d->battleVolume);
  } else {
    gameObject().SendMessage(d->startOperation);
    if (nextNode == ANodeType::宝藏) Call(mapLink.resetTreasureWait);
    if (d->music) PlayMusic(*d->music);
  }
}

void GameManager::StartLoadMap() {
  if (returnAskedFor_ == nodesEntered_) return;
  returnAskedFor_ = nodesEntered_;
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
    Call(mapLink.LoadChaAni);
    Call(mapLink.newMap);
    Call(mapLink.moveToInit);
  } else {
    gameState = enum_gameState::map;
    SetNodeActive(enum_gameState::map);
    Call(mapLink.LoadChaAni);  // the leader may have changed in a recruit event
    Invoke("MoveNext", 0.5f);
  }
  PlayMusic(enum_Music::map);
  FadeMusicVolume(0.2f);
  if (mapLevel == kEndingMapLevel) eng::App::current().LoadScene(kEndingScene);
}

void GameManager::MoveNext() { Call(mapLink.moveNext); }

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
  Call(mapLink.LoadNowNode);  // the token re-enters the battle node 1 s from now
}

void GameManager::GameOver() {
  eng::App& app = eng::App::current();
  app.save().DeleteFile();
  RecordRunEnd("gameover");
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
