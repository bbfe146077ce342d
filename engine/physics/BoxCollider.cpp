/*
 * Keeps the box registered with the scene's ColliderSet, and with its PhysicsWorld if there is
 * one, and computes the depth at which the camera's ray enters it. The raycast reads the current
 * transform and needs no physics world.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/ColliderSet.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void BoxCollider::Awake() {
  scene().System<ColliderSet>().Add(this);
  if (auto* w = scene().FindSystem<PhysicsWorld>()) w->Attach(*this);
}

void BoxCollider::OnDestroy() {
  scene().System<ColliderSet>().Remove(this);
  if (auto* w = scene().FindSystem<PhysicsWorld>()) w->Detach(*this);
}

std::optional<float> BoxCollider::RaycastZ(Vec2 point) const {
  // Slab test in the box's own frame: the ray is (x, y, -inf) + t * (0, 0, 1).
  const Transform& t = transform();
  Quat inv = t.rotation().Inverse();
  Vec3 scale = t.lossyScale();
  // A negative scale would give negative half sizes and turn the slabs inside out, hence the
  // absolute values.
  Vec3 half = size_.Scaled({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * 0.5f;
  Vec3 centreWorld = t.TransformPoint(center_);
  const float far = 1e4f;
  Vec3 origin = inv.Rotate(Vec3{point.x, point.y, -far} - centreWorld);
  Vec3 dir = inv.Rotate({0, 0, 1});
  float tMin = 0, tMax = std::numeric_limits<float>::max();
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {dir.x, dir.y, dir.z};
  const float h[3] = {half.x, half.y, half.z};
  for (int i = 0; i < 3; ++i) {
    // The ray runs parallel to this pair of faces: dividing would blow up, and it can only hit if
    // it starts between them.
    if (std::fabs(d[i]) < 1e-8f) {
      if (o[i] < -h[i] || o[i] > h[i]) return std::nullopt;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  // An unrotated unit box centred at z = 2 is entered at t = 10001.5, which gives its near face, z
  // = 1.5.
  return -far + tMin;
}

}  // namespace eng
