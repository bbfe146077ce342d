#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ScratchFolder.h"

namespace {

using T = eng::InputEvent::Type;

struct WindowFixture : ::testing::Test {
  std::unique_ptr<eng::Window> window;
  std::vector<eng::InputEvent> out;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    window = std::make_unique<eng::Window>(eng::WindowOptions{"test", 1280, 720, false});
    if (!window->ok()) GTEST_SKIP() << "no video driver";
  }
  void Send(const SDL_Event& e) { window->Translate(e, out); }
  static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
};

TEST_F(WindowFixture, MouseIsThePrimaryPointerInWorldUnits) {
  EXPECT_NEAR(eng::Camera::main().PixelsPerUnit(), 1280 / 19.2f, 1e-3f);
  Send(Button(SDL_MOUSEBUTTONDOWN, 640, 360));
  Send(Button(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT));  // not the pointer
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 0;
  move.motion.y = 0;
  Send(move);
  Send(Button(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT));
  Send(Button(SDL_MOUSEBUTTONUP, 1280, 720));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, T::PointerDown);
  EXPECT_NEAR(out[0].world.x, 0, 1e-4f);
  EXPECT_NEAR(out[0].world.y, 0, 1e-4f);
  EXPECT_EQ(out[0].screen, (eng::Vec2{640, 360}));
  EXPECT_EQ(out[1].type, T::PointerMove);
  EXPECT_NEAR(out[1].world.x, -9.6f, 1e-4f);
  EXPECT_NEAR(out[1].world.y, 5.4f, 1e-4f);
  EXPECT_EQ(out[2].type, T::PointerUp);
  EXPECT_NEAR(out[2].world.x, 9.6f, 1e-4f);
  EXPECT_NEAR(out[2].world.y, -5.4f, 1e-4f);
}

TEST_F(WindowFixture, FirstFingerIsThePointerAndItsMouseEchoIsIgnored) {
  Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  Send(Button(SDL_MOUSEBUTTONDOWN, 320, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // the echo
  Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));    // a second finger
  Send(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
  Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
  Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, T::PointerDown);
  EXPECT_NEAR(out[0].world.x, -4.8f, 1e-4f);
  EXPECT_NEAR(out[0].world.y, 0, 1e-4f);
  EXPECT_EQ(out[1].type, T::PointerMove);
  EXPECT_EQ(out[2].type, T::PointerUp);
  EXPECT_NEAR(out[2].world.y, 2.7f, 1e-4f);
}

TEST_F(WindowFixture, KeysWithoutRepeatsAndNothingStuckAfterFocusLoss) {
  Send(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
  Send(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, true));
  Send(Button(SDL_MOUSEBUTTONDOWN, 10, 10));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = SDL_GetWindowID(window->sdl());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(focus);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].type, T::KeyDown);
  EXPECT_EQ(out[0].key, SDLK_SPACE);
  EXPECT_EQ(out[1].type, T::PointerDown);
  EXPECT_EQ(out[2].type, T::PointerUp);
  EXPECT_EQ(out[3].type, T::KeyUp);
  EXPECT_EQ(out[3].key, SDLK_SPACE);

  out.clear();
  Send(KeyEvent(SDL_KEYDOWN, SDLK_F11));  // toggles fullscreen; the game never sees it
  Send(KeyEvent(SDL_KEYUP, SDLK_F11));
  EXPECT_TRUE(out.empty());

  // The close button is the window's Close, for the game to answer; a signal's SDL_QUIT ends
  // the program, and one click is one Close (SDL sends no quit of its own after it).
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = SDL_GetWindowID(window->sdl());
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Send(close);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, T::Close);
  EXPECT_FALSE(window->closeRequested());
  EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, SDL_TRUE));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  EXPECT_TRUE(window->closeRequested());
  EXPECT_EQ(out.size(), 1u);
}

TEST_F(WindowFixture, ResizeUpdatesTheCamera) {
  SDL_SetWindowSize(window->sdl(), 800, 800);
  window->PollEvents(out);
  window->UpdateCamera();  // in case the driver resized without telling
  EXPECT_NEAR(eng::Camera::main().PixelsPerUnit(), 800 / 19.2f, 1e-3f);
  Send(Button(SDL_MOUSEBUTTONDOWN, 400, 175));  // the top of the letterboxed field
  ASSERT_FALSE(out.empty());
  EXPECT_NEAR(out.back().world.y, 5.4f, 1e-3f);
}

TEST(WindowedRenderer, DrawsAndTakesAScreenshotUnderTheDummyDriver) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto r = eng::Renderer::Windowed({"test", 640, 360, false});
  if (!r) GTEST_SKIP() << "no video driver";
  eng::Scene scene;
  auto& s = scene.CreateObject("s").AddComponent<eng::SpriteRenderer>();
  s.size = {2, 2};  // no picture: a plain rectangle of its colour
  s.color = {1, 0.5f, 0, 1};
  r->Draw(scene);
  eng::Pixels px = r->ReadPixels();
  ASSERT_EQ(px.width, 640);
  EXPECT_EQ(px.At(320, 180), (std::array<unsigned char, 4>{255, 128, 0, 255}));
  ScratchFolder dir;
  auto path = (dir / "window-shot.png").string();
  EXPECT_TRUE(r->SaveScreenshot(path));
  r->Present();
  EXPECT_FALSE(r->SaveScreenshot("/nonexistent-folder/x.png"));
}

// A window without a GPU draws on SDL's software back end; once it holds a picture as a texture
// and a copy at the size it is drawn, the picture's own pixels go, and every frame looks the same.
TEST(WindowedRenderer, ASoftwareWindowLetsAShownPicturesPixelsGoAndDrawsItTheSame) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto r = eng::Renderer::Windowed({"test", 640, 360, false});
  if (!r) GTEST_SKIP() << "no video driver";
  if (!r->software()) GTEST_SKIP() << "this window draws through a GPU";
  auto draw = [] {
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < px->h; ++y)
      for (int x = 0; x < px->w; ++x) {
        auto* p = static_cast<Uint8*>(px->pixels) + y * px->pitch + x * 4;
        p[0] = static_cast<Uint8>(x * 6), p[1] = static_cast<Uint8>(y * 8), p[2] = 90, p[3] = 255;
      }
    return std::make_shared<eng::Image>(px);
  };
  eng::Sprite picture = draw();
  picture->redraw = draw;
  eng::Scene scene;
  auto& s = scene.CreateObject("s").AddComponent<eng::SpriteRenderer>();
  s.sprite = picture;
  s.size = {3, 2};  // drawn larger than its pixels, so it is stretched
  std::vector<std::vector<unsigned char>> frames;
  for (int i = 0; i < 3; ++i) {
    r->Draw(scene);
    frames.push_back(r->ReadPixels().rgba);
    r->Present();
  }
  EXPECT_EQ(picture->surface(), nullptr) << "drawn from the texture and its stretched copy";
  EXPECT_NE(picture->texture, nullptr);
  EXPECT_EQ(frames[1], frames[0]);
  EXPECT_EQ(frames[2], frames[0]);
}

}  // namespace
