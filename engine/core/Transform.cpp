#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkWorldStale() {
  if (worldStale_) return;
  worldStale_ = true;
  ++worldVersion_;
  for (auto& child : owner_->children()) child->transform().MarkWorldStale();
}

void Transform::RefreshWorld() const {
  if (const Transform* p = parent()) {
    p->Refresh();
    worldPosition_ = p->worldRotation_.Rotate(localPosition_.Scaled(p->worldScale_)) + p->worldPosition_;
    worldRotation_ = (p->worldRotation_ * localRotation_).Normalized();
    worldScale_ = p->worldScale_.Scaled(localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Refresh();
  return worldRotation_.Rotate(local.Scaled(worldScale_)) + worldPosition_;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Refresh();
  Vec3 v = worldRotation_.Inverse().Rotate(world - worldPosition_);
  Vec3 s = worldScale_;
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  Transform* p = parent();
  SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

void Transform::Rotate(Vec3 worldAxis, float degrees) {
  SetRotation(Quat::AngleAxis(degrees, worldAxis) * rotation());
}

}  // namespace eng
