#pragma once
// The physical die that every user of dice instantiates: a lit cube with six face pictures, six
// face markers (`checkPoints`) in face order, a box collider that switches between solid and
// trigger, a rigid body and an audio source with the roll sound.
//
// Face k (1..6) carries marker k and renderer k; its marker sits at local -z, -x, +y, -y, +x, +z
// for k = 1..6, so opposite faces sum to 7 and FaceUpEuler's rows show each face to the camera.
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsTable.h"

namespace eng {
class AudioSource;
class BoxCollider;
class DieMesh;
class Rigidbody;
class SpriteRenderer;
}  // namespace eng

constexpr float kDieSize = 0.8f;

// The box the game's dice roll in. Its lid stands two die edges above the surface: knocked dice
// that could fly high spent a second falling back before they could lie, and the view looks
// straight down, so a low lid changes nothing a player sees of a throw but that.
inline eng::PhysicsTableLayout DiceTableLayout() {
  eng::PhysicsTableLayout l;
  l.dieSize = kDieSize;
  l.lidZ = -1.2f;
  return l;
}

// Builds a die under `root`. The die starts as a trigger with gravity off, as a resting die is.
void BuildDie(eng::GameObject& root);
inline const eng::Template kDieTemplate = BuildDie;

// The parts of a die made by BuildDie, found on its object.
struct DieParts {
  std::array<eng::Ref<eng::GameObject>, 6> checkPoints;
  std::array<eng::Ref<eng::SpriteRenderer>, 6> faces;
  eng::Ref<eng::Rigidbody> body;
  eng::Ref<eng::BoxCollider> collider;
  eng::Ref<eng::AudioSource> audio;
  eng::Ref<eng::DieMesh> mesh;
};
DieParts FindDieParts(eng::GameObject& die);

// Local outward direction of face k (0-based).
eng::Vec3 FaceNormal(int k);
