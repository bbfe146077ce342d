#pragma once
// The scene's rigid-body world (Bullet), stepped after tweens:
//
//   auto& physics = scene.System<eng::PhysicsWorld>();
//   physics.SetLayersCollide("rollingDice", "dice", false);
//
// Bodies: every BoxCollider in the scene is a body: dynamic with a Rigidbody on its object,
// kinematic with a kinematic one, static without. Bodies are built, rebuilt (size, centre,
// trigger, layer, mass, kind) and placed before each step, so changes made during a frame take
// effect before the next step. Objects inactive in the hierarchy, and disabled colliders, are
// out of the world until they come back. One collider per Rigidbody; a collider on a child of a
// moving body is a body of its own that follows the child's transform, so make it a trigger or
// put it on a layer that does not meet its parent's.
//
// Transforms: before stepping, an object that code moved since the last sync (its
// Transform::worldVersion, which an ancestor's move changes too) teleports its body, keeping its
// velocity; after stepping, dynamic bodies that moved write their pose into their Transform.
//
// Time: fixed steps of kStep seconds on the scaled frame time, from an accumulator that keeps at
// most kMaxBacklogSteps steps of real time (times the time scale), so a long frame does not run
// the simulation into the ground. Each scene builds a fresh world; the same inputs then give
// bitwise the same motion.
//
// Axes: the camera looks along +z; gravity pulls along +z, away from the viewer, onto the table.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/CollisionLayers.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace eng {

class BoxCollider;
class PhysicsTable;
class Rigidbody;

struct PhysicsMaterial {
  float friction = 0.6f;
  float restitution = 0.4f;
};

class PhysicsWorld : public SceneSystem, public Tracked {
 public:
  static constexpr int kOrder = 60;
  static constexpr float kStep = 1.0f / 120.0f;
  static constexpr int kMaxBacklogSteps = 12;  // 0.1 s: a long frame runs at most this many
  // Flicks and throws: the planar speed code may give a body. The walls of a PhysicsTable stop a
  // die at this speed, and held at six times it (see bench/physics_throws.cpp).
  static constexpr float kMaxThrowSpeed = 150.0f;
  // Length of a body's angular velocity, radians per second. Above the fastest spin thrown
  // (70 per axis, 121 in all), below Bullet's own limit of a quarter turn per step (188).
  static constexpr float kMaxAngularSpeed = 125.0f;
  static constexpr Vec3 kDefaultGravity{0, 0, 9.81f};
  // A body whose speeds stay under these for kRestSeconds goes to sleep, and Bullet zeroes its
  // velocities. Bullet's own thresholds (0.8, 1.0) froze about one die in 500 while it was still
  // rolling slowly over an edge; at these a resting die still sleeps 0.3 s after it lands flat.
  static constexpr float kSleepLinear = 0.05f;
  static constexpr float kSleepAngular = 0.05f;
  static constexpr float kRestSeconds = 0.3f;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  int order() const override { return kOrder; }
  void Step(float deltaTime, float unscaledDeltaTime) override;

  void SetGravity(Vec3 g);
  Vec3 gravity() const { return gravity_; }

  // All pairs of layers collide until a pair is switched off.
  void SetLayersCollide(std::string_view a, std::string_view b, bool collide);
  bool LayersCollide(std::string_view a, std::string_view b);
  CollisionLayers& layers() { return layers_; }

  // Fixed boxes that belong to no object (table, walls): no pointer presses reach them.
  uint32_t AddStaticBox(Vec3 centre, Vec3 halfExtents, PhysicsMaterial material, std::string_view layer = "Default");
  void RemoveStaticBox(uint32_t id);

  // The table the scene's dice roll in (PhysicsTable::In), or null: kept here so that dice asking
  // for it every frame do not search the scene.
  const PhysicsTable* table() const { return table_; }
  void SetTable(const PhysicsTable* table) { table_ = table; }

  // Colliders in the world right now (statics from AddStaticBox not counted).
  int bodiesInWorld() const;
  unsigned long long steps() const { return steps_; }
  btDiscreteDynamicsWorld& bullet() { return *world_; }  // for diagnostics

  // Called by the components themselves.
  void Attach(BoxCollider& c);
  void Detach(BoxCollider& c);
  void Attach(Rigidbody& rb);
  void Detach(Rigidbody& rb);

  // Static colliders (a BoxCollider without a Rigidbody).
  static constexpr PhysicsMaterial kColliderMaterial{0.6f, 0.4f};

 private:
  struct Body;
  struct Fixed;
  void SyncIn();
  void SyncOut();
  void Configure(Body& b);
  void Place(Body& b, bool wasInWorld);
  void AddToWorld(Body& b);
  void RemoveFromWorld(Body& b);
  void WakeAround(const btRigidBody& body);  // bodies near it, for when a static one moves or goes
  // A trigger without gravity and at a standstill (a die waiting to be thrown) has nothing to
  // simulate and no contact to answer: it sleeps, even while code moves it, so Bullet runs no
  // collision tests for it against what it overlaps.
  static bool Floats(const Body& b);
  void Doze(Body& b, bool placed);
  void ClampSpins();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<Body>> bodies_;  // in attach order: Bullet sees the same order every run
  std::vector<std::unique_ptr<Fixed>> fixed_;
  CollisionLayers layers_;
  Vec3 gravity_ = kDefaultGravity;
  double accumulator_ = 0;
  unsigned long long steps_ = 0;
  uint32_t nextFixedId_ = 1;
  const PhysicsTable* table_ = nullptr;
};

}  // namespace eng
