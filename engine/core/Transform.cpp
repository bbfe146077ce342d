#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? (p->rotation() * localRotation_).Normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale().Scaled(localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 v = rotation().Rotate(local.Scaled(lossyScale()));
  return v + position();
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 v = rotation().Inverse().Rotate(world - position());
  Vec3 s = lossyScale();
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
