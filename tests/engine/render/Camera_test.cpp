#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

struct WindowCase {
  int w, h;
  float ppu;          // expected pixels per world unit
  float vx, vy;       // expected letterbox corner
};

class CameraSizes : public ::testing::TestWithParam<WindowCase> {};

TEST_P(CameraSizes, LetterboxesTheFieldAndRoundTrips) {
  const WindowCase c = GetParam();
  eng::Camera cam;
  cam.SetWindowSize(c.w, c.h);
  EXPECT_NEAR(cam.PixelsPerUnit(), c.ppu, 1e-3f);
  eng::Camera::Viewport vp = cam.viewport();
  EXPECT_NEAR(vp.x, c.vx, 1e-2f);
  EXPECT_NEAR(vp.y, c.vy, 1e-2f);
  EXPECT_NEAR(vp.w / vp.h, 16.0f / 9.0f, 1e-4f);

  // The field's corners are the letterbox corners; the centre is the window centre.
  eng::Vec2 tl = cam.WorldToScreenPoint(eng::Vec2{-9.6f, 5.4f});
  eng::Vec2 br = cam.WorldToScreenPoint(eng::Vec2{9.6f, -5.4f});
  EXPECT_NEAR(tl.x, vp.x, 1e-2f);
  EXPECT_NEAR(tl.y, vp.y, 1e-2f);
  EXPECT_NEAR(br.x, vp.x + vp.w, 1e-2f);
  EXPECT_NEAR(br.y, vp.y + vp.h, 1e-2f);
  eng::Vec2 mid = cam.ScreenToWorldPoint({c.w / 2.0f, c.h / 2.0f});
  EXPECT_NEAR(mid.x, 0, 1e-5f);
  EXPECT_NEAR(mid.y, 0, 1e-5f);

  for (eng::Vec2 w : {eng::Vec2{0, 0}, eng::Vec2{3.25f, -1.5f}, eng::Vec2{-9.6f, 5.4f}, eng::Vec2{12, -8}}) {
    eng::Vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w));
    EXPECT_NEAR(back.x, w.x, 1e-4f);
    EXPECT_NEAR(back.y, w.y, 1e-4f);
  }
  // y runs up in the world and down on screen.
  EXPECT_LT(cam.WorldToScreenPoint(eng::Vec2{0, 1}).y, cam.WorldToScreenPoint(eng::Vec2{0, 0}).y);
  EXPECT_TRUE(cam.InViewport({c.w / 2.0f, c.h / 2.0f}));
  if (c.vy > 1) {
    EXPECT_FALSE(cam.InViewport({c.w / 2.0f, c.vy / 2}));
  }
  if (c.vx > 1) {
    EXPECT_FALSE(cam.InViewport({c.vx / 2, c.h / 2.0f}));
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, CameraSizes,
                         ::testing::Values(WindowCase{1280, 720, 1280 / 19.2f, 0, 0},
                                           WindowCase{1920, 1080, 100, 0, 0},
                                           WindowCase{800, 800, 800 / 19.2f, 0, 175},     // square: bars above and below
                                           WindowCase{2560, 1080, 100, 320, 0},           // ultra-wide: bars at the sides
                                           WindowCase{1024, 768, 1024 / 19.2f, 0, 96}));

TEST(Camera, DegenerateSizesStayFinite) {
  eng::Camera cam;
  cam.SetWindowSize(0, -5);  // a minimised window reports zero
  EXPECT_GT(cam.PixelsPerUnit(), 0);
  eng::Vec2 w = cam.ScreenToWorldPoint({0, 0});
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

}  // namespace
