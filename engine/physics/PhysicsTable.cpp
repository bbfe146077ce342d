/*
 * Builds a closed room from six static boxes in the scene's PhysicsWorld and takes them out again
 * on destruction. Place creates the object, Awake adds the boxes and keeps their ids, and
 * OnDestroy removes them by those ids. The world holds the pointer that In returns.
 */
#include "engine/physics/PhysicsTable.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
constexpr const char* kObjectName = "PhysicsTable";
}

PhysicsTable& PhysicsTable::Place(Scene& scene, Layout layout) {
  return scene.CreateObject(kObjectName).AddComponent<PhysicsTable>(std::move(layout));
}

const PhysicsTable* PhysicsTable::In(const Scene& scene) {
  const PhysicsWorld* world = scene.FindSystem<PhysicsWorld>();
  return world ? world->table() : nullptr;
}

void PhysicsTable::Awake() {
  const Layout& l = layout_;
  assert(l.min.x < l.max.x && l.min.y < l.max.y && l.lidZ < surfaceZ() && l.thickness > 0);
  PhysicsWorld& world = scene().System<PhysicsWorld>();
  if (!world.table()) world.SetTable(this);  // the first placed, as a search from the root found it
  const float t = l.thickness, top = surfaceZ();
  // Every piece reaches past the others by the thickness, so the corners are closed.
  auto box = [&](Vec3 lo, Vec3 hi, PhysicsMaterial m) {
    boxes_.push_back(world.AddStaticBox((lo + hi) * 0.5f, (hi - lo) * 0.5f, m, l.layer));
  };
  // With the default layout the surface is at z 0.4, so the outer corners are (-13.6, -9.4, -10)
  // and (13.6, 9.4, 4.4).
  Vec3 outerLo{l.min.x - t, l.min.y - t, l.lidZ - t}, outerHi{l.max.x + t, l.max.y + t, top + t};
  box({outerLo.x, outerLo.y, top}, outerHi, l.surface);                                 // table
  box(outerLo, {outerHi.x, outerHi.y, l.lidZ}, l.walls);                                // lid
  box({outerLo.x, outerLo.y, l.lidZ}, {l.min.x, outerHi.y, top}, l.walls);             // left
  box({l.max.x, outerLo.y, l.lidZ}, {outerHi.x, outerHi.y, top}, l.walls);             // right
  // The left and right walls already fill the corners, so these two span only the inner width.
  box({l.min.x, outerLo.y, l.lidZ}, {l.max.x, l.min.y, top}, l.walls);                 // bottom
  box({l.min.x, l.max.y, l.lidZ}, {l.max.x, outerHi.y, top}, l.walls);                 // top
}

void PhysicsTable::OnDestroy() {
  if (auto* w = scene().FindSystem<PhysicsWorld>()) {
    for (uint32_t id : boxes_) w->RemoveStaticBox(id);
    // Another table may be the registered one, and its entry must outlast this one.
    if (w->table() == this) w->SetTable(nullptr);
  }
  boxes_.clear();
}

}  // namespace eng
