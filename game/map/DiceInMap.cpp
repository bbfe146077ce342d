/*
 * Turns the player's flick into the token's choice of road. While Idle the die turns at StartPos
 * or follows the pointer; a release calls eject, which starts the roll and has the token lock the
 * dice. updateState waits for rest, and the following Update reads the up face, passes it to
 * DoMove and parks the die in Back. The token is looked up by tag at each use, and without one the
 * roll still runs but moves nobody.
 */
#include "game/map/DiceInMap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/dice/DieFaces.h"
#include "game/dice/DieTemplate.h"
#include "game/dice/DieThrow.h"
#include "game/dice/FaceSummaryLabel.h"
#include "game/flow/GameManager.h"
#include "game/map/CharacterInMap.h"
#include "game/map/RoadHint.h"

namespace {

CharacterInMap* Token(const eng::Scene& scene) {
  eng::GameObject* obj = scene.FindWithTag("Tag_chaInMap");
  return obj ? obj->GetComponent<CharacterInMap>() : nullptr;
}

eng::Vec2 PlanarPosition(const eng::Transform& t) { return t.position().xy(); }

}  // namespace

void DiceInMap::Awake() {
  if (eng::GameObject* managers = scene().FindWithTag("Tag_gameManager"))
    gameManager = managers->GetComponent<GameManager>();
  DieParts parts = FindDieParts(gameObject());
  checkPoints = parts.checkPoints;
  list_planSpriteRender = parts.faces;
  diceRigidbody = parts.body;
  collider_ = parts.collider;
  audio_ = parts.audio;
}

void DiceInMap::Start() {
  state = DiceState::Idle;
  transform().SetRotation(AnyPose());  // laid out turned any way
  // The token assigns list_diceFaces only after creating the die, so the faces are shown here and
  // not in Awake.
  updateDiceFaces();
  if (diceDes && list_diceFaces) diceDes->Show(*list_diceFaces, gameManager ? gameManager->lang : Lang::en);
  StartPos = PlanarPosition(transform());
}

void DiceInMap::Update() {
  switch (state) {
    case DiceState::Idle:
      IdleRote();
      break;
    case DiceState::Rolling:
      updateState();
      break;
    case DiceState::Stop: {
      // A frame after settling, so the rest pose has been written back from the physics world.
      updateUpFace();
      if (CharacterInMap* token = Token(scene())) token->DoMove(upFace);
      // Leaving Stop at once keeps DoMove to one call per throw.
      state = DiceState::Back;
      break;
    }
    case DiceState::Back:
      break;
  }
}

void DiceInMap::IdleRote() {
  eng::Vec3 p = transform().position();
  transform().SetPosition({p.x, p.y, 0});
  // Repeated each idle frame: a waiting die must not fall, and as a trigger it does not push the
  // other dice while dragged.
  if (diceRigidbody) diceRigidbody->useGravity = false;
  if (collider_) collider_->SetTrigger(true);
  IdleTurn(transform(), eng::Time::deltaTime());
  // Undoes any drift; during a drag the position from OnPointerDrag stands instead.
  if (!IsOnDrag) transform().SetPosition({StartPos.x, StartPos.y, 0});
}

void DiceInMap::OnPointerDown() {
  if (!canRote) return;
  IsOnDrag = true;
}

void DiceInMap::OnPointerDrag() {
  if (!canRote || !IsOnDrag) return;
  if (state != DiceState::Idle && state != DiceState::Back) return;
  eng::Vec2 pointer = eng::Input::pointerWorld();
  transform().SetPosition({pointer.x, pointer.y, transform().position().z});
}

void DiceInMap::OnPointerUp() {
  // The drag flag is not asked, so a click without movement throws the die as well.
  if (state == DiceState::Idle && canRote) eject(FlickVelocity());
  IsOnDrag = false;
}

void DiceInMap::OnPointerEnter() {
  if (!canRote || state != DiceState::Idle || !list_diceFaces) return;
  if (CharacterInMap* token = Token(scene()); token && token->nowNode) LightRoadsFor(*token->nowNode, *list_diceFaces);
}

void DiceInMap::OnPointerExit() {
  // Does not test canRote or state, so lit roads go dark even if the die was locked while hovered.
  // It works on nowNode's roads and so must run before the token arrives elsewhere; eject calls it
  // before the roll.
  if (CharacterInMap* token = Token(scene()); token && token->nowNode) UnlightRoads(*token->nowNode);
}

void DiceInMap::eject(eng::Vec2 v2) {
  if (!diceRigidbody || !collider_) return;
  OnPointerExit();  // thrown: the hint has done its work
  state = DiceState::Rolling;
  // The body holds planar speed to what the table's walls stop, however hard the flick.
  const float z = static_cast<float>(eng::Random::Range(2, 4));
  const eng::Vec3 spin = RandomSpin(-kSpin, kSpin - 1);
  ThrowDie(*diceRigidbody, *collider_, {v2.x, v2.y, z}, spin);
  // Starts the settling test afresh, so nothing measured earlier counts towards this throw.
  settle_ = {};
  if (CharacterInMap* token = Token(scene())) token->RoteDice();
  if (audio_) audio_->Play();
}

void DiceInMap::updateDiceFaces() {
  if (list_diceFaces) ShowFacePictures(*list_diceFaces, list_planSpriteRender, list_planPic);
}

void DiceInMap::updateUpFace() { ReadUpFace(checkPoints, list_diceFaces.get(), upFace, upFaceIndex); }

void DiceInMap::updateState() {
  if (diceRigidbody && SettleDie(settle_, *diceRigidbody, collider_.get(), eng::Time::deltaTime())) state = DiceState::Stop;
}
