/*
 * Clamps and stores velocities for a physics component, passing them on to its Bullet body once
 * one exists. Getters prefer the live body and otherwise return the stored value. Awake and
 * OnDestroy attach to and detach from the scene's PhysicsWorld.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

Vec3 ClampThrow(Vec3 v) {
  const float cap = PhysicsWorld::kMaxThrowSpeed;
  float planar = std::sqrt(v.x * v.x + v.y * v.y);
  // One factor for x and y keeps the throw's direction: (180, 240, -200) has planar speed 300 and
  // becomes (90, 120, -150).
  if (planar > cap) {
    v.x *= cap / planar;
    v.y *= cap / planar;
  }
  v.z = std::fmax(-cap, std::fmin(cap, v.z));
  return v;
}

Vec3 ClampSpin(Vec3 w) {
  float l = w.Length();
  return l > PhysicsWorld::kMaxAngularSpeed ? w * (PhysicsWorld::kMaxAngularSpeed / l) : w;
}

}  // namespace

void Rigidbody::Awake() { scene().System<PhysicsWorld>().Attach(*this); }

void Rigidbody::OnDestroy() {
  if (auto* w = scene().FindSystem<PhysicsWorld>()) w->Detach(*this);
}

Vec3 Rigidbody::velocity() const {
  if (!body_) return velocity_;
  const btVector3& v = body_->getLinearVelocity();
  return {v.x(), v.y(), v.z()};
}

void Rigidbody::SetVelocity(Vec3 v) {
  velocity_ = ClampThrow(v);
  if (!body_) return;
  body_->setLinearVelocity(btVector3(velocity_.x, velocity_.y, velocity_.z));
  // Bullet does not move a sleeping body, so without this the new velocity would have no effect
  // until something else woke it.
  body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  if (!body_) return angularVelocity_;
  const btVector3& w = body_->getAngularVelocity();
  return {w.x(), w.y(), w.z()};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  angularVelocity_ = ClampSpin(w);
  if (!body_) return;
  body_->setAngularVelocity(btVector3(angularVelocity_.x, angularVelocity_.y, angularVelocity_.z));
  body_->activate(true);
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (body_) body_->activate(true);
}

}  // namespace eng
