/*
 * Switches a die between flying and resting, and supplies the velocities and turning used around
 * that. RestDie leaves the layer alone, so a die thrown onto "rollingDice" stays there until its
 * caller moves it.
 */
#include "game/dice/DieThrow.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

void ThrowDie(eng::Rigidbody& body, eng::BoxCollider& collider, eng::Vec3 velocity, eng::Vec3 angularVelocity,
              bool switchLayer) {
  // False skips gravity and the solid collider too, not just the layer.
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

eng::Vec3 RandomSpin(int lo, int hi) {
  // Range excludes its upper bound, hence hi + 1: RandomSpin(-2, 2) draws from Range(-2, 3).
  return {static_cast<float>(eng::Random::Range(lo, hi + 1)), static_cast<float>(eng::Random::Range(lo, hi + 1)),
          static_cast<float>(eng::Random::Range(lo, hi + 1))};
}
