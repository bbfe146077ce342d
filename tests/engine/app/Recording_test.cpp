/*
 * Checks that a recorded run survives the trip through its file, that a malformed file is refused
 * with a message, and that a replay takes its speed from the recording. A Recording holds the
 * seed, the scene, the time scale, the frame lengths and the events; Load returns an empty string
 * on success and the complaint otherwise. The last test goes through App instead: one App records
 * and is destroyed, then a second replays the file it left. The time scale is static, so both Apps
 * and the test itself act on the same one.
 */
#include "engine/app/Recording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "support/ScratchFolder.h"

namespace {

// Replaces run.rec with the text and returns what Load says of it. The stream is a temporary,
// closed at the end of its statement, so the text is on disk before Load opens the file.
std::string Load(const ScratchFolder& dir, const std::string& text, eng::Recording& r) {
  std::string path = (dir / "run.rec").string();
  std::ofstream(path) << text;
  return r.Load(path);
}

// Every field of a recording is checked: a bad one gives one line naming the file, never an
// exception.
TEST(Recording, EveryBadFieldGivesOneLine) {
  ScratchFolder dir;
  // Completes a recording with valid fields, so that the one before it is the only thing wrong. It
  // starts with a comma and leaves the object open; each row using it adds the closing brace.
  const std::string tail = R"(, "frame_seconds": [0.016], "events": [])";
  struct Case {
    const char* name;
    std::string text;
    const char* said;
  } cases[] = {
      {"scene a number", R"({"seed": 1, "scene": 1)" + tail + "}", "scene must be"},
      {"scene null", R"({"seed": 1, "scene": null)" + tail + "}", "scene must be"},
      {"scene a list", R"({"seed": 1, "scene": ["1"])" + tail + "}", "scene must be"},
      {"scene not a scene", R"({"seed": 1, "scene": "abc")" + tail + "}", "scene must be"},
      {"scene past int", R"({"seed": 1, "scene": "99999999999999999999")" + tail + "}", "scene must be"},
      {"scene 4", R"({"seed": 1, "scene": "4")" + tail + "}", "scene must be"},
      {"scene -1", R"({"seed": 1, "scene": "-1")" + tail + "}", "scene must be"},
      {"scene with space", R"({"seed": 1, "scene": " 1")" + tail + "}", "scene must be"},
      {"not JSON", "{\"seed\": 1,", "not a recording"},
      {"a list", "[]", "not a recording"},
      {"no seed", R"({"scene": "1")" + tail + "}", "seed must be"},
      {"negative seed", R"({"seed": -1)" + tail + "}", "seed must be"},
      {"seed a string", R"({"seed": "1")" + tail + "}", "seed must be"},
      {"time_scale a string", R"({"seed": 1, "time_scale": "4")" + tail + "}", "time_scale must be"},
      {"time_scale negative", R"({"seed": 1, "time_scale": -1)" + tail + "}", "time_scale must be"},
      {"time_scale past 16", R"({"seed": 1, "time_scale": 17)" + tail + "}", "time_scale must be"},
      {"frame_seconds missing", R"({"seed": 1, "events": []})", "frame_seconds must be a list"},
      {"frame length a string", R"({"seed": 1, "frame_seconds": ["x"], "events": []})", "frame length"},
      {"frame length 2 s", R"({"seed": 1, "frame_seconds": [2], "events": []})", "frame length"},
      {"frame length negative", R"({"seed": 1, "frame_seconds": [-0.1], "events": []})", "frame length"},
      {"events an object", R"({"seed": 1, "frame_seconds": [], "events": {}})", "events must be a list"},
      {"event a number", R"({"seed": 1, "frame_seconds": [], "events": [3]})", "needs a frame and a type"},
      {"event frame negative", R"({"seed": 1, "frame_seconds": [], "events": [{"frame": -1, "type": "up", "x": 0, "y": 0}]})",
       "needs a frame and a type"},
      {"event type unknown", R"({"seed": 1, "frame_seconds": [], "events": [{"frame": 1, "type": "fly"}]})",
       "unknown event type"},
      {"event type a number", R"({"seed": 1, "frame_seconds": [], "events": [{"frame": 1, "type": 2}]})",
       "needs a frame and a type"},
      {"key missing", R"({"seed": 1, "frame_seconds": [], "events": [{"frame": 1, "type": "keydown"}]})", "key code"},
      {"key past 32 bits", R"({"seed": 1, "frame_seconds": [], "events": [{"frame": 1, "type": "keyup", "key": 4294967296}]})",
       "key code"},
      {"key a real", R"({"seed": 1, "frame_seconds": [], "events": [{"frame": 1, "type": "keyup", "key": 1.5}]})",
       "key code"},
      {"pointer without y", R"({"seed": 1, "frame_seconds": [], "events": [{"frame": 1, "type": "down", "x": 1}]})",
       "needs x and y"},
      {"pointer past float", R"({"seed": 1, "frame_seconds": [], "events": [{"frame": 1, "type": "move", "x": 1e300, "y": 0}]})",
       "out of range"},
  };
  for (const Case& c : cases) {
    eng::Recording r;
    std::string error;
    // The assignment sits inside the check so that an exception is reported under the case's name
    // and the loop goes on; error would then stay empty and fail the next check too.
    EXPECT_NO_THROW(error = Load(dir, c.text, r)) << c.name;
    EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find("run.rec"), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
  }
  eng::Recording r;
  EXPECT_NE(r.Load(dir.path().string()).find("is a folder"), std::string::npos);
  EXPECT_NE(r.Load((dir / "none.rec").string()).find("cannot read"), std::string::npos);
}

TEST(Recording, SavedRunsLoadBack) {
  ScratchFolder dir;
  // No scene, numbers as text and a name all load; the table above has 4, -1 and abc refused.
  for (const char* scene : {"", "0", "3", "sandbox"}) {
    eng::Recording out;
    // The largest unsigned 64-bit value, which a detour through a double or a signed integer would
    // not bring back intact.
    out.seed = 18446744073709551615ull;
    out.scene = scene;
    out.timeScale = 4;
    // Compared for equality after loading, so the file must keep enough digits to give back the
    // same floats.
    out.frameSeconds = {1 / 60.0f, 0.1f};
    // Two events share frame 2 and must keep their order, the release before the key. The key code
    // is negative because codes are signed.
    out.events = {{1, eng::InputEvent::Down({1.5f, -2})}, {2, eng::InputEvent::Up({0, 0})},
                  {2, eng::InputEvent::KeyPress(-5)}, {3, eng::InputEvent::Close()}};
    std::string path = (dir / "run.rec").string();
    ASSERT_TRUE(out.Save(path));
    eng::Recording in;
    ASSERT_EQ(in.Load(path), "") << scene;
    EXPECT_EQ(in.seed, out.seed);
    EXPECT_EQ(in.scene, scene);
    EXPECT_EQ(in.timeScale, 4);
    EXPECT_EQ(in.frameSeconds, out.frameSeconds);
    ASSERT_EQ(in.events.size(), 4u);
    EXPECT_EQ(in.events[0].event.world.x, 1.5f);
    EXPECT_EQ(in.events[2].event.key, -5);
    EXPECT_EQ(in.events[3].event.type, eng::InputEvent::Type::Close);
    EXPECT_EQ(in.events[3].frame, 3u);
  }
  // A recording made before scenes and speeds were logged has no scene and was played at 1x.
  eng::Recording old;
  // Set to something other than 1, so the check below shows that Load resets a missing time_scale
  // and does not leave the old value standing.
  old.timeScale = 2;
  EXPECT_EQ(Load(dir, R"({"seed": 1, "frame_seconds": [], "events": []})", old), "");
  EXPECT_EQ(old.scene, "");
  EXPECT_EQ(old.timeScale, 1);
}

// A run recorded at 4x replays at 4x, whatever speed the replaying run was set to.
TEST(Recording, AReplayRunsAtTheSpeedItWasPlayedAt) {
  ScratchFolder dir;
  const std::string path = (dir / "fast.rec").string();
  // The pointer to member picks which option receives the path, so one helper serves both the
  // recording and the replaying App.
  auto headless = [](std::string eng::AppOptions::*file, const std::string& path) {
    eng::AppOptions o;
    o.headless = true;
    o.*file = path;
    return o;
  };
  {
    // The inner scope destroys this App before the file is read back below.
    eng::App app(headless(&eng::AppOptions::record, path));
    // Set before the first step, this is the speed the recording keeps; the 2 set after that step
    // does not replace it.
    eng::Time::SetTimeScale(4);
    app.Step();
    eng::Time::SetTimeScale(2);  // later changes come from the game's own input, which is recorded
    app.Step();
  }
  eng::Recording saved;
  ASSERT_EQ(saved.Load(path), "");
  EXPECT_EQ(saved.timeScale, 4);
  eng::App app(headless(&eng::AppOptions::replay, path));
  // Comes after the App is built, so the step itself has to bring back the recorded 4; applying it
  // only in the constructor would be undone here.
  eng::Time::SetTimeScale(1);
  app.Step();
  EXPECT_EQ(eng::Time::timeScale(), 4);
  // One frame of 1/60 s at 4x gives about 0.067 s. The recording App's two steps, 4/60 and 2/60,
  // are not in the sum: the clock starts over for the replay.
  EXPECT_NEAR(eng::Time::time(), 4 / 60.0, 1e-6);
}

}  // namespace
