#pragma once
// Every BoxCollider of a scene, in creation order, so pointer routing can test them each frame
// without walking the scene tree.
#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"

namespace eng {

class BoxCollider;

class ColliderSet : public SceneSystem {
 public:
  explicit ColliderSet(Scene&) {}
  int order() const override { return -1000; }
  void Step(float, float) override {}

  void Add(BoxCollider* c) { colliders_.push_back(c); ++version_; }
  void Remove(BoxCollider* c) { std::erase(colliders_, c); ++version_; }
  const std::vector<BoxCollider*>& all() const { return colliders_; }
  // Changes whenever a collider joins or leaves.
  unsigned version() const { return version_; }

 private:
  std::vector<BoxCollider*> colliders_;  // removed in the collider's OnDestroy, before it dies
  unsigned version_ = 0;
};

}  // namespace eng
