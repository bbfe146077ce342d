#pragma once
// The closed box dice roll in: a table surface, four walls around the visible field and a lid on
// the camera side, so nothing thrown can leave the screen. A die of edge `dieSize` resting on
// the table has its centre at z = 0. The pieces are fixed boxes of the PhysicsWorld in world
// coordinates (the object's transform is not used) and are not colliders: pointer presses pass
// through them.
//
//   eng::PhysicsTable::Place(scene);            // the 19.2 x 10.8 field
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class Scene;

struct PhysicsTableLayout {
  float dieSize = 0.8f;
  Vec2 min{-9.6f, -5.4f};  // inner faces of the walls
  Vec2 max{9.6f, 5.4f};
  float lidZ = -6.0f;      // inner face of the lid
  // Thick enough that a die at PhysicsWorld::kMaxThrowSpeed is pushed back out the way it came
  // even where the sweep misses it.
  float thickness = 4.0f;
  // Restitution multiplies a body's: a die (0.8) bounces off the surface at 0.12, and off a wall
  // at 0.6, so dice thrown against a wall come back into the field instead of piling there.
  PhysicsMaterial surface{0.6f, 0.15f};
  PhysicsMaterial walls{0.1f, 0.75f};  // slippery, so a spinning die is not flung at the lid
  std::string layer = "Default";
};

class PhysicsTable : public Component {
 public:
  using Layout = PhysicsTableLayout;

  PhysicsTable() = default;
  explicit PhysicsTable(Layout layout) : layout_(std::move(layout)) {}

  // Makes an object "PhysicsTable" at the scene's root carrying the table.
  static PhysicsTable& Place(Scene& scene, Layout layout = {});
  // The scene's table, or null.
  static const PhysicsTable* In(const Scene& scene);

  const Layout& layout() const { return layout_; }
  float surfaceZ() const { return layout_.dieSize * 0.5f; }
  // Where the centre of a cube of that edge is when it lies on the surface.
  float RestZ(float edge) const { return surfaceZ() - edge * 0.5f; }

  void Awake() override;
  void OnDestroy() override;

 private:
  Layout layout_;
  std::vector<uint32_t> boxes_;
};

}  // namespace eng
