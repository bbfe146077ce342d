#include "game/events/FlickDie.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DieMesh.h"
#include "game/dice/DieFaces.h"
#include "game/dice/DieTemplate.h"
#include "game/dice/DieThrow.h"

namespace node {

namespace {
constexpr eng::Color kLockedTint{0.45f, 0.45f, 0.45f, 1};
}

void FlickDie::Awake() {
  DieParts parts = FindDieParts(gameObject());
  checkPoints_ = parts.checkPoints;
  faces_ = parts.faces;
  body_ = parts.body;
  collider_ = parts.collider;
  audio_ = parts.audio;
  mesh_ = parts.mesh;
}

void FlickDie::Start() {
  state = DiceState::Idle;
  transform().SetRotation(AnyPose());  // laid out turned any way
  updateDiceFaces();
  StartPos = transform().position().xy();
}

void FlickDie::Update() {
  switch (state) {
    case DiceState::Idle: {
      const eng::Vec3 p = transform().position();
      transform().SetPosition({p.x, p.y, 0});
      if (body_) body_->useGravity = false;
      if (collider_) collider_->SetTrigger(true);
      IdleTurn(transform(), eng::Time::deltaTime());
      if (returnsToStart() && !IsOnDrag) transform().SetPosition({StartPos.x, StartPos.y, 0});
      // A die that may no longer be thrown is shown dimmed.
      if (mesh_) mesh_->tint = canRote ? eng::Color::White() : kLockedTint;
      break;
    }
    case DiceState::Rolling:
      if (body_ && SettleDie(settle_, *body_, collider_.get(), eng::Time::deltaTime())) state = DiceState::Stop;
      break;
    case DiceState::Stop:
      // Struck by another die in the frame since it settled: it rolls on until it settles again.
      if (body_ && DieTilt(transform().rotation()) > DieSettle::kFlatDegrees) {
        state = DiceState::Rolling;
        break;
      }
      // A frame after settling, so the rest pose has been written back from the physics world.
      updateUpFace();
      // It stays where it lies: a later die passes through it rather than knocking it over.
      if (body_ && collider_) RestDie(*body_, *collider_);
      state = DiceState::Back;
      OnSettled();
      break;
    case DiceState::Back:
      break;
  }
}

void FlickDie::OnPointerDown() {
  if (!canRote) return;
  IsOnDrag = true;
}

void FlickDie::OnPointerDrag() {
  if (!canRote || !IsOnDrag) return;
  if (state != DiceState::Idle && state != DiceState::Back) return;
  const eng::Vec2 pointer = eng::Input::pointerWorld();
  transform().SetPosition({pointer.x, pointer.y, transform().position().z});
}

void FlickDie::OnPointerUp() {
  // canRote is tested again because the die may have been locked while it was held.
  if (state == DiceState::Idle && canRote && IsOnDrag) eject(FlickVelocity());
}

// Without a body or collider nothing is thrown, the state stays as it was and OnThrown is not
// called.
void FlickDie::eject(eng::Vec2 v2) {
  if (!body_ || !collider_) return;
  state = DiceState::Rolling;
  // Settling progress from an earlier throw must not count for this one.
  settle_ = {};
  const float z = static_cast<float>(eng::Random::Range(2, 4));
  ThrowDie(*body_, *collider_, {v2.x, v2.y, z}, RandomSpin(-kSpin, kSpin - 1));
  if (audio_) audio_->Play();
  OnThrown();
}

void FlickDie::updateDiceFaces() {
  if (list_diceFaces) ShowFacePictures(*list_diceFaces, faces_, list_planPic);
}

// Markers count from 0 and faces from 1: marker 2 gives upFaceIndex 3 and the colour of element 2.
// If the list is missing or too short, upFace keeps its old value.
void FlickDie::updateUpFace() {
  const int index = UpFaceMarker(checkPoints_);
  upFaceIndex = index + 1;
  if (list_diceFaces && index < static_cast<int>(list_diceFaces->size())) upFace = (*list_diceFaces)[index];
}

}  // namespace node
