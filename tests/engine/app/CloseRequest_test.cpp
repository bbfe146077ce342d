// A close request goes to the current scene's handler, which may take it; without one the app
// quits. It travels as an input event, so a recording replays it like the window gave it.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/App.h"
#include "engine/app/Recording.h"
#include "engine/core/SceneRegistry.h"
#include "support/ScratchFolder.h"

namespace {

eng::AppOptions Headless() {
  eng::AppOptions o;
  o.headless = true;
  return o;
}

TEST(CloseRequest, TheScenesHandlerMayTakeItUntilANewSceneLoads) {
  int asked = 0;
  {
    eng::App app(Headless());
    bool take = true;
    app.SetCloseHandler([&] {
      ++asked;
      return take;
    });
    app.InjectNextFrame(eng::InputEvent::Close());
    app.Step();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(app.quitRequested()) << "taken";
    app.Step();
    EXPECT_EQ(asked, 1) << "a close is one request, not a state";
    take = false;
    app.RequestClose();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(app.quitRequested()) << "declined";
  }
  // The handler belongs to the scene that set it.
  eng::App app(Headless());
  app.SetCloseHandler([&] { return ++asked, true; });
  eng::SceneRegistry::Add(-1, "close-next", [](eng::Scene&) {});
  app.Step();
  ASSERT_TRUE(app.LoadScene("close-next"));
  app.Step();
  app.RequestClose();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(app.quitRequested());
}

TEST(CloseRequest, ARecordedCloseReachesTheHandlerOnReplay) {
  ScratchFolder dir;
  const std::string path = (dir / "close.rec").string();
  {
    eng::AppOptions o = Headless();
    o.record = path;
    eng::App app(o);
    app.SetCloseHandler([] { return true; });
    app.Step();
    app.InjectNextFrame(eng::InputEvent::Close());
    app.Step();
    app.Step();
  }
  eng::AppOptions o = Headless();
  o.replay = path;
  eng::App app(o);
  int askedAt = 0;
  app.SetCloseHandler([&] { return askedAt = static_cast<int>(app.frame()), true; });
  EXPECT_EQ(app.Run(), 0) << "the replay ends with its frames";
  EXPECT_EQ(askedAt, 2);
  EXPECT_EQ(app.frame(), 3u);
}

}  // namespace
