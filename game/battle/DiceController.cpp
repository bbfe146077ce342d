/*
 * Carries a battle die through Idle, Rolling, Stop and Back, one step of its state per Update.
 * Idle pins and turns it; a throw by button or by hand makes it Rolling; once settled it is Stop
 * for one frame, in which its up face is read, and then Back, walking to the row. Only a die in
 * Back can be dropped on a cost slot. BattleManager hands out the row places and lists the dice,
 * so picking up, flicking and returning all report to it.
 */
#include "game/battle/DiceController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Cost.h"
#include "game/dice/DieFaces.h"
#include "game/dice/DieTemplate.h"
#include "game/dice/DieThrow.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"

namespace battle {

namespace {
// Lives for the whole program because getDiceFaces returns a reference to it when the die has no
// face list.
const std::vector<DiceColor> kNoFaces;
eng::Vec2 Planar(const eng::Transform& t) { return t.position().xy(); }
}  // namespace

void DiceController::Awake() {
  if (eng::GameObject* managers = scene().FindWithTag("Tag_gameManager")) {
    gameManager = managers->GetComponent<GameManager>();
    battle_ = managers->GetComponent<BattleManager>();
  }
  DieParts parts = FindDieParts(gameObject());
  checkPoints = parts.checkPoints;
  list_planSpriteRender = parts.faces;
  diceRigidbody = parts.body;
  if (diceRigidbody) diceRigidbody->restitution = kBounce;
  collider_ = parts.collider;
  audio_ = parts.audio;
  // Decided once, at creation: a die made outside a battle does not listen for the win.
  if (InBattle() && battle_) battle_->OnBattleWin.Subscribe(*this, [this] { BattleEnd(); });
}

BattleManager* DiceController::Battle() const { return battle_.get(); }

bool DiceController::InBattle() const { return gameManager && gameManager->gameState == enum_gameState::battle; }

void DiceController::SetRecord(const std::shared_ptr<Dice>& dice) {
  record = dice;
  // The aliasing pointer points at the face list but shares ownership of the whole record, so the
  // list cannot die before the die lets go of it. A null record leaves the present faces alone.
  if (dice) list_diceFaces = std::shared_ptr<std::vector<DiceColor>>(dice, &dice->list_diceColor);
}

void DiceController::Start() {
  // The state starts Idle at creation, not here: a die rolled in the frame it was made is
  // already on its way when its first frame comes.
  updateDiceFaces();
  if (state == DiceState::Idle) transform().SetRotation(AnyPose());  // laid out turned any way
  // The place IdleRote holds the die at, so the die must be positioned before its first frame.
  StartPos = Planar(transform());
}

void DiceController::Update() {
  switch (state) {
    case DiceState::Idle:
      IdleRote();
      break;
    case DiceState::Rolling: updateState(); break;
    case DiceState::Stop: dicesBackToZeroPoint(); break;
    case DiceState::Back: break;
  }
  // The end of the party's turn clears every party die, those on slots included.
  BattleManager* bm = Battle();
  // The turn state can last several frames; the pending check keeps the die from being destroyed
  // again in each.
  if (InBattle() && bm && bm->turnState == enum_TurnState::friendEnd && !gameObject().isDestroyPending())
    scene().Destroy(gameObject());
}

void DiceController::IdleRote() {
  if (diceRigidbody) diceRigidbody->useGravity = false;
  // As a trigger it does not knock against other dice while it waits.
  if (collider_) collider_->SetTrigger(true);
  IdleTurn(transform(), eng::Time::deltaTime());
  // Holds the die on its grid place at depth 0, except while a drag moves it.
  if (!isMove) transform().SetPosition({StartPos.x, StartPos.y, 0});
}

void DiceController::OnPointerDown() {
  PickUp();
  IsOnDrag = true;
}

void DiceController::OnPointerDrag() {
  if (!InBattle() || !IsOnDrag) return;
  // A die in flight or about to be read cannot be dragged.
  if (state != DiceState::Idle && state != DiceState::Back) return;
  isMove = true;
  const eng::Vec2 pointer = eng::Input::pointerWorld();
  transform().SetPosition({pointer.x, pointer.y, transform().position().z});
}

void DiceController::OnPointerUp() {
  // Cleared in every state, or an idle die would no longer be held to its place.
  isMove = false;
  if (state == DiceState::Idle) {
    if (!InBattle()) return;
    eject(FlickVelocity());
    if (BattleManager* bm = Battle()) {
      // A flicked die changes lists just as it leaves the grid, matched by object identity, so it
      // is not counted as still waiting.
      std::erase_if(bm->list_unusedDice, [this](const auto& r) { return r.get() == &gameObject(); });
      bm->list_ReadyDice.emplace_back(gameObject());
    }
    return;
  }
  if (state != DiceState::Back) return;
  DropAt(eng::Input::pointerWorld());
}

bool DiceController::DropAt(eng::Vec2 point) {
  // The old slot is freed before the search, so a die let go over the slot it came from can be
  // taken by it again.
  if (OrderCost) {
    if (auto* slot = OrderCost->GetComponent<Cost>()) slot->ChencelDice();
    OrderCost = {};
  }
  for (eng::GameObject* obj : scene().FindGameObjectsWithTag("Tag_cost")) {
    auto* slot = obj->GetComponent<Cost>();
    if (!slot || !slot->enabled || !obj->activeInHierarchy()) continue;
    const eng::Vec2 at = obj->transform().position().xy();
    // CheckDice takes the die when it agrees, so the distance must be tested first. Slots stand
    // 0.6 apart and the reach is 0.43: a point midway is 0.3 from both, and the first in the list
    // that accepts wins, not the nearest.
    if (eng::Vec2::Distance(point, at) >= kSlotReach || !slot->CheckDice(upFace)) continue;
    OrderCost = eng::Ref<eng::GameObject>(obj);
    slot->Dice = eng::Ref<eng::GameObject>(&gameObject());
    transform().SetPosition({at.x, at.y, transform().position().z});
    return true;
  }
  OrderCost = {};
  TweenToRow();
  return false;
}

void DiceController::PickUp() {
  // A die caught on its walk to the row is the player's now: the walk must not pull it away.
  scene().System<eng::TweenSystem>().KillAll(gameObject());
  // Gives up its row place, so another die can have it.
  if (BattleManager* bm = Battle()) bm->FreeDicePos(gameObject());
}

void DiceController::TweenToRow() {
  // Without a battle manager the walk leads to the origin.
  const eng::Vec2 back = DiceBack();
  auto& tweens = scene().System<eng::TweenSystem>();
  tweens.Move(gameObject(), {back.x, back.y, 0}, kBackSeconds);
  // Turns to the face already read, so the picture on show agrees with the colour DropAt offers to
  // a slot.
  tweens.Rotate(gameObject(), FaceUpEuler(upFaceIndex), kBackSeconds);
}

void DiceController::eject() {
  // The x speed is positive, so the die heads right; y may go either way.
  const eng::Vec3 v{static_cast<float>(eng::Random::Range(50, 75)), static_cast<float>(eng::Random::Range(-75, 75)), 2.0f};
  if (!diceRigidbody || !collider_) return;
  // A die rolled again lies face up, showing what it came up with: taken up, it turns in the
  // hand, or it would come up with that face again more often than with the others.
  if (state != DiceState::Idle) transform().SetRotation(AnyPose());
  ThrowDie(*diceRigidbody, *collider_, v, RandomSpin(40, 59));
  state = DiceState::Rolling;
  // A fresh settle for each throw, so nothing measured in the last roll makes this one look
  // finished early.
  settle_ = NewSettle();
  if (audio_) audio_->Play();
}

void DiceController::eject(eng::Vec2 v2) {
  if (!diceRigidbody || !collider_) return;
  // Only the direction and speed come from the hand; lift and spin match the button's roll. No
  // turn is needed first, as OnPointerUp flicks idle dice only.
  ThrowDie(*diceRigidbody, *collider_, {v2.x, v2.y, 2.0f}, RandomSpin(40, 59));
  state = DiceState::Rolling;
  settle_ = NewSettle();
  if (audio_) audio_->Play();
}

const std::vector<DiceColor>& DiceController::getDiceFaces() const { return list_diceFaces ? *list_diceFaces : kNoFaces; }

void DiceController::setDiceFaces(std::shared_ptr<std::vector<DiceColor>> newDiceFaces) { list_diceFaces = std::move(newDiceFaces); }

void DiceController::updateDiceFaces() {
  if (list_diceFaces) ShowFacePictures(*list_diceFaces, list_planSpriteRender, list_planPic);
}

void DiceController::updateUpFace() { ReadUpFace(checkPoints, list_diceFaces.get(), upFace, upFaceIndex); }

void DiceController::updateState() {
  if (!diceRigidbody || !SettleDie(settle_, *diceRigidbody, collider_.get(), eng::Time::deltaTime())) return;
  // Update has already chosen its case for this frame, so the face is read in the next one.
  state = DiceState::Stop;
  // Still from the frame it may be read: a die rolling on could knock it onto another face before
  // the next frame reads it.
  if (collider_) RestDie(*diceRigidbody, *collider_);
}

void DiceController::dicesBackToZeroPoint() {
  // Must come before TweenToRow, which turns the die to upFaceIndex; read later, the face would be
  // the one from the roll before.
  updateUpFace();
  if (diceRigidbody && collider_) {
    diceRigidbody->SetVelocity({});
    diceRigidbody->SetAngularVelocity({});
  }
  TweenToRow();
  state = DiceState::Back;
  if (diceRigidbody && collider_) RestDie(*diceRigidbody, *collider_);
}

eng::Vec2 DiceController::DiceBack() {
  BattleManager* bm = Battle();
  return bm ? bm->UnuseDicePos(gameObject()) : eng::Vec2{};
}

void DiceController::BattleEnd() {
  if (!InBattle()) return;
  if (BattleManager* bm = Battle()) bm->OnBattleWin.Unsubscribe(static_cast<const eng::Tracked*>(this));
  // Keeps a second call from scheduling another destroy.
  if (hasDestory) return;
  hasDestory = true;
  scene().Destroy(gameObject(), kBattleEndDelay);
}

}  // namespace battle
