#pragma once
// A flat rectangle facing the camera at its object's world position (scaled with it) that the
// pointer presses, drags, releases, enters and leaves as it does a collider, and that no physics
// world knows about. A screen laid over a dice table (a menu, the shade that keeps presses from
// what lies beneath) takes the pointer through these: any body among the dice, even a trigger
// that comes and goes, would change how they land.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace eng {

class PointerArea : public Component {
 public:
  Vec2 size{1, 1};
  int sortingOrder = 0;  // breaks a tie of z with a collider or another area, as a collider's does

  void Awake() override;
  void OnDestroy() override;
  // The area's z where `point` lies inside it.
  std::optional<float> HitZ(Vec2 point) const;
};

// Every PointerArea of a scene, in creation order, for the pointer's routing.
class PointerAreaSet : public SceneSystem {
 public:
  explicit PointerAreaSet(Scene&) {}
  int order() const override { return -1000; }
  void Step(float, float) override {}

  void Add(PointerArea* a) { areas_.push_back(a); }
  void Remove(PointerArea* a) { std::erase(areas_, a); }
  const std::vector<PointerArea*>& all() const { return areas_; }

 private:
  std::vector<PointerArea*> areas_;  // removed in the area's OnDestroy, before it dies
};

}  // namespace eng
