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

  void Add(BoxCollider* c) { colliders_.push_back(c); }
  void Remove(BoxCollider* c) { std::erase(colliders_, c); }
  const std::vector<BoxCollider*>& all() const { return colliders_; }

 private:
  std::vector<BoxCollider*> colliders_;  // removed in the collider's OnDestroy, before it dies
};

}  // namespace eng
