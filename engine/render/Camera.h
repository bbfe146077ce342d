#pragma once
// The one camera of the game: orthographic, looking along +z at a 16:9 field of 19.2 x 10.8
// world units centred on the origin. World x runs right and y up; smaller z is nearer the
// viewer. The field is letterboxed into the output: the largest 16:9 rectangle that fits,
// centred, with bars on the other sides.
//
// Screen points are output pixels with the origin at the top-left corner and y running down, as
// SDL reports them. Pure math: no SDL needed.
#include "engine/core/Math.h"

namespace eng {

class Camera {
 public:
  static constexpr float kFieldWidth = 19.2f;
  static constexpr float kFieldHeight = 10.8f;

  // The camera game code converts pointer positions with; the window and the renderer keep its
  // output size current.
  static Camera& main();

  Camera() { SetWindowSize(1280, 720); }

  struct Viewport {
    float x = 0, y = 0, w = 0, h = 0;  // pixels; top-left corner and size
  };

  // Sizes of zero or less are treated as one pixel, so a minimised window never divides by zero.
  void SetWindowSize(int width, int height);
  int windowWidth() const { return width_; }
  int windowHeight() const { return height_; }

  float PixelsPerUnit() const { return ppu_; }
  // The letterbox: where the 19.2 x 10.8 field lands in the output.
  Viewport viewport() const { return viewport_; }
  bool InViewport(Vec2 pixels) const;

  Vec2 ScreenToWorldPoint(Vec2 pixels) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world.xy()); }

 private:
  int width_ = 0, height_ = 0;
  float ppu_ = 1;
  Viewport viewport_;
};

}  // namespace eng
