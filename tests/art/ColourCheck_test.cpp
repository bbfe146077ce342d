// scripts/colour-check on a real screenshot of the four die colours: the grey version is grey
// and keeps the palette's brightness order (yellow, green, red, blue), which is what tells the
// colours apart without hue; the deuteranopia version draws red and green together, as the
// condition does, so the pictures it makes are worth looking at.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/Art.h"
#include "support/GameScene.h"

namespace {

using RGB = std::array<int, 3>;

RGB PixelAt(SDL_Surface* s, eng::Vec2 world) {
  const eng::Vec2 p = eng::Camera::main().WorldToScreenPoint(world);
  const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<int>(p.y) * s->pitch;
  const Uint8* px = row + static_cast<int>(p.x) * 4;
  return {px[0], px[1], px[2]};
}

int Distance(RGB a, RGB b) { return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]); }

TEST(ColourCheck, GreyKeepsTheBrightnessOrderAndDeuteranopiaJoinsRedAndGreen) {
  TempFolder dir;
  eng::Scene scene;
  const std::array<eng::Vec2, 4> at = {{{-6, 0}, {-2, 0}, {2, 0}, {6, 0}}};  // by colour index
  for (int c = 0; c < 4; ++c) {
    auto& obj = scene.CreateObject("swatch");
    obj.transform().SetPosition({at[c].x, at[c].y, 0});
    auto& sprite = obj.AddComponent<eng::SpriteRenderer>();  // no picture: a quad of its colour
    sprite.size = {3, 3};
    sprite.color = Art::Colour(c);
  }
  auto renderer = eng::Renderer::Offscreen(1280, 720);
  renderer->Draw(scene);
  const std::string shot = (dir.path() / "swatches.png").string();
  ASSERT_TRUE(renderer->SaveScreenshot(shot));

  const std::string command = std::string("python3 '") + FATEROLL_TEST_DIR + "/../scripts/colour-check' '" + shot +
                              "' '" + dir.path().string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  auto load = [&](const char* name) {
    SDL_Surface* raw = IMG_Load((dir.path() / name).string().c_str());
    EXPECT_NE(raw, nullptr) << name;
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    SDL_FreeSurface(raw);
    return s;
  };
  SDL_Surface* original = load("swatches.png");
  SDL_Surface* grey = load("swatches-grey.png");
  SDL_Surface* deutan = load("swatches-deutan.png");
  ASSERT_TRUE(original && grey && deutan);

  std::array<int, 4> level{};
  for (int c = 0; c < 4; ++c) {
    const RGB g = PixelAt(grey, at[c]);
    EXPECT_EQ(g[0], g[1]) << c;
    EXPECT_EQ(g[1], g[2]) << c;
    level[c] = g[0];
  }
  const int red = 0, yellow = 1, green = 2, blue = 3;
  EXPECT_GT(level[yellow], level[green] + 15);
  EXPECT_GT(level[green], level[red] + 10);
  EXPECT_GT(level[red], level[blue] + 10);

  const int before = Distance(PixelAt(original, at[red]), PixelAt(original, at[green]));
  const int after = Distance(PixelAt(deutan, at[red]), PixelAt(deutan, at[green]));
  EXPECT_LT(after * 2, before) << "red and green stay apart: the simulation did not take";
  SDL_FreeSurface(original);
  SDL_FreeSurface(grey);
  SDL_FreeSurface(deutan);
}

}  // namespace
