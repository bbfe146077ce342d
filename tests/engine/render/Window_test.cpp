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
    // The dummy display (1024 x 768) is smaller than the window these cases are written for.
    SDL_SetWindowSize(window->sdl(), 1280, 720);
    window->UpdateCamera();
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
  // Letting go of the right button must not end the left button's press: five events go in, three
  // come out.
  Send(Button(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT));
  Send(Button(SDL_MOUSEBUTTONUP, 1280, 720));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, T::PointerDown);
  EXPECT_NEAR(out[0].world.x, 0, 1e-4f);
  EXPECT_NEAR(out[0].world.y, 0, 1e-4f);
  EXPECT_EQ(out[0].screen, (eng::Vec2{640, 360}));
  EXPECT_EQ(out[1].type, T::PointerMove);
  // 640 pixels left of the centre at 66.67 pixels a unit is -9.6. Screen y grows downward, so the
  // top row is +5.4.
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
  // Lifting the second finger must not release the pointer, which finger 7 still holds.
  Send(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
  Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, T::PointerDown);
  // 0.25 of 1280 is pixel 320, and (320 - 640) / 66.67 = -4.8.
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
  // Width limits the scale: 800 / 19.2 = 41.67 pixels a unit makes the field 450 high, leaving
  // bars of (800 - 450) / 2 = 175.
  EXPECT_NEAR(eng::Camera::main().PixelsPerUnit(), 800 / 19.2f, 1e-3f);
  Send(Button(SDL_MOUSEBUTTONDOWN, 400, 175));  // the top of the letterboxed field
  ASSERT_FALSE(out.empty());
  // PollEvents may have left other events in the vector, so the check reads the newest.
  EXPECT_NEAR(out.back().world.y, 5.4f, 1e-3f);
}

struct FitCase {
  eng::ScreenRect usable;
  eng::FrameBorders frame;
  int width, height;
  eng::ScreenRect want;
};

TEST(FitWindow, TheAskedSizeWhereItFitsElseTheLargestOfItsShapeCentredWithItsFrame) {
  const eng::FrameBorders none{}, bar{20, 1, 5, 1};  // a title bar and thin edges
  const FitCase cases[] = {
      {{0, 0, 1920, 1080}, none, 1280, 720, {320, 180, 1280, 720}},
      {{0, 0, 1280, 720}, none, 1280, 720, {0, 0, 1280, 720}},
      {{0, 0, 960, 540}, none, 1280, 720, {0, 0, 960, 540}},
      // The frame must fit too: 958 x 515 of room gives 57 steps of 16 x 9.
      {{0, 0, 960, 540}, bar, 1280, 720, {24, 21, 912, 513}},
      {{0, 0, 1280, 720}, bar, 1280, 720, {24, 21, 1232, 693}},
      {{0, 0, 1920, 1080}, bar, 1280, 720, {320, 187, 1280, 720}},
      // A panel above: the usable area starts lower; a second display to the right.
      {{0, 27, 1366, 741}, bar, 1280, 720, {51, 49, 1264, 711}},
      {{1920, 0, 1920, 1080}, none, 1280, 720, {2240, 180, 1280, 720}},
      // An upright screen: the width decides.
      {{0, 0, 720, 1280}, none, 1280, 720, {0, 437, 720, 405}},
      {{0, 0, 100, 50}, none, 1280, 720, {10, 2, 80, 45}},
      {{0, 0, 640, 480}, none, 800, 600, {0, 0, 640, 480}},
      // No whole step fits (a shape of 1279 x 719 reduces to itself): scaled down instead.
      {{0, 0, 640, 360}, none, 1279, 719, {0, 0, 640, 359}},
  };
  for (const FitCase& c : cases) {
    const eng::ScreenRect got = eng::FitWindow(c.usable, c.frame, c.width, c.height);
    SCOPED_TRACE(::testing::Message() << c.usable.w << "x" << c.usable.h << " frame top " << c.frame.top);
    EXPECT_EQ(got, c.want) << got.x << "," << got.y << " " << got.w << "x" << got.h;
    // Wholly on the usable area, frame included.
    EXPECT_GE(got.x - c.frame.left, c.usable.x);
    EXPECT_GE(got.y - c.frame.top, c.usable.y);
    EXPECT_LE(got.x + got.w + c.frame.right, c.usable.x + c.usable.w);
    EXPECT_LE(got.y + got.h + c.frame.bottom, c.usable.y + c.usable.h);
  }
}

// A click in window coordinates lands on the field point under it, through the letterbox of any
// screen shape and a drawable denser than the window's coordinates.
TEST(WindowToOutput, PointerPositionsMapThroughTheLetterbox) {
  struct Case {
    int ww, wh, ow, oh;
    eng::Vec2 at;     // window coordinates
    eng::Vec2 world;  // the field point under it
    bool inField;
  };
  const Case cases[] = {
      // Corners are taken a pixel inside (a hundredth of a unit at 1920 wide).
      {1920, 1080, 1920, 1080, {1, 1}, {-9.59f, 5.39f}, true},
      {1920, 1200, 1920, 1200, {1, 61}, {-9.59f, 5.39f}, true},     // 16:10: bars above and below
      {1920, 1200, 1920, 1200, {1919, 1139}, {9.59f, -5.39f}, true},
      {1920, 1200, 1920, 1200, {960, 30}, {0, 5.7f}, false},        // on the top bar
      {1280, 1024, 1280, 1024, {640, 512}, {0, 0}, true},           // 5:4
      {2560, 1080, 2560, 1080, {320, 540}, {-9.6f, 0}, true},       // 21:9: bars at the sides
      {960, 600, 1920, 1200, {0.5f, 30.5f}, {-9.59f, 5.39f}, true},  // twice as dense
      {960, 600, 1920, 1200, {480, 300}, {0, 0}, true},
  };
  for (const Case& c : cases) {
    eng::Camera cam;
    cam.SetWindowSize(c.ow, c.oh);
    const eng::Vec2 px = eng::WindowToOutput(c.at, c.ww, c.wh, c.ow, c.oh);
    const eng::Vec2 w = cam.ScreenToWorldPoint(px);
    SCOPED_TRACE(::testing::Message() << c.ww << "x" << c.wh << " at " << c.at.x << "," << c.at.y);
    EXPECT_NEAR(w.x, c.world.x, 1e-3f);
    EXPECT_NEAR(w.y, c.world.y, 1e-3f);
    EXPECT_EQ(cam.InViewport(px), c.inField);
  }
  EXPECT_EQ(eng::WindowToOutput({5, 7}, 0, 0, 100, 100), (eng::Vec2{5, 7}));  // a window of no size
}

// Opened on the dummy display (1024 x 768): 1280 x 720 does not fit, so 1024 x 576, centred;
// fullscreen takes the display and leaving it gives back the window's size and place.
TEST(WindowOnASmallDisplay, OpensAtTheLargest16By9AndComesBackFromFullscreen) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  eng::Window window({"test", 1280, 720, false});
  if (!window.ok()) GTEST_SKIP() << "no video driver";
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0);
  const eng::ScreenRect want = eng::FitWindow({display.x, display.y, display.w, display.h}, {}, 1280, 720);
  auto place = [&] {
    eng::ScreenRect r;
    SDL_GetWindowPosition(window.sdl(), &r.x, &r.y);
    SDL_GetWindowSize(window.sdl(), &r.w, &r.h);
    return r;
  };
  EXPECT_EQ(place(), want);
  EXPECT_LE(want.w, display.w);
  EXPECT_EQ(want.w * 9, want.h * 16);

  std::vector<eng::InputEvent> out;
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  window.Translate(f11, out);
  EXPECT_TRUE(window.fullscreen());
  int w = 0, h = 0;
  window.OutputSize(w, h);
  EXPECT_EQ(w, display.w);
  EXPECT_EQ(h, display.h);
  EXPECT_EQ(eng::Camera::main().windowWidth(), display.w);
  window.Translate(f11, out);
  EXPECT_FALSE(window.fullscreen());
  EXPECT_EQ(place(), want);
  window.OutputSize(w, h);
  EXPECT_EQ(w, want.w);
  EXPECT_TRUE(out.empty());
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
  // 0.5 * 255 = 127.5 comes out as 128.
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
  // One function makes the picture and serves as its redraw, so a picture made again has the same
  // pixels. The factors keep the bytes from wrapping: 39 * 6 = 234 and 29 * 8 = 232.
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
    // Pixels are read before Present, since SDL leaves the back buffer's contents undefined
    // afterwards.
    frames.push_back(r->ReadPixels().rgba);
    r->Present();
  }
  EXPECT_EQ(picture->surface(), nullptr) << "drawn from the texture and its stretched copy";
  EXPECT_NE(picture->texture, nullptr);
  EXPECT_EQ(frames[1], frames[0]);
  EXPECT_EQ(frames[2], frames[0]);
}

}  // namespace
