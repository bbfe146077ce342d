/*
 * Converts between local and world poses along the parent chain. Setters turn world values into
 * local ones, store those and mark the subtree stale; reads refresh a stale child by first
 * refreshing its parent. Roots bypass the cache.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkWorldStale() {
  // Stopping here also means that several changes between two reads raise worldVersion_ once;
  // worldVersion() refreshes so that the next change counts again.
  if (worldStale_) return;
  worldStale_ = true;
  ++worldVersion_;
  for (auto& child : owner_->children()) child->transform().MarkWorldStale();
}

void Transform::RefreshWorld() const {
  if (const Transform* p = parent()) {
    p->Refresh();  // a fresh child has a fresh parent, so the parent's next change reaches it
    const Vec3 position = p->position(), scale = p->lossyScale();
    const Quat rotation = p->rotation();
    // Scale, then rotate, then translate: local (1,0,0) under a parent at (5,0,0) with scale 2 and
    // no rotation lands at (7,0,0).
    worldPosition_ = rotation.Rotate(localPosition_.Scaled(scale)) + position;
    worldRotation_ = (rotation * localRotation_).Normalized();
    worldScale_ = scale.Scaled(localScale_);
  }
  worldStale_ = false;
}

Vec3 Transform::position() const {
  if (!owner_->parent()) return localPosition_;
  Refresh();
  return worldPosition_;
}

Quat Transform::rotation() const {
  if (!owner_->parent()) return localRotation_;
  Refresh();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  if (!owner_->parent()) return localScale_;
  Refresh();
  return worldScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return rotation().Rotate(local.Scaled(lossyScale())) + position();
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 v = rotation().Inverse().Rotate(world - position());
  Vec3 s = lossyScale();
  // Undoes TransformPoint in reverse order. An axis scaled to zero can't be inverted and yields 0
  // instead of a division by zero.
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  Transform* p = parent();
  // Solves world = parent * local for local, so the inverse must stand on the left.
  SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

void Transform::Rotate(Vec3 worldAxis, float degrees) {
  // Multiplying on the left applies the new turn after the present rotation, which keeps the axis
  // in world space.
  SetRotation(Quat::AngleAxis(degrees, worldAxis) * rotation());
}

}  // namespace eng
