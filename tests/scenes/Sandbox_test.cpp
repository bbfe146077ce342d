#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/app/App.h"
#include "support/HeadlessApp.h"
#include "game/scenes/SandboxScene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DieMesh.h"
#include "engine/render/Renderer.h"
#include "support/ScratchFolder.h"

namespace {

struct Sandbox : ::testing::Test {
  HeadlessApp app{4};
  void SetUp() override {
    RegisterSandboxScene();
    ASSERT_TRUE(app->LoadScene(std::string("sandbox")));
  }
};

TEST_F(Sandbox, ScreenshotShowsTableCubesLabelsAndPortrait) {
  app->StepSeconds(0.1f);  // cubes in flight, tumbling
  auto renderer = eng::Renderer::Offscreen(1280, 720);
  renderer->Draw(app->scene());
  ScratchFolder dir;
  ASSERT_TRUE(renderer->SaveScreenshot((dir / "sandbox.png").string()));
  eng::Pixels px = renderer->ReadPixels();

  std::set<unsigned> colours;
  for (int y = 0; y < px.height; y += 7)
    for (int x = 0; x < px.width; x += 7) {
      auto c = px.At(x, y);
      colours.insert((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
    }
  EXPECT_GT(colours.size(), 50u) << "a real picture, not a flat fill";

  // The felt is green where nothing stands.
  auto felt = px.At(640, 600);
  EXPECT_GT(felt[1], felt[0]);
  EXPECT_GT(felt[1], felt[2]);

  // Labels: white text across the top.
  int bright = 0;
  for (int x = 380; x < 900; ++x) {
    auto c = px.At(x, 52);
    bright += c[0] > 200 && c[1] > 200 && c[2] > 200;
  }
  EXPECT_GT(bright, 20);

  // Every cube shows three faces while it tumbles: its centre is not felt.
  for (eng::DieMesh* m : app->scene().FindComponents<eng::DieMesh>()) {
    eng::Vec2 s = eng::Camera::main().WorldToScreenPoint(m->transform().position().xy());
    auto c = px.At(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_FALSE(c[1] > c[0] + 20 && c[1] > c[2] + 20 && c[1] < 120) << "felt under a cube";
  }
}

struct PressProbe : eng::Component {
  int presses = 0;
  void OnPointerDown() override { ++presses; }
};

// The titles hold the top of the field: no die rolls, bounces or is carried under them, not
// even one flicked hard at them.
TEST_F(Sandbox, NoDieGoesUnderTheTitles) {
  constexpr float kTitlesBottom = 3.6f;  // the lower title's band, with its margin
  std::vector<eng::DieMesh*> cubes = app->scene().FindComponents<eng::DieMesh>();
  ASSERT_FALSE(cubes.empty());
  auto highest = [&] {
    float top = -100;
    for (eng::DieMesh* m : cubes)
      for (int corner = 0; corner < 8; ++corner) {
        const float h = m->size * 0.5f;
        const eng::Vec3 local{corner & 1 ? h : -h, corner & 2 ? h : -h, corner & 4 ? h : -h};
        top = std::max(top, m->transform().TransformPoint(local).y);
      }
    return top;
  };
  float top = -100;
  for (int f = 0; f < 120; ++f) {
    app->Step();
    top = std::max(top, highest());
  }
  // Carry one up past the titles and fling it at them.
  const eng::Vec2 from = cubes[0]->transform().position().xy();
  app->InjectNextFrame(eng::InputEvent::Down(from));
  app->Step();
  for (int f = 1; f <= 6; ++f) {
    app->InjectNextFrame(eng::InputEvent::Move({from.x, from.y + 1.5f * f}));
    app->Step();
    top = std::max(top, highest());
  }
  app->InjectNextFrame(eng::InputEvent::Up({from.x, from.y + 9}));
  for (int f = 0; f < 240; ++f) {
    app->Step();
    top = std::max(top, highest());
  }
  EXPECT_LE(top, kTitlesBottom);
}

TEST_F(Sandbox, TriggerCubeStillTakesAPress) {
  app->StepSeconds(3);
  eng::DieMesh* cube = app->scene().FindComponents<eng::DieMesh>().front();
  cube->GetComponent<eng::BoxCollider>()->SetTrigger(true);
  auto& probe = cube->gameObject().AddComponent<PressProbe>();
  app->InjectNextFrame(eng::InputEvent::Down(cube->transform().position().xy()));
  app->Step();
  EXPECT_EQ(probe.presses, 1);
}

}  // namespace
