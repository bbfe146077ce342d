/*
 * Switches a die between its rolling and resting states and supplies the random poses and spins
 * for throws. ThrowDie and RestDie set opposite gravity and trigger states, while IsSettled only
 * reads the velocities in between. RestDie leaves the collision layer as it is.
 */
#include "game/dice/DieThrow.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

void ThrowDie(eng::Rigidbody& body, eng::BoxCollider& collider, eng::Vec3 velocity, eng::Vec3 angularVelocity,
              bool switchLayer) {
  // Without the switch, gravity, trigger and layer stay as the caller left them; only the
  // velocities change.
  if (switchLayer) {
    body.useGravity = true;
    collider.SetTrigger(false);
    collider.SetLayer("rollingDice");
  }
  body.SetVelocity(velocity);
  body.SetAngularVelocity(angularVelocity);
}

bool IsSettled(const eng::Rigidbody& body, float maxSpeed, float maxSpin) {
  return body.velocity().Length() < maxSpeed && body.angularVelocity().Length() < maxSpin;
}

void RestDie(eng::Rigidbody& body, eng::BoxCollider& collider) {
  body.SetVelocity({});
  body.SetAngularVelocity({});
  body.useGravity = false;
  collider.SetTrigger(true);
}

eng::Vec2 FlickVelocity() { return eng::Input::pointerVelocity() * kFlickPerSecond; }

void IdleTurn(eng::Transform& transform, float deltaTime) { transform.Rotate({1, 1, 0}, 45.0f * deltaTime); }

eng::Quat AnyPose() {
  // Uniform over the rotations (Shoemake's method).
  const float u1 = eng::Random::Range(0.0f, 1.0f), u2 = eng::Random::Range(0.0f, 2 * eng::kPi),
              u3 = eng::Random::Range(0.0f, 2 * eng::kPi);
  // The squares of a and b sum to 1, so the quaternion has unit length without normalising: u1 =
  // 0.25 gives 0.75 + 0.25.
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  eng::Quat q;
  q.w = b * std::cos(u3);
  q.x = a * std::sin(u2);
  q.y = a * std::cos(u2);
  q.z = b * std::sin(u3);
  return q;
}

eng::Vec3 RandomSpin(int lo, int hi) {
  // The integer range leaves out its upper end, so hi + 1 lets hi itself be drawn.
  return {static_cast<float>(eng::Random::Range(lo, hi + 1)), static_cast<float>(eng::Random::Range(lo, hi + 1)),
          static_cast<float>(eng::Random::Range(lo, hi + 1))};
}
