/*
 * Keeps the area listed in the scene's PointerAreaSet from Awake to OnDestroy and tests points
 * against its scaled rectangle.
 */
#include "engine/input/PointerArea.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

void PointerArea::Awake() { scene().System<PointerAreaSet>().Add(this); }

void PointerArea::OnDestroy() { scene().System<PointerAreaSet>().Remove(this); }

std::optional<float> PointerArea::HitZ(Vec2 point) const {
  const Vec3 at = transform().position(), scale = transform().lossyScale();
  // The absolute values keep a mirrored object (negative scale) hittable; a point exactly on the
  // edge is inside.
  if (std::fabs(point.x - at.x) > std::fabs(size.x * scale.x) / 2 || std::fabs(point.y - at.y) > std::fabs(size.y * scale.y) / 2)
    return std::nullopt;
  return at.z;
}

}  // namespace eng
