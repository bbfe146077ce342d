#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A box in the object's local space (scaled by the object's scale). Pointer routing reads it
// directly; the physics world mirrors it as a Bullet shape. Triggers take pointer presses too but
// are not solid to other bodies.
class BoxCollider : public Component {
 public:
  Vec3 size() const { return size_; }
  Vec3 center() const { return center_; }
  bool isTrigger() const { return isTrigger_; }
  const std::string& layer() const { return layer_; }
  void SetSize(Vec3 s) { size_ = s; ++version_; }
  void SetCenter(Vec3 c) { center_ = c; ++version_; }
  void SetTrigger(bool t) { if (t != isTrigger_) { isTrigger_ = t; ++version_; } }
  void SetLayer(std::string layer) { if (layer != layer_) { layer_ = std::move(layer); ++version_; } }

  // Breaks pointer ties between colliders at the same depth: the higher one wins.
  int sortingOrder = 0;

  // Where the camera's ray through world point (x, y) first meets the box (the ray runs along +z);
  // empty if it misses.
  std::optional<float> RaycastZ(Vec2 point) const;

  // Changes of size, centre, trigger flag or layer; the physics back end rebuilds on a change.
  unsigned version() const { return version_; }

  // Join and leave the scene's PhysicsWorld, if it has one (a world made later finds them).
  void Awake() override;
  void OnDestroy() override;

 private:
  Vec3 size_{1, 1, 1};
  Vec3 center_{};
  bool isTrigger_ = false;
  std::string layer_ = "Default";
  unsigned version_ = 0;
};

}  // namespace eng
