#pragma once
// What the picture files of engine/art share: the cache, the pixel density, and the colour
// symbols. Internal to engine/art.
#include <functional>
#include <string>

#include "engine/art/Canvas.h"
#include "engine/art/Glyphs.h"
#include "engine/art/Shapes.h"
#include "engine/render/Sprite.h"

namespace eng::art {

// Pixels per world unit for icons and faces: crisp from 720p up to about 1440p.
constexpr float kPpu = 160.0f;

inline int Px(float units, float ppu = kPpu) { return std::max(1, static_cast<int>(std::lround(units * ppu))); }

// The picture under `key`, made by `make` the first time it is asked for.
Sprite Cached(const std::string& key, const std::function<Sprite()>& make);

// A colour index's symbol fitted into a square of side `size` centred on `c`; gray's is a
// drawn diamond.
void DrawColourSymbol(Canvas& dst, int colour, Vec2 c, float size, const Sticker& style = {});
// A soft shadow of a shape, offset and drawn in `shadow`: its edge fades over `blur` pixels.
template <class Shape>
struct Shifted {
  Shape s;
  Vec2 by;
  float Distance(Vec2 p) const { return s.Distance(p - by); }
  Rect Bounds() const { Rect r = s.Bounds(); return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y}; }
};
template <class Shape>
void DropShadow(Canvas& dst, const Shape& shape, Vec2 offset, float blur, Color shadow) {
  dst.FillSoft(Shifted<Shape>{shape, offset}, Solid(shadow), blur);
}

}  // namespace eng::art
