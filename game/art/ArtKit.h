#pragma once
// What the picture files of game/art share: the pixel density and the colour symbols. Internal
// to game/art.
#include <algorithm>
#include <cmath>

#include "engine/art/Canvas.h"
#include "engine/art/DropShadow.h"
#include "engine/art/Glyphs.h"
#include "engine/art/PictureCache.h"
#include "engine/art/Shapes.h"
#include "engine/render/Sprite.h"

namespace artkit {

// Pixels per world unit for icons and faces: crisp from 720p up to about 1440p.
constexpr float kPpu = 160.0f;

inline int Px(float units, float ppu = kPpu) { return std::max(1, static_cast<int>(std::lround(units * ppu))); }
// The size of a picture `wu` x `hu` units on a canvas made with Px at `ppu`: known before it
// is drawn (eng::art::CachedOfSize).
inline eng::art::PictureSize SizeOf(float wu, float hu, float ppu = kPpu) { return {Px(wu, ppu), Px(hu, ppu), ppu}; }

// A colour index's symbol fitted into a square of side `size` centred on `c`; gray's is a
// drawn diamond.
void DrawColourSymbol(eng::art::Canvas& dst, int colour, eng::Vec2 c, float size, const eng::art::Sticker& style = {});

}  // namespace artkit
