#pragma once
// A scene with the physics table and helpers to throw cubes onto it, stepped the way the app
// does: fixed frames of 1/60 s.
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDie = 0.8f;

// The game's test for a die that has stopped.
inline bool AtRest(const eng::Rigidbody& rb) {
  return rb.velocity().Length() < 0.2f && rb.angularVelocity().Length() < 0.004f;
}

// Degrees between the nearest face normal and the z axis: 0 for a die lying flat.
inline float Tilt(eng::Quat q) {
  float best = 0;
  for (eng::Vec3 a : {eng::Vec3{1, 0, 0}, eng::Vec3{0, 1, 0}, eng::Vec3{0, 0, 1}})
    best = std::fmax(best, std::fabs(q.Rotate(a).z));
  return std::acos(std::fmin(best, 1.0f)) * eng::kRad2Deg;
}

struct DiceTable {
  std::unique_ptr<eng::Scene> scene = std::make_unique<eng::Scene>("physics test");

  explicit DiceTable(bool withTable = true, eng::PhysicsTableLayout layout = {}) {
    if (withTable) eng::PhysicsTable::Place(*scene, std::move(layout));
  }

  eng::PhysicsWorld& world() { return scene->System<eng::PhysicsWorld>(); }

  eng::GameObject& Box(std::string name, eng::Vec3 at, eng::Vec3 size, bool dynamic,
                       eng::Quat rot = eng::Quat::Identity()) {
    auto& o = scene->CreateObject(std::move(name));
    o.transform().SetPosition(at);
    o.transform().SetRotation(rot);
    o.AddComponent<eng::BoxCollider>().SetSize(size);
    if (dynamic) o.AddComponent<eng::Rigidbody>();
    return o;
  }
  eng::GameObject& Die(eng::Vec3 at, eng::Quat rot = eng::Quat::Identity()) {
    return Box("die", at, {kDie, kDie, kDie}, true, rot);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Frame(kFrame, kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  // Frames until the body is at rest; the seconds it took, or a negative number on timeout.
  float UntilRest(const eng::Rigidbody& rb, float limit = 10) {
    for (int f = 1; f * kFrame <= limit; ++f) {
      scene->Frame(kFrame, kFrame);
      if (AtRest(rb)) return f * kFrame;
    }
    return -1;
  }
};

}  // namespace physics_test
