/*
 * Runs three small components in a headless app: the frame counter ShowFps, the spinning
 * decoration Snake and the draggable test probe. Input events are queued for a coming frame and
 * take effect when the app steps to it, so the order of injecting and stepping matters. Frame
 * lengths and time scale vary between cases to show that results depend on time, not on the number
 * of frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Debug.h"
#include "engine/render/Gui.h"
#include "game/front/ShowFps.h"
#include "game/front/Snake.h"
#include "game/front/test.h"
#include "support/HeadlessApp.h"

namespace {

TEST(ShowFps, SixtiethSecondFramesShowSixtyAfterOneInterval) {
  struct Case {
    float frame, timeScale;
    const char* shown;
  };
  const Case cases[] = {{1.0f / 60, 1, "60.00FPS"}, {1.0f / 300, 1, "300.00FPS"}, {1.0f / 60, 0.5f, "60.00FPS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    HeadlessApp app;
    auto& fps = app->scene().CreateObject("fps").AddComponent<ShowFps>();
    eng::Time::SetTimeScale(c.timeScale);
    // One interval of game time: a slowed game takes longer to fill it, and still counts the
    // frames the screen shows.
    float interval = fps._updateInterval / c.timeScale;
    // The cast truncates, so adding a half rounds to the nearest frame; a quotient of 59.9999
    // would otherwise lose one.
    int frames = static_cast<int>(interval / c.frame + 0.5f);
    for (int i = 0; i < frames - 1; ++i) app->Step(c.frame);
    EXPECT_EQ(fps.fpsFormat, "");
    app->Step(c.frame);
    if (fps.fpsFormat.empty()) app->Step(c.frame);  // float sums may end the interval a frame late
    EXPECT_EQ(fps.fpsFormat, c.shown);
    // The time scale is set through a static call, not on the app, so it goes back to 1 before the
    // next case.
    eng::Time::SetTimeScale(1);
  }
}

TEST(ShowFps, DrawnOnlyOnceShownAtItsPlace) {
  HeadlessApp app;
  auto& fps = app->scene().CreateObject("fps").AddComponent<ShowFps>();
  app->StepSeconds(1.1f);
  // The 1.1 s have filled an interval, so a text is ready. Clearing the labels first means
  // whatever is found afterwards was drawn by the step that follows.
  eng::Gui::Clear();
  app->Step();
  EXPECT_TRUE(eng::Gui::labels().empty());
  app->InjectNextFrame(eng::InputEvent::KeyPress(ShowFps::kToggleKey));
  app->Step();
  ASSERT_TRUE(fps.shown);
  ASSERT_EQ(eng::Gui::labels().size(), 1u);
  EXPECT_EQ(eng::Gui::labels()[0].text, fps.fpsFormat);
  EXPECT_EQ(eng::Gui::labels()[0].screen, (eng::Vec2{100, 100}));
  eng::Gui::Clear();
}

// With the decoration at (2, 1), the pointer at (2.5, 1.5) is about 0.71 away and turns it. At
// (3.5, 1) the distance is exactly 1.5, which already counts as outside, and at (2, 3) it is 2.
TEST(Snake, SpinsThirtyDegreesASecondOnlyWithThePointerInside) {
  struct Case {
    const char* name;
    eng::Vec2 pointer;
    float frame;
    float degrees;  // after one second
  };
  // The decoration stands at (2, 1) with Distance 1.5.
  const Case cases[] = {
      {"inside, 60 fps", {2.5f, 1.5f}, 1.0f / 60, 30},
      {"inside, 300 fps", {2.5f, 1.5f}, 1.0f / 300, 30},
      {"exactly at Distance", {3.5f, 1}, 1.0f / 60, 0},
      {"outside", {2, 3}, 1.0f / 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessApp app;
    eng::GameObject& obj = app->scene().CreateObject("decoration");
    obj.transform().SetLocalPosition({2, 1, 0.5f});
    obj.transform().SetLocalEulerAngles({10, 0, 0});
    obj.AddComponent<Snake>().Distance = 1.5f;
    app->InjectNextFrame(eng::InputEvent::Move(c.pointer));
    int frames = static_cast<int>(1 / c.frame + 0.5f);
    for (int i = 0; i < frames; ++i) app->Step(c.frame);
    eng::Vec3 e = obj.transform().localEulerAngles();
    EXPECT_NEAR(e.x, 10, 0.01f) << "the tilt stays";
    // An angle may be reported between 0 and 360; a turn of -30 would read 330. Mapping it back
    // keeps the direction of the spin in the check.
    float z = e.z > 180 ? e.z - 360 : e.z;
    EXPECT_NEAR(z, c.degrees, 0.05f);
  }
}

TEST(DragProbe, FollowsTheDragKeepingItsDepthAndLogsOnlyWithTheLogOn) {
  for (bool log : {false, true}) {
    SCOPED_TRACE(log ? "--log" : "no log");
    HeadlessApp app(7, [&](eng::AppOptions& o) { o.log = log; });
    eng::GameObject& obj = app->scene().CreateObject("probe");
    obj.transform().SetLocalPosition({0, 0, 0.3f});
    obj.AddComponent<eng::BoxCollider>().SetSize({1, 1, 0.2f});
    auto& probe = obj.AddComponent<test>();
    probe.nextPos = {1, 0};  // far apart for any frame: the second line is written too

    testing::internal::CaptureStderr();
    // The press and the two moves fall on three successive frames, which the loop below steps
    // through. The grab is at the probe's own centre, so it ends exactly under the pointer at
    // (1.5, 2.5).
    app->InjectNextFrame(eng::InputEvent::Down({0, 0}));
    app->Inject(app->frame() + 2, eng::InputEvent::Move({1, 2}));
    app->Inject(app->frame() + 3, eng::InputEvent::Move({1.5f, 2.5f}));
    for (int i = 0; i < 3; ++i) app->Step();
    EXPECT_TRUE(probe.isOndrag);
    eng::Vec3 at = obj.transform().position();
    EXPECT_FLOAT_EQ(at.x, 1.5f);
    EXPECT_FLOAT_EQ(at.y, 2.5f);
    EXPECT_FLOAT_EQ(at.z, 0.3f);
    app->InjectNextFrame(eng::InputEvent::Up({1.5f, 2.5f}));
    for (int i = 0; i < 2; ++i) app->Step();
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(probe.isOndrag);
    if (!log) {
      EXPECT_EQ(out, "");
    } else {
      // The two debug lines must come one directly after the other, 0 before 1.
      EXPECT_NE(out.find("[debug] 0\n[debug] 1\n"), std::string::npos) << out;
    }
  }
}

}  // namespace
