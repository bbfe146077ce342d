#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DieMesh.h"
#include "engine/render/Gui.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/ReadableGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLabel.h"
#include "support/ScratchFolder.h"

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;
using RGBA = std::array<unsigned char, 4>;

constexpr int kW = 960, kH = 540;  // 50 pixels per world unit
const Color kBackground{0.1f, 0.1f, 0.2f, 1};

// A picture of one colour, or of two side by side (left | right).
eng::Sprite Solid(Color left, int size = 64, float ppu = 64, Color right = Color::Clear()) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  auto map = [s](Color c) {
    return SDL_MapRGBA(s->format, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), Uint8(c.a * 255));
  };
  SDL_FillRect(s, nullptr, map(left));
  if (right.a > 0) {
    SDL_Rect half{size / 2, 0, size - size / 2, size};
    SDL_FillRect(s, &half, map(right));
  }
  return std::make_shared<eng::Image>(s, ppu);
}

int Dist(RGBA a, RGBA b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}
RGBA Rgb(int r, int g, int b) { return {Uint8(r), Uint8(g), Uint8(b), 255}; }
RGBA Of(Color c) { return Rgb(int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))); }

struct RenderFixture : ::testing::Test {
  std::unique_ptr<eng::Renderer> r = eng::Renderer::Offscreen(kW, kH);
  eng::Scene scene;
  eng::Pixels px;

  void SetUp() override {
    ASSERT_NE(r, nullptr);
    r->SetClearColor(kBackground);
  }
  void Render() {
    r->Draw(scene);
    px = r->ReadPixels();
    ASSERT_EQ(px.width, kW);
  }
  RGBA At(Vec2 world) const {
    Vec2 p = eng::Camera::main().WorldToScreenPoint(world);
    return px.At(int(p.x), int(p.y));
  }
  eng::SpriteRenderer& AddSprite(Vec3 at, Color c, Vec2 size, int order = 0) {
    auto& o = scene.CreateObject("sprite");
    o.transform().SetPosition(at);
    auto& s = o.AddComponent<eng::SpriteRenderer>();
    s.sprite = Solid(c);
    s.size = size;
    s.sortingOrder = order;
    return s;
  }
  // Pixels in a world rectangle that differ clearly from the background.
  int Marked(Vec2 lo, Vec2 hi, RGBA like = {}, int near = -1) const {
    const eng::Camera& cam = eng::Camera::main();
    Vec2 a = cam.WorldToScreenPoint(Vec2{lo.x, hi.y}), b = cam.WorldToScreenPoint(Vec2{hi.x, lo.y});
    int n = 0;
    for (int y = int(a.y); y < int(b.y); ++y)
      for (int x = int(a.x); x < int(b.x); ++x) {
        RGBA p = px.At(x, y);
        if (near >= 0 ? Dist(p, like) <= near : Dist(p, Of(kBackground)) > 60) ++n;
      }
    return n;
  }
};

// The whole kit at once, saved where a person can look at it.
TEST_F(RenderFixture, SmallSceneRendersEveryKindAndSavesAPng) {
  AddSprite({-7, 3, 0}, {0.9f, 0.1f, 0.1f, 1}, {2, 2});

  auto& en = scene.CreateObject("english");
  en.transform().SetPosition({0, 4.2f, 0});
  auto& enLabel = en.AddComponent<eng::TextLabel>();
  enLabel.text = "Roll your fate\nsecond line";
  enLabel.fontSize = 0.6f;
  enLabel.outline = true;

  auto& zh = scene.CreateObject("chinese");
  zh.transform().SetPosition({0, 2.6f, 0});
  auto& zhLabel = zh.AddComponent<eng::TextLabel>();
  zhLabel.text = "命运骰子：掷出你的命运";
  zhLabel.fontSize = 0.7f;
  zhLabel.color = {1, 0.85f, 0.2f, 1};

  auto& line = scene.CreateObject("line").AddComponent<eng::LineRenderer>();
  line.points[0] = {-8, -4, 0};
  line.points[1] = {-4, -1, 0};
  line.width = 0.15f;
  line.color = {0.2f, 0.9f, 0.9f, 1};

  const Color fill{0.1f, 0.8f, 0.2f, 1}, back{0.3f, 0.3f, 0.3f, 1};
  auto bar = [&](float y, float value) {
    auto& o = scene.CreateObject("bar");
    o.transform().SetPosition({5, y, 0});
    auto& b = o.AddComponent<eng::ProgressBar>();
    b.size = {4, 0.5f};
    b.value = value;
    b.fill = fill;
    b.background = back;
    return &b;
  };
  bar(-2.5f, 1.5f);
  bar(-3.5f, -0.5f);
  bar(-4.5f, 0.25f);

  // A die whose six faces have six colours, each face an object of its own under the die.
  const Color faceColors[6] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.2f, 1}, {0.2f, 0.3f, 0.95f, 1},
                               {0.9f, 0.9f, 0.2f, 1}, {0.9f, 0.2f, 0.9f, 1}, {0.2f, 0.9f, 0.9f, 1}};
  const std::array<Vec3, 6> normals{Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{0, 1, 0},
                                    Vec3{0, -1, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}};
  auto& dieObj = scene.CreateObject("die");
  dieObj.transform().SetPosition({-1, -1.5f, 0});
  dieObj.transform().SetEulerAngles({30, 40, 0});
  auto& die = dieObj.AddComponent<eng::DieMesh>();
  die.size = 2.4f;
  die.faceNormals = normals;
  for (int k = 0; k < 6; ++k) {
    auto& f = scene.CreateObject("face", &dieObj);
    auto& sr = f.AddComponent<eng::SpriteRenderer>();
    // A big picture: drawn flat it would spill far outside the cube.
    sr.sprite = Solid(faceColors[k], 64, 10);
    sr.sortingOrder = 5;
    die.faces[k] = &sr;
  }

  Render();
  ScratchFolder dir;
  auto path = (dir / "scene.png").string();
  ASSERT_TRUE(r->SaveScreenshot(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  std::printf("screenshot: %s\n", path.c_str());

  // Not all one colour, and the sprite's colour where it stands.
  EXPECT_GT(Marked({-9.6f, -5.4f}, {9.6f, 5.4f}), 5000);
  EXPECT_LE(Dist(At({-7, 3}), Rgb(230, 26, 26)), 6);
  EXPECT_LE(Dist(At({-6.1f, 2.1f}), Rgb(230, 26, 26)), 6);
  EXPECT_LE(Dist(At({-5.8f, 3}), Of(kBackground)), 3);

  // Both labels left ink: white for the English (with a dark outline), yellow for the Chinese.
  EXPECT_GT(Marked({-3, 3.6f}, {3, 4.8f}, Rgb(255, 255, 255), 30), 150);
  EXPECT_GT(Marked({-3, 3.6f}, {3, 4.8f}, Rgb(0, 0, 0), 30), 150);
  EXPECT_GT(Marked({-4, 2.2f}, {4, 3.0f}, Of(zhLabel.color), 30), 300);

  // The line runs from (-8, -4) to (-4, -1).
  EXPECT_LE(Dist(At({-6, -2.5f}), Of(line.color)), 6);
  EXPECT_LE(Dist(At({-6, -1.5f}), Of(kBackground)), 3);

  // Bars: 1.5 fills all of it (no further), -0.5 none, 0.25 a quarter from the left.
  EXPECT_LE(Dist(At({6.9f, -2.5f}), Of(fill)), 6);
  EXPECT_LE(Dist(At({7.2f, -2.5f}), Of(kBackground)), 3);
  EXPECT_LE(Dist(At({3.1f, -3.5f}), Of(back)), 6);
  EXPECT_LE(Dist(At({2.8f, -3.5f}), Of(kBackground)), 3);
  EXPECT_LE(Dist(At({3.5f, -4.5f}), Of(fill)), 6);
  EXPECT_LE(Dist(At({4.5f, -4.5f}), Of(back)), 6);

  // The die: the centre of each visible face shows that face's colour, shaded by the light.
  std::array<eng::CubeFace, 6> faces;
  eng::Vec3 half = Vec3{1, 1, 1} * (die.size / 2);
  int n = eng::CubeFaces::Visible(dieObj.transform().position(), dieObj.transform().rotation(), half, normals, faces);
  ASSERT_EQ(n, 3);
  for (int i = 0; i < n; ++i) {
    Vec3 c{};
    for (Vec3 corner : faces[i].corners) c += corner * 0.25f;
    Color want = faceColors[faces[i].index];
    float k = faces[i].brightness;
    RGBA expect = Of({want.r * k, want.g * k, want.b * k, 1});
    EXPECT_LE(Dist(At(c.xy()), expect), 9) << "face " << faces[i].index;
  }
  // The face renderers were not also drawn flat: beyond the cube there is only background.
  EXPECT_LE(Dist(At({-1 + 2.4f, -1.5f - 2.0f}), Of(kBackground)), 3);
  EXPECT_LE(Dist(At({-1 - 2.6f, -1.5f + 1.5f}), Of(kBackground)), 3);
}

TEST_F(RenderFixture, OrderIsSortingOrderThenDepthThenCreation) {
  // Higher sorting order wins even when created first and farther away.
  AddSprite({-4, 0, 5}, {0, 0, 1, 1}, {2, 2}, 1);
  AddSprite({-4, 0, -5}, {0, 1, 0, 1}, {2, 2}, 0);
  // Same order: the nearer (smaller z) is on top although created first.
  AddSprite({0, 0, -1}, {1, 0, 0, 1}, {2, 2});
  AddSprite({0, 0, 1}, {0, 1, 0, 1}, {2, 2});
  // Same order and depth: the later one is on top.
  AddSprite({4, 0, 0}, {0, 1, 0, 1}, {2, 2});
  AddSprite({4, 0, 0}, {1, 1, 0, 1}, {2, 2});
  Render();
  EXPECT_EQ(At({-4, 0}), Rgb(0, 0, 255));
  EXPECT_EQ(At({0, 0}), Rgb(255, 0, 0));
  EXPECT_EQ(At({4, 0}), Rgb(255, 255, 0));
}

TEST_F(RenderFixture, TransformSizeRotationFlipAndTint) {
  // A red|blue picture, 1 x 1 world units; sized, scaled, rotated and flipped in turn.
  auto& a = scene.CreateObject("a");
  a.transform().SetPosition({-6, 0, 0});
  a.transform().SetLocalScale({2, 1, 1});
  auto& sa = a.AddComponent<eng::SpriteRenderer>();
  sa.sprite = Solid({1, 0, 0, 1}, 64, 64, {0, 0, 1, 1});
  sa.scale = {1, 2};  // 2 x 2 world units, centred at (-6, 0)

  auto& b = scene.CreateObject("b");
  b.transform().SetPosition({0, 0, 0});
  b.transform().SetEulerAngles({0, 0, 90});  // the red half turns to the bottom
  auto& sb = b.AddComponent<eng::SpriteRenderer>();
  sb.sprite = sa.sprite;
  sb.size = {2, 2};
  sb.offset = {0, 1};  // centred at (0, 1)

  auto& c = scene.CreateObject("c");
  c.transform().SetPosition({6, 0, 0});
  auto& sc = c.AddComponent<eng::SpriteRenderer>();
  sc.sprite = sa.sprite;
  sc.size = {2, 2};
  sc.flipX = true;
  sc.color = {1, 1, 1, 0.5f};  // half transparent over the background

  Render();
  EXPECT_EQ(At({-6.8f, 0}), Rgb(255, 0, 0));
  EXPECT_EQ(At({-5.2f, 0.8f}), Rgb(0, 0, 255));
  EXPECT_EQ(At({-6, 1.2f}), Of(kBackground));
  EXPECT_EQ(At({0, 0.2f}), Rgb(255, 0, 0));
  EXPECT_EQ(At({0, 1.8f}), Rgb(0, 0, 255));
  RGBA left = At({5.2f, 0}), right = At({6.8f, 0});
  RGBA bg = Of(kBackground);
  EXPECT_LE(Dist(left, Rgb((bg[0]) / 2, bg[1] / 2, (255 + bg[2]) / 2)), 6);  // blue, half blended
  EXPECT_LE(Dist(right, Rgb((255 + bg[0]) / 2, bg[1] / 2, bg[2] / 2)), 6);
}

TEST_F(RenderFixture, DisabledOrInactiveThingsAreNotDrawn) {
  AddSprite({-4, 0, 0}, {1, 0, 0, 1}, {2, 2}).enabled = false;
  auto& s = AddSprite({0, 0, 0}, {1, 0, 0, 1}, {2, 2});
  s.gameObject().SetActive(false);
  auto& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  auto& child = scene.CreateObject("child", &parent);
  child.transform().SetPosition({4, 0, 0});
  child.AddComponent<eng::ProgressBar>();
  Render();
  EXPECT_EQ(r->drawnItems(), 0u);
  EXPECT_EQ(Marked({-9.6f, -5.4f}, {9.6f, 5.4f}), 0);
}

TEST(Renderer, LetterboxedOutputHasBlackBars) {
  auto r = eng::Renderer::Offscreen(400, 400);
  ASSERT_NE(r, nullptr);
  r->SetClearColor({0.5f, 0.5f, 0.5f, 1});
  eng::Scene scene;
  auto& o = scene.CreateObject("wide");
  auto& s = o.AddComponent<eng::SpriteRenderer>();
  s.sprite = Solid({1, 0, 0, 1});
  s.size = {30, 30};  // larger than the field: clipped to the letterbox
  r->Draw(scene);
  eng::Pixels px = r->ReadPixels();
  float barHeight = (400 - 400 * 9.0f / 16) / 2;  // 87.5
  EXPECT_EQ(px.At(200, 10), Rgb(0, 0, 0));
  EXPECT_EQ(px.At(200, 390), Rgb(0, 0, 0));
  EXPECT_EQ(px.At(200, int(barHeight) + 2), Rgb(255, 0, 0));
  EXPECT_EQ(px.At(200, 200), Rgb(255, 0, 0));
  EXPECT_NEAR(eng::Camera::main().PixelsPerUnit(), 400 / 19.2f, 1e-3f);
}

TEST_F(RenderFixture, TextTexturesOfATypingLabelDoNotPileUp) {
  auto& o = scene.CreateObject("typing");
  auto& label = o.AddComponent<eng::TextLabel>();
  const std::string full(150, 'a');
  r->textCache().maxIdleFrames = 30;
  size_t most = 0;
  for (size_t i = 1; i <= full.size(); ++i) {
    label.text = full.substr(0, i);
    r->Draw(scene);
    most = std::max(most, r->textCache().size());
  }
  EXPECT_LE(most, 32u);
  // A colour or fade change reuses the texture.
  for (int i = 0; i < 40; ++i) {
    label.color = {1, 1, 1, i / 40.0f};
    r->Draw(scene);
  }
  EXPECT_EQ(r->textCache().size(), 1u);
}

TEST_F(RenderFixture, GuiLabelShowsForOneDraw) {
  eng::Gui::Label({20, 20}, "FPS 60 / 帧率", 32, {1, 1, 0, 1});
  Render();
  auto yellowish = [&] {
    int n = 0;
    for (int y = 15; y < 70; ++y)
      for (int x = 15; x < 300; ++x)
        if (Dist(px.At(x, y), Rgb(255, 255, 0)) < 40) ++n;
    return n;
  };
  EXPECT_GT(yellowish(), 100);
  Render();
  EXPECT_EQ(yellowish(), 0);
}

TEST(Renderer, ImageTexturesFollowTheRendererThatDrawsThem) {
  eng::Scene scene;
  auto& s = scene.CreateObject("s").AddComponent<eng::SpriteRenderer>();
  s.sprite = Solid({0, 1, 0, 1});
  s.size = {4, 4};
  auto center = [](eng::Renderer& r) {
    eng::Pixels p = r.ReadPixels();
    return p.At(p.width / 2, p.height / 2);
  };
  {
    auto a = eng::Renderer::Offscreen(320, 180);
    a->Draw(scene);
    EXPECT_EQ(center(*a), Rgb(0, 255, 0));
    EXPECT_NE(s.sprite->texture, nullptr);
  }
  // The renderer that made the texture is gone: the image no longer points at it.
  EXPECT_EQ(s.sprite->texture, nullptr);
  auto b = eng::Renderer::Offscreen(320, 180);
  auto c = eng::Renderer::Offscreen(640, 360);
  for (int i = 0; i < 3; ++i) {
    b->Draw(scene);
    EXPECT_EQ(center(*b), Rgb(0, 255, 0));
    c->Draw(scene);
    EXPECT_EQ(center(*c), Rgb(0, 255, 0));
  }
  c.reset();
  b->Draw(scene);
  EXPECT_EQ(center(*b), Rgb(0, 255, 0));
}

}  // namespace

namespace {

// An opaque picture needs no blending at full alpha, but must blend again whenever it is faded,
// whichever sprite drew it last and in whatever frame.
TEST_F(RenderFixture, OpaquePicturesBlendOnlyWhileFaded) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  AddSprite({-3, 0, 1}, red, {3, 3});
  AddSprite({3, 0, 1}, red, {3, 3});
  eng::Sprite shared = Solid(green);
  auto& left = AddSprite({-3, 0, 0}, green, {2, 2});
  auto& right = AddSprite({3, 0, 0}, green, {2, 2});
  left.sprite = right.sprite = shared;
  const RGBA half = Rgb(128, 128, 0), full = Of(green);
  for (int frame = 0; frame < 3; ++frame) {
    bool leftFaded = frame % 2 == 1;
    left.SetAlpha(leftFaded ? 0.5f : 1);
    right.SetAlpha(leftFaded ? 1 : 0.5f);
    Render();
    EXPECT_LE(Dist(At({-3, 0}), leftFaded ? half : full), 3) << "frame " << frame;
    EXPECT_LE(Dist(At({3, 0}), leftFaded ? full : half), 3) << "frame " << frame;
    EXPECT_EQ(At({-3, 1.3f}), Of(red));  // the red sprite around it is untouched
  }
}

}  // namespace

namespace {

// Deterministic noise, so that any change in how a picture is sampled shows in the pixels.
eng::Sprite Noise(int size, float ppu, bool softAlpha, unsigned seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<Uint8*>(s->pixels);
  unsigned v = seed;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Uint8* p = px + y * s->pitch + x * 4;
      for (int i = 0; i < 4; ++i) {
        v = v * 1664525u + 1013904223u;
        p[i] = Uint8(v >> 24);
      }
      if (!softAlpha) p[3] = 255;
    }
  return std::make_shared<eng::Image>(s, ppu);
}

// A picture drawn at one size frame after frame is stretched once and reused from then on; every
// frame must still come out as the first, which SDL stretched itself. Whole outputs and
// letterboxed ones, pictures blown up and shrunk, opaque and soft, faded and tinted, one picture
// at two sizes, pictures reaching past the field, and the face of a die looking straight at the
// camera.
TEST(Renderer, StretchedPicturesLookTheSameInEveryFrame) {
  for (auto [w, h] : {std::pair{960, 540}, std::pair{500, 420}}) {
    auto r = eng::Renderer::Offscreen(w, h);
    ASSERT_NE(r, nullptr);
    eng::Scene scene;
    auto sprite = [&](Vec3 at, Vec2 size, eng::Sprite picture, Color color = Color::White()) -> eng::SpriteRenderer& {
      auto& o = scene.CreateObject("s");
      o.transform().SetPosition(at);
      auto& s = o.AddComponent<eng::SpriteRenderer>();
      s.sprite = std::move(picture);
      s.size = size;
      s.color = color;
      return s;
    };
    sprite({0, 0, 5}, {19.2f, 10.8f}, Noise(96, 10, false, 1));  // the background, blown up
    auto& soft = sprite({-5, 2, 0}, {2.3f, 1.7f}, Noise(40, 40, true, 2));
    auto& shrunk = sprite({-1, 2, 0}, {1.1f, 1.1f}, Noise(256, 160, false, 3));
    sprite({2, 2, 0}, {1.1f, 1.3f}, shrunk.sprite, {1, 0.6f, 0.4f, 0.6f});  // at a second size, faded, tinted
    sprite({-9.4f, -2, 0}, {1.5f, 1.5f}, soft.sprite, {1, 1, 1, 0.8f});   // across the field's left edge
    sprite({5, 5.2f, 0}, {2.5f, 1.5f}, Noise(64, 64, true, 4));            // across its top
    // One picture at one size twice and at another once in every frame (a party's cost slots
    // and an enemy's, smaller): a copy made at the second size must not take the first's from
    // under the quads already listed with it.
    auto& slot = sprite({-7, -4, 0}, {0.9f, 0.9f}, Noise(48, 40, true, 5));
    sprite({-6, -4, 0}, {0.9f, 0.9f}, slot.sprite);
    sprite({-5, -4, 0}, {0.54f, 0.54f}, slot.sprite);

    auto& dieObj = scene.CreateObject("die");
    dieObj.transform().SetPosition({5, -2, 0});
    auto& die = dieObj.AddComponent<eng::DieMesh>();
    die.size = 1.7f;
    die.faceNormals = {Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}};
    for (int k = 0; k < 6; ++k) {
      auto& face = scene.CreateObject("face", &dieObj).AddComponent<eng::SpriteRenderer>();
      face.sprite = Noise(128, 160, true, 10 + k);
      die.faces[k] = &face;
    }

    r->Draw(scene);
    const eng::Pixels first = r->ReadPixels();
    for (int frame = 2; frame <= 5; ++frame) {
      r->Draw(scene);
      EXPECT_TRUE(r->ReadPixels().rgba == first.rgba) << w << "x" << h << ", frame " << frame;
    }
    // The copies were used: the test would prove nothing if every picture went SDL's way.
    EXPECT_NE(soft.sprite->stretched, nullptr);
    EXPECT_NE(die.faces[0]->sprite->stretched, nullptr);
  }
}

// A frame redrawn only around what changed must come out as the same frame drawn whole. Each case starts from the same scene, drawn
// until it stands still (the second frame makes the stretched copies, new textures; the third
// changes nothing, so nothing is drawn), changes one thing and draws once more; the whole
// output and a letterboxed one.
TEST(Renderer, FramesRedrawnWhereTheyChangedMatchFramesDrawnWhole) {
  struct Case {
    const char* what;
    std::function<void(eng::Scene&, std::vector<eng::GameObject*>&)> change;
    enum { Small, Large, Whole } redrawn;  // a small patch, any patch, the whole output
  };
  const std::vector<Case> cases{
      {"a picture moves over others", [](eng::Scene&, std::vector<eng::GameObject*>& o) { o[1]->transform().SetPosition({-6.6f, 1.7f, 0}); }, Case::Small},
      {"a picture breathes", [](eng::Scene&, std::vector<eng::GameObject*>& o) { o[1]->GetComponent<eng::SpriteRenderer>()->scale = {1.03f, 1.03f}; }, Case::Small},
      {"a picture fades", [](eng::Scene&, std::vector<eng::GameObject*>& o) { o[1]->GetComponent<eng::SpriteRenderer>()->color = {1, 1, 1, 0.4f}; }, Case::Small},
      {"a die turns", [](eng::Scene&, std::vector<eng::GameObject*>& o) { o[3]->transform().SetRotation(eng::Quat::Euler(20, 35, 10)); }, Case::Small},
      {"a text is typed on (a new texture)", [](eng::Scene&, std::vector<eng::GameObject*>& o) { o[4]->GetComponent<eng::TextLabel>()->text = "Roll your fate!"; }, Case::Small},
      {"a picture goes", [](eng::Scene&, std::vector<eng::GameObject*>& o) { o[2]->SetActive(false); }, Case::Small},
      {"a picture comes", [](eng::Scene& s, std::vector<eng::GameObject*>&) {
         auto& n = s.CreateObject("new").AddComponent<eng::SpriteRenderer>();
         n.sprite = Noise(32, 32, true, 9);
         n.size = {1, 1};
         n.transform().SetPosition({6, -3, -1});
       }, Case::Small},
      {"a diagnostic line over everything", [](eng::Scene&, std::vector<eng::GameObject*>&) {}, Case::Small},  // drawn below
      {"the clear colour", [](eng::Scene&, std::vector<eng::GameObject*>&) {}, Case::Whole},
      {"the background moves", [](eng::Scene&, std::vector<eng::GameObject*>& o) { o[0]->transform().SetPosition({0.5f, 0, 5}); }, Case::Large},
  };
  for (auto [w, h] : {std::pair{960, 540}, std::pair{500, 420}})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(w) + "x" + std::to_string(h));
      // Two scenes alike, each with pictures of its own (a picture follows the renderer drawing it).
      auto build = [](eng::Scene& scene, std::vector<eng::GameObject*>& objs) {
        auto sprite = [&](Vec3 at, Vec2 size, eng::Sprite picture) {
          auto& o = scene.CreateObject("s");
          o.transform().SetPosition(at);
          auto& s = o.AddComponent<eng::SpriteRenderer>();
          s.sprite = std::move(picture);
          s.size = size;
          objs.push_back(&o);
        };
        sprite({0, 0, 5}, {15, 7}, Noise(96, 10, false, 1));  // the clear colour round it
        sprite({-7, 2, 0}, {2.3f, 1.7f}, Noise(40, 40, true, 2));  // half over the background's edge
        sprite({-6, 1.5f, 1}, {2, 2}, Noise(64, 64, false, 3));
        auto& dieObj = scene.CreateObject("die");
        dieObj.transform().SetPosition({5, -2, 0});
        dieObj.transform().SetRotation(eng::Quat::Euler(10, 20, 0));
        auto& die = dieObj.AddComponent<eng::DieMesh>();
        die.size = 1.7f;
        die.faceNormals = {Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}};
        for (int k = 0; k < 6; ++k) {
          auto& face = scene.CreateObject("face", &dieObj).AddComponent<eng::SpriteRenderer>();
          face.sprite = Noise(32, 20, true, 10 + k);
          die.faces[k] = &face;
        }
        objs.push_back(&dieObj);
        auto& label = scene.CreateObject("label");
        label.transform().SetPosition({2, 3.5f, 0});
        label.AddComponent<eng::TextLabel>().text = "Roll your fate";
        objs.push_back(&label);
      };
      eng::Scene scene, same;
      std::vector<eng::GameObject*> objs, sameObjs;
      build(scene, objs);
      build(same, sameObjs);

      // Both go through the same frames; one draws each whole.
      auto patched = eng::Renderer::Offscreen(w, h), whole = eng::Renderer::Offscreen(w, h);
      ASSERT_TRUE(patched && whole);
      patched->SetRedrawOnlyChanges(true);
      for (int frame = 0; frame < 3; ++frame) {
        patched->Draw(scene);
        whole->Draw(same);
      }
      EXPECT_FALSE(patched->frameChanged());
      EXPECT_EQ(patched->redrawnPixels(), 0);
      const bool gui = std::string(c.what) == "a diagnostic line over everything";
      c.change(scene, objs);
      c.change(same, sameObjs);
      if (std::string(c.what) == "the clear colour")
        for (auto* r : {patched.get(), whole.get()}) r->SetClearColor({0.3f, 0.1f, 0.1f, 1});
      if (gui) eng::Gui::Label({30, 30}, "FPS 60", 24, {1, 1, 0, 1});
      patched->Draw(scene);
      if (gui) eng::Gui::Label({30, 30}, "FPS 60", 24, {1, 1, 0, 1});
      whole->Draw(same);
      EXPECT_TRUE(patched->frameChanged());
      const long long all = static_cast<long long>(w) * h;
      if (c.redrawn == Case::Small) {
        EXPECT_LT(patched->redrawnPixels(), all / 4);
      } else if (c.redrawn == Case::Whole) {
        EXPECT_EQ(patched->redrawnPixels(), all);
      }
      const eng::Pixels got = patched->ReadPixels(), want = whole->ReadPixels();
      ASSERT_EQ(got.rgba.size(), want.rgba.size());
      int differ = 0;
      for (size_t i = 0; i < got.rgba.size(); i += 4)
        differ += got.rgba[i] != want.rgba[i] || got.rgba[i + 1] != want.rgba[i + 1] || got.rgba[i + 2] != want.rgba[i + 2];
      EXPECT_EQ(differ, 0);
    }
}

}  // namespace

// Rows and columns of the output holding pixels near `like`: its ink's box.
struct InkBox {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};
InkBox InkOf(const eng::Pixels& px, RGBA like) {
  InkBox b;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x)
      if (Dist(px.At(x, y), like) < 60) b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
  return b;
}

// On a small screen no line of text is drawn under the smallest height, and a readable group
// (a number on its badge) grows whole, kept inside the field; on a large one nothing changes.
TEST(Renderer, SmallScreensDrawSmallTextAndItsGroupsLarger) {
  auto shoot = [](int w, int h, const std::function<void(eng::Scene&)>& build) {
    auto r = eng::Renderer::Offscreen(w, h);
    eng::Scene scene;
    build(scene);
    r->Draw(scene);
    return r->ReadPixels();
  };
  auto label = [](float size) {
    return [size](eng::Scene& scene) {
      auto& t = scene.CreateObject("text").AddComponent<eng::TextLabel>();
      t.text = "HHHH";
      t.fontSize = size;
    };
  };
  const RGBA white = Rgb(255, 255, 255);
  const float smallest = eng::Renderer::kSmallestTextPoints;
  // 640 x 360: 33.3 pixels a unit, so 0.3 would be a 10-pixel line; the smallest is 15.
  const InkBox small = InkOf(shoot(640, 360, label(0.3f)), white);
  const InkBox atSmallest = InkOf(shoot(640, 360, label(smallest / (640 / 19.2f))), white);
  EXPECT_NEAR(small.height(), atSmallest.height(), 1);
  EXPECT_NEAR(small.width(), atSmallest.width(), 2);
  // Larger text, and any text at 1280 x 720, as it always was: a 20-pixel line either way.
  EXPECT_NEAR(InkOf(shoot(640, 360, label(0.6f)), white).height(), InkOf(shoot(1280, 720, label(0.3f)), white).height(), 1);

  const RGBA red = Rgb(255, 0, 0);
  auto badge = [](Vec3 at, bool area) {
    return [at, area](eng::Scene& scene) {
      auto& o = scene.CreateObject("badge");
      o.transform().SetPosition(at);
      auto& s = o.AddComponent<eng::SpriteRenderer>();
      s.sprite = Solid({1, 0, 0, 1});
      s.size = {0.6f, 0.6f};
      auto& number = scene.CreateObject("number", &o).AddComponent<eng::TextLabel>();
      number.text = "7";
      number.fontSize = 0.3f;
      number.sortingOrder = 1;
      auto& g = o.AddComponent<eng::ReadableGroup>();
      g.smallestText = 0.3f;
      if (area) g.areaMin = {-0.3f, -0.3f}, g.areaMax = {0.3f, 0.3f};
    };
  };
  // The badge grows with its number: 0.6 units are 20 pixels at 33.3 a unit, 30 grown.
  EXPECT_NEAR(InkOf(shoot(640, 360, badge({0, 0, 0}, false)), red).width(), 30, 1.5);
  EXPECT_NEAR(InkOf(shoot(1280, 720, badge({0, 0, 0}, false)), red).width(), 40, 1.5);
  // Near the field's left edge: grown only as far as the edge lets it (4/3), never past it.
  const InkBox edge = InkOf(shoot(640, 360, badge({-9.6f + 0.4f, 0, 0}, true)), red);
  EXPECT_GE(edge.x0, 0);
  EXPECT_GT(edge.width(), 20);
  EXPECT_LT(edge.width(), 30);
}
