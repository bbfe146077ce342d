#pragma once
#include "engine/core/Math.h"

namespace eng {

class GameObject;

// Position, rotation and scale of an object relative to its parent. World values are computed
// through the parent chain on demand (hierarchies here are shallow).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
  void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); Touch(); }
  void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

  // Turns about an axis given in world space.
  void Rotate(Vec3 worldAxis, float degrees);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const;
  GameObject& gameObject() const { return *owner_; }

  // Counts every change of this transform; the physics back end compares it to learn that code
  // moved an object and its body must follow.
  unsigned version() const { return version_; }

 private:
  void Touch() { ++version_; }
  GameObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  unsigned version_ = 0;
};

}  // namespace eng
