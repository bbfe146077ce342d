#pragma once
// Makes the object's BoxCollider a moving body of the scene's PhysicsWorld. Without a Rigidbody a
// collider is static; a Rigidbody without a BoxCollider has no body (its velocities are kept
// for when a collider arrives).
//
// The fields below may be changed at any time; the world applies them before its next step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace eng {

class Rigidbody : public Component {
 public:
  float mass = 1;                 // > 0
  bool useGravity = true;         // off: the body floats where it is put
  bool isKinematic = false;       // moved only by code through its transform; pushes others
  // Tuned for dice of edge 0.8: a throw tumbles for a moment and rests within a few seconds.
  float linearDamping = 0.5f;     // fraction of speed lost per second, 0..1
  float angularDamping = 0.5f;
  float friction = 0.6f;          // Bullet multiplies the two bodies' values
  // Lively where two dice meet (0.64), so they knock each other apart rather than coming to
  // rest propped on each other; the table's surface takes it back to 0.12 under a die.
  float restitution = 0.8f;

  // World units per second. Planar speed (x, y) above PhysicsWorld::kMaxThrowSpeed, and |z|
  // above it, are clamped: the walls are built to hold that speed.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  // Radians per second; its length is clamped to PhysicsWorld::kMaxAngularSpeed.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);

  // True once the body came to rest and Bullet put it to sleep (its velocities are then zero).
  bool IsSleeping() const;
  void WakeUp();

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  btRigidBody* body_ = nullptr;  // owned by the world; null until the world builds it
  Vec3 velocity_{};              // what code set before the body existed
  Vec3 angularVelocity_{};
};

}  // namespace eng
