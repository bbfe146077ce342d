#pragma once
// A soft shadow under any shape: the shape moved by an offset and filled with a blurred edge.
#include "engine/art/Canvas.h"
#include "engine/art/Shapes.h"

namespace eng::art {

template <class Shape>
struct Shifted {
  Shape s;
  Vec2 by;
  float Distance(Vec2 p) const { return s.Distance(p - by); }
  Rect Bounds() const { Rect r = s.Bounds(); return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y}; }
};

// `shape` offset by `offset` and drawn in `shadow`; its edge fades over `blur` pixels.
template <class Shape>
void DropShadow(Canvas& dst, const Shape& shape, Vec2 offset, float blur, Color shadow) {
  dst.FillSoft(Shifted<Shape>{shape, offset}, Solid(shadow), blur);
}

}  // namespace eng::art
