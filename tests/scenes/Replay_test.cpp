#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/app/App.h"
#include "game/scenes/SandboxScene.h"
#include "support/HeadlessApp.h"
#include "engine/core/Scene.h"
#include "engine/render/DieMesh.h"
#include "support/ScratchFolder.h"

namespace {

struct Pose {
  eng::Vec3 p;
  eng::Quat q;
};

std::vector<Pose> CubePoses(eng::Scene& scene) {
  std::vector<Pose> out;
  for (eng::DieMesh* m : scene.FindComponents<eng::DieMesh>())
    out.push_back({m->transform().position(), m->transform().rotation()});
  return out;
}

// Flicks a cube the way a hand does: press on it, drag a little over a few frames, let go.
void Flick(eng::App& app, eng::Vec2 from, eng::Vec2 step, unsigned long long frame) {
  app.Inject(frame, eng::InputEvent::Down(from));
  for (int i = 1; i <= 4; ++i) app.Inject(frame + i, eng::InputEvent::Move(from + step * static_cast<float>(i)));
  app.Inject(frame + 5, eng::InputEvent::Up(from + step * 4.0f));
}

TEST(Replay, RecordedSandboxFlicksReplayToTheSameFinalTransforms) {
  RegisterSandboxScene();
  ScratchFolder dir;
  std::string rec = (dir / "run.rec").string();

  std::vector<Pose> recorded;
  {
    HeadlessApp app(99, [&](eng::AppOptions& o) {
      o.record = rec;
      o.scene = "sandbox";
    });
    ASSERT_TRUE(app->LoadScene(std::string("sandbox")));
    app->StepSeconds(3);  // the opening throws settle
    // Press where each cube now lies and flick it.
    auto poses = CubePoses(app->scene());
    ASSERT_FALSE(poses.empty());
    unsigned long long frame = app->frame() + 1;
    for (size_t i = 0; i < poses.size() && i < 3; ++i, frame += 30)
      Flick(*app, poses[i].p.xy(), {0.3f, 0.1f * static_cast<float>(i)}, frame);
    // Frame lengths that vary like a window's do.
    for (int i = 0; i < 400; ++i) app->Step(i % 3 == 0 ? 1 / 50.0f : 1 / 75.0f);
    recorded = CubePoses(app->scene());
  }

  HeadlessApp replay(0, [&](eng::AppOptions& o) {
    o.seed.reset();  // the recording's seed
    o.replay = rec;
  });
  ASSERT_TRUE(replay->replaying());
  ASSERT_TRUE(replay->LoadScene(std::string("sandbox")));
  EXPECT_EQ(replay->Run(), 0);
  auto replayed = CubePoses(replay->scene());
  ASSERT_EQ(replayed.size(), recorded.size());
  bool anyMoved = false;
  for (size_t i = 0; i < recorded.size(); ++i) {
    EXPECT_EQ(std::memcmp(&replayed[i], &recorded[i], sizeof(Pose)), 0) << "cube " << i;
    anyMoved |= recorded[i].p.x != 0;
  }
  EXPECT_TRUE(anyMoved);
}

}  // namespace
