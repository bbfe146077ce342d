#pragma once
#include "engine/core/Math.h"

namespace eng {

class GameObject;

// Position, rotation and scale of an object relative to its parent. A child's world values are
// cached: a change marks this transform and everything under it stale, and the next read
// recomputes only the stale part of the chain, so a read costs the same at any depth. A root's
// world values are its local ones.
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

  // Counts every change of this transform's own values.
  unsigned version() const { return version_; }
  // Changes whenever the world pose may have changed: this transform's values, an ancestor's,
  // or the parent itself. Readers that keep something derived from the pose (a physics body,
  // a pointer hit) compare it to learn that they must redo their work.
  unsigned worldVersion() const { Refresh(); return worldVersion_; }

 private:
  void Touch() { ++version_; MarkWorldStale(); }
  // A stale transform's descendants are all stale too (a read refreshes the parent first), so
  // marking stops where it meets one.
  void MarkWorldStale();
  void Refresh() const { if (worldStale_) RefreshWorld(); }
  void RefreshWorld() const;

  GameObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  unsigned version_ = 0;
  unsigned worldVersion_ = 0;
  mutable bool worldStale_ = true;
  mutable Vec3 worldPosition_{};  // a child's; a root reads its local values
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace eng
