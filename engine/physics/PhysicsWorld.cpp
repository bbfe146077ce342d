#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Thinner boxes than this (flat pointer targets) would turn Bullet's box inside out.
constexpr float kMinHalfExtent = 0.005f;
constexpr float kMaxMargin = 0.04f;  // Bullet's default; it sits inside the box

btTransform WorldPose(const Transform& t, Vec3 offset) {
  Quat r = t.rotation();
  return btTransform(ToBt(r), ToBt(t.position() + r.Rotate(offset)));
}

struct Waker : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!o->isStaticOrKinematicObject()) o->activate(true);
    return true;
  }
};

}  // namespace

struct PhysicsWorld::Body {
  enum class Kind : unsigned char { Static, Kinematic, Dynamic };
  // Everything the Bullet body is built from; a change rebuilds it out of the world.
  struct Setup {
    Kind kind = Kind::Static;
    Vec3 half{}, offset{};  // scaled half size and centre
    bool trigger = false;
    int layer = 0;
    uint32_t mask = 0;
    float mass = 0, linearDamping = 0, angularDamping = 0, friction = 0, restitution = 0;
    bool operator==(const Setup&) const = default;
  };

  Ref<BoxCollider> collider;
  Ref<Rigidbody> rigidbody;
  std::unique_ptr<btBoxShape> shape;
  std::unique_ptr<btRigidBody> body;
  Setup setup;
  bool configured = false;
  bool inWorld = false;
  bool useGravity = true;
  unsigned colliderVersion = 0;
  int layer = 0;
  unsigned poseKey = 0;  // the transform's world version the body was last placed at
  Vec3 half{}, offset{};
  btTransform lastPose = btTransform::getIdentity();  // what the transform was last synced to
};

struct PhysicsWorld::Fixed {
  uint32_t id;
  std::unique_ptr<btBoxShape> shape;
  std::unique_ptr<btRigidBody> body;
};

PhysicsWorld::PhysicsWorld(Scene& scene) {
  // Bullet's rest timer is a global; every world uses the same value, so runs stay reproducible.
  gDeactivationTime = kRestSeconds;
  btDefaultCollisionConstructionInfo info;
  // A table of dice needs few manifolds; the pools grow from the heap if a scene needs more.
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  // Static boxes only move when code moves them, and then we update their bounds ourselves.
  world_->setForceUpdateAllAabbs(false);
  // Colliders made before the world existed.
  for (BoxCollider* c : scene.FindComponents<BoxCollider>()) Attach(*c);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& b : bodies_) {
    RemoveFromWorld(*b);
    if (Rigidbody* rb = b->rigidbody.get()) rb->body_ = nullptr;
  }
  for (auto& f : fixed_) world_->removeRigidBody(f->body.get());
  bodies_.clear();
  fixed_.clear();
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

void PhysicsWorld::Step(float deltaTime, float unscaledDeltaTime) {
  // The backlog is real time: a faster game keeps as many more steps, so at 4x a long frame
  // still runs all of its game time rather than slowing the dice against everything else.
  double scale = unscaledDeltaTime > 0 ? std::max(1.0, static_cast<double>(deltaTime) / unscaledDeltaTime) : 1.0;
  accumulator_ = std::min(accumulator_ + static_cast<double>(deltaTime), double{kStep} * kMaxBacklogSteps * scale);
  SyncIn();
  bool stepped = false;
  // The tolerance keeps a 1/60 s frame at exactly two steps despite float rounding.
  while (accumulator_ + 1e-7 >= kStep) {
    world_->stepSimulation(kStep, 0, kStep);
    accumulator_ -= kStep;
    ++steps_;
    ClampSpins();
    stepped = true;
  }
  if (stepped) SyncOut();
}

void PhysicsWorld::SetGravity(Vec3 g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  // Bullet only updates awake bodies; sleeping ones must feel the change too.
  for (auto& b : bodies_)
    if (b->body && b->setup.kind == Body::Kind::Dynamic && b->useGravity) {
      b->body->setGravity(ToBt(g));
      b->body->activate(true);
    }
}

void PhysicsWorld::SetLayersCollide(std::string_view a, std::string_view b, bool collide) {
  layers_.SetCollide(layers_.Index(a), layers_.Index(b), collide);
}

bool PhysicsWorld::LayersCollide(std::string_view a, std::string_view b) {
  return layers_.Collide(layers_.Index(a), layers_.Index(b));
}

uint32_t PhysicsWorld::AddStaticBox(Vec3 centre, Vec3 halfExtents, PhysicsMaterial material, std::string_view layer) {
  auto f = std::make_unique<Fixed>();
  f->id = nextFixedId_++;
  f->shape = std::make_unique<btBoxShape>(ToBt(halfExtents));
  f->body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, f->shape.get()));
  f->body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  f->body->setFriction(material.friction);
  f->body->setRestitution(material.restitution);
  int l = layers_.Index(layer);
  world_->addRigidBody(f->body.get(), static_cast<int>(layers_.Group(l)), static_cast<int>(layers_.Mask(l)));
  fixed_.push_back(std::move(f));
  return fixed_.back()->id;
}

void PhysicsWorld::RemoveStaticBox(uint32_t id) {
  auto it = std::find_if(fixed_.begin(), fixed_.end(), [&](auto& f) { return f->id == id; });
  if (it == fixed_.end()) return;
  WakeAround(*(*it)->body);  // what rested on it falls
  world_->removeRigidBody((*it)->body.get());
  fixed_.erase(it);
}

int PhysicsWorld::bodiesInWorld() const {
  return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(), [](auto& b) { return b->inWorld; }));
}

void PhysicsWorld::Attach(BoxCollider& c) {
  for (auto& b : bodies_)
    if (b->collider.get() == &c) return;
  auto b = std::make_unique<Body>();
  b->collider = Ref<BoxCollider>(c);
  if (Rigidbody* rb = c.GetComponent<Rigidbody>()) {
    bool taken = std::any_of(bodies_.begin(), bodies_.end(), [&](auto& o) { return o->rigidbody.get() == rb; });
    assert(!taken && "one BoxCollider per Rigidbody");
    if (!taken) b->rigidbody = Ref<Rigidbody>(rb);
  }
  bodies_.push_back(std::move(b));
}

void PhysicsWorld::Detach(BoxCollider& c) {
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& b) { return b->collider.get() == &c; });
  if (it == bodies_.end()) return;
  Body& b = **it;
  RemoveFromWorld(b);
  if (Rigidbody* rb = b.rigidbody.get(); rb && rb->body_ == b.body.get()) {
    // Keep what the body was doing, for a collider added later.
    rb->velocity_ = rb->velocity();
    rb->angularVelocity_ = rb->angularVelocity();
    rb->body_ = nullptr;
  }
  bodies_.erase(it);
}

void PhysicsWorld::Attach(Rigidbody& rb) {
  for (auto& b : bodies_) {
    BoxCollider* c = b->collider.get();
    if (!c || &c->gameObject() != &rb.gameObject()) continue;
    if (!b->rigidbody) b->rigidbody = Ref<Rigidbody>(rb);
    assert(b->rigidbody.get() == &rb && "one Rigidbody per object");
    return;
  }
}

void PhysicsWorld::Detach(Rigidbody& rb) {
  for (auto& b : bodies_) {
    if (b->rigidbody.get() != &rb) continue;
    if (rb.body_ == b->body.get()) {
      rb.velocity_ = rb.velocity();
      rb.angularVelocity_ = rb.angularVelocity();
      rb.body_ = nullptr;
    }
    b->rigidbody.reset();
  }
}

void PhysicsWorld::SyncIn() {
  for (auto& bp : bodies_) {
    Body& b = *bp;
    BoxCollider* c = b.collider.get();
    assert(c && "colliders leave the world in OnDestroy");
    Rigidbody* rb = b.rigidbody.get();
    const GameObject& obj = c->gameObject();

    unsigned key = obj.transform().worldVersion();
    bool moved = !b.configured || key != b.poseKey;
    if (!b.configured || c->version() != b.colliderVersion) {
      b.colliderVersion = c->version();
      b.layer = layers_.Index(c->layer());
      moved = true;  // size or centre may have changed
    }
    if (moved) {
      Vec3 s = obj.transform().lossyScale();
      Vec3 as{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
      Vec3 h = c->size().Scaled(as) * 0.5f;
      b.half = {std::max(h.x, kMinHalfExtent), std::max(h.y, kMinHalfExtent), std::max(h.z, kMinHalfExtent)};
      b.offset = c->center().Scaled(s);
    }

    Body::Setup want;
    want.kind = !rb ? Body::Kind::Static : rb->isKinematic ? Body::Kind::Kinematic : Body::Kind::Dynamic;
    want.half = b.half;
    want.offset = b.offset;
    want.trigger = c->isTrigger();
    want.layer = b.layer;
    want.mask = layers_.Mask(b.layer);
    if (rb) {
      assert(rb->mass > 0 && "a Rigidbody needs a positive mass");
      want.mass = want.kind == Body::Kind::Dynamic ? std::max(rb->mass, 1e-4f) : 0;
      want.linearDamping = std::clamp(rb->linearDamping, 0.0f, 1.0f);
      want.angularDamping = std::clamp(rb->angularDamping, 0.0f, 1.0f);
      want.friction = rb->friction;
      want.restitution = rb->restitution;
    } else {
      want.friction = kColliderMaterial.friction;
      want.restitution = kColliderMaterial.restitution;
    }

    bool rebuilt = false;
    if (!b.configured || !(want == b.setup)) {
      RemoveFromWorld(b);
      b.setup = want;
      Configure(b);
      rebuilt = true;
    }
    if (rb && rb->body_ != b.body.get()) {
      // A body for this Rigidbody for the first time: what code set so far applies now.
      rb->body_ = b.body.get();
      b.body->setLinearVelocity(ToBt(rb->velocity_));
      b.body->setAngularVelocity(ToBt(rb->angularVelocity_));
    }
    if (rb && want.kind == Body::Kind::Dynamic && rb->useGravity != b.useGravity) {
      b.useGravity = rb->useGravity;
      int flags = b.body->getFlags();
      b.body->setFlags(b.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
      b.body->setGravity(b.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
      b.body->activate(true);
    }

    bool active = c->isActiveAndEnabled();
    if (!active) {
      RemoveFromWorld(b);
      continue;
    }
    const bool placed = moved || rebuilt;
    if (placed) {
      b.poseKey = key;
      Place(b, b.inWorld);
    }
    AddToWorld(b);
    if (Floats(b)) Doze(b, placed);
  }
}

bool PhysicsWorld::Floats(const Body& b) {
  return b.setup.kind == Body::Kind::Dynamic && b.setup.trigger && !b.useGravity &&
         b.body->getLinearVelocity().isZero() && b.body->getAngularVelocity().isZero();
}

void PhysicsWorld::Doze(Body& b, bool placed) {
  if (b.body->getActivationState() != ISLAND_SLEEPING) {
    b.body->forceActivationState(ISLAND_SLEEPING);
    placed = true;
  }
  // Bullet refreshes the bounds of awake bodies only.
  if (placed) world_->updateSingleAabb(b.body.get());
}

void PhysicsWorld::Configure(Body& b) {
  const Body::Setup& s = b.setup;
  auto shape = std::make_unique<btBoxShape>(ToBt(s.half));
  float minHalf = std::min({s.half.x, s.half.y, s.half.z});
  shape->setMargin(std::min(kMaxMargin, minHalf * 0.5f));
  btVector3 inertia(0, 0, 0);
  if (s.mass > 0) shape->calculateLocalInertia(s.mass, inertia);
  if (!b.body) {
    b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(s.mass, nullptr, shape.get(), inertia));
  } else {
    b.body->setCollisionShape(shape.get());
    b.body->setMassProps(s.mass, inertia);
  }
  b.shape = std::move(shape);

  int flags = b.body->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (s.kind == Body::Kind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (s.kind == Body::Kind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.body->setCollisionFlags(flags);
  b.body->setFriction(s.friction);
  b.body->setRestitution(s.restitution);

  if (s.kind == Body::Kind::Dynamic) {
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->setDeactivationTime(0);
    b.body->setDamping(s.linearDamping, s.angularDamping);
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Continuous collision: a body moving more than half its size in one step is swept as a
    // sphere inside it and stopped at the first wall it meets.
    b.body->setCcdMotionThreshold(minHalf * 0.5f);
    b.body->setCcdSweptSphereRadius(minHalf * 0.75f);
    b.useGravity = !b.rigidbody || b.rigidbody->useGravity;
    int f = b.body->getFlags();
    b.body->setFlags(b.useGravity ? f & ~BT_DISABLE_WORLD_GRAVITY : f | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(b.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
  } else {
    b.body->forceActivationState(s.kind == Body::Kind::Kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.body->setCcdMotionThreshold(0);
    b.body->setGravity(btVector3(0, 0, 0));
  }
  b.configured = true;
}

void PhysicsWorld::Place(Body& b, bool wasInWorld) {
  btTransform t = WorldPose(b.collider->transform(), b.setup.offset);
  switch (b.setup.kind) {
    case Body::Kind::Dynamic:
      b.body->setCenterOfMassTransform(t);
      if (!Floats(b)) b.body->activate(true);
      break;
    case Body::Kind::Kinematic:
      // Bullet derives a kinematic body's velocity from its last pose, so a body already in the
      // world moves there during the next step and pushes what is in the way.
      b.body->setWorldTransform(t);
      if (!wasInWorld) b.body->setInterpolationWorldTransform(t);
      break;
    case Body::Kind::Static:
      // Something resting on it or in its new place must notice.
      if (wasInWorld) WakeAround(*b.body);
      b.body->setWorldTransform(t);
      b.body->setInterpolationWorldTransform(t);
      if (wasInWorld) {
        world_->updateSingleAabb(b.body.get());
        WakeAround(*b.body);
      }
      break;
  }
  b.lastPose = t;
}

void PhysicsWorld::AddToWorld(Body& b) {
  if (b.inWorld) return;
  world_->addRigidBody(b.body.get(), static_cast<int>(layers_.Group(b.setup.layer)), static_cast<int>(b.setup.mask));
  b.inWorld = true;
  if (b.setup.kind == Body::Kind::Static) WakeAround(*b.body);
  if (b.setup.kind == Body::Kind::Dynamic) b.body->activate(true);
}

void PhysicsWorld::RemoveFromWorld(Body& b) {
  if (!b.inWorld) return;
  if (b.setup.kind == Body::Kind::Static) WakeAround(*b.body);
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::WakeAround(const btRigidBody& body) {
  btVector3 lo, hi;
  body.getAabb(lo, hi);
  btVector3 pad(0.05f, 0.05f, 0.05f);
  Waker waker;
  broadphase_->aabbTest(lo - pad, hi + pad, waker);
}

void PhysicsWorld::ClampSpins() {
  const float max2 = kMaxAngularSpeed * kMaxAngularSpeed;
  for (auto& b : bodies_) {
    if (!b->inWorld || b->setup.kind != Body::Kind::Dynamic) continue;
    btVector3 w = b->body->getAngularVelocity();
    float l2 = w.length2();
    if (l2 > max2) b->body->setAngularVelocity(w * (kMaxAngularSpeed / std::sqrt(l2)));
  }
}

void PhysicsWorld::SyncOut() {
  for (auto& bp : bodies_) {
    Body& b = *bp;
    if (!b.inWorld || b.setup.kind != Body::Kind::Dynamic) continue;
    const btTransform& t = b.body->getWorldTransform();
    if (t == b.lastPose) continue;
    b.lastPose = t;
    Transform& tr = b.collider->transform();
    Quat r = FromBt(t.getRotation());
    tr.SetRotation(r);
    tr.SetPosition(FromBt(t.getOrigin()) - r.Rotate(b.setup.offset));
    b.poseKey = tr.worldVersion();
  }
}

}  // namespace eng
