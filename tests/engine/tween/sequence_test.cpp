/*
 * Steps an App by hand and checks when a tween sequence fires its callbacks and where the object
 * stands at that moment. Most tests share one timeline from Build(), whose callbacks append to
 * marks, and then compare the recorded order, frames and positions. The cases cover normal frames,
 * one oversized frame, delays and intervals, and killing a sequence from outside or from its own
 * callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/tween/TweenSystem.h"

namespace {

using eng::Ease;
using eng::GameObject;
using eng::Vec3;

class SequenceTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so app must stay ahead of the references taken from
  // it.
  eng::App app{};
  eng::Scene& scene = app.scene();
  eng::TweenSystem& tweens = scene.System<eng::TweenSystem>();
  GameObject& obj = scene.CreateObject("token");

  struct Mark {
    std::string what;
    unsigned long long frame;
    float x, y;
  };
  std::vector<Mark> marks;

  // The label is copied into the callback, but position and frame are read when it runs, so a mark
  // shows the state at firing time.
  std::function<void()> Note(std::string what) {
    return [this, what] {
      Vec3 p = obj.transform().position();
      marks.push_back({what, app.frame(), p.x, p.y});
    };
  }

  // x: 0 -> 1 over [0, 0.5]; y: 0 -> 2 over [0.5, 1.0]; a scale inserted over [0.25, 0.75].
  eng::Sequence Build() {
    // Callbacks are inserted out of time order on purpose: 0.5, 0.25, 0.5, 0. They must run sorted
    // by time, with the two at 0.5 keeping their insertion order.
    eng::Sequence seq = tweens.NewSequence(obj);
    seq.Append(tweens.MoveX(obj, 1, 0.5f).SetEase(Ease::Linear).OnComplete(Note("x done")))
        .Append(tweens.MoveY(obj, 2, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, tweens.Scale(obj, 2, 0.5f))
        .InsertCallback(0.5f, Note("at 0.5 first"))
        .InsertCallback(0.25f, Note("at 0.25"))
        .InsertCallback(0.5f, Note("at 0.5 second"))
        .InsertCallback(0, Note("at 0"))
        .AppendCallback(Note("appended"))
        .OnComplete(Note("sequence done"));
    return seq;
  }
};

TEST_F(SequenceTest, CallbacksFireOnTheFrameTheirTimeIsReachedInInsertionOrder) {
  eng::Sequence seq = Build();
  // The inserted scale ends at 0.25 + 0.5 = 0.75, inside the two appended moves, so it does not
  // lengthen the sequence.
  EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
  app.StepSeconds(1.5f);

  std::vector<std::string> order;
  for (auto& m : marks) order.push_back(m.what);
  EXPECT_EQ(order, (std::vector<std::string>{"at 0", "at 0.25", "x done", "at 0.5 first", "at 0.5 second",
                                             "appended", "sequence done"}));
  // Frames of 1/60 s: time t is reached on frame 60 t.
  std::vector<unsigned long long> frames;
  // Time 0 is reported on frame 1, since nothing runs before the first step.
  for (auto& m : marks) frames.push_back(m.frame);
  EXPECT_EQ(frames, (std::vector<unsigned long long>{1, 15, 30, 30, 30, 60, 60}));
  // The callback at 0.5 sees the first move ended exactly and the second not yet begun.
  EXPECT_EQ(marks[3].x, 1.0f);
  EXPECT_EQ(marks[3].y, 0.0f);
  EXPECT_EQ(obj.transform().position(), Vec3(1, 2, 0));
  EXPECT_EQ(obj.transform().localScale(), Vec3(2, 2, 2));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, OneLongFrameRunsTheTimelineInOrderAndEachCallbackSeesItsOwnTime) {
  Build();
  // A single step passes the whole 1 s timeline, so the object must be brought to each callback's
  // time before that callback runs, not straight to the end.
  app.Step(3.0f);
  ASSERT_EQ(marks.size(), 7u);
  EXPECT_EQ(marks[1].what, "at 0.25");
  EXPECT_FLOAT_EQ(marks[1].x, 0.5f);  // the linear move halfway, as at 0.25 s
  EXPECT_EQ(marks[3].what, "at 0.5 first");
  EXPECT_EQ(marks[3].x, 1.0f);
  EXPECT_EQ(marks.back().what, "sequence done");
  for (auto& m : marks) EXPECT_EQ(m.frame, 1u);
  EXPECT_EQ(obj.transform().position(), Vec3(1, 2, 0));
}

TEST_F(SequenceTest, AppendedTweensStartFromWhereThePreviousEndedAndADelayShiftsTheWhole) {
  obj.transform().SetPosition({5, 0, 0});
  eng::Sequence seq = tweens.NewSequence(obj);
  seq.Append(tweens.MoveX(obj, 1, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.25f)
      .Append(tweens.MoveX(obj, 3, 0.5f).SetEase(Ease::Linear))
      .SetDelay(0.5f);
  // The sum is 0.5 + 0.25 + 0.5; the start delay is not counted. With it, the second move runs
  // from 1.25 s to 1.75 s.
  EXPECT_FLOAT_EQ(seq.duration(), 1.25f);
  app.StepSeconds(0.5f);
  EXPECT_EQ(obj.transform().position().x, 5.0f);  // still in the delay
  app.StepSeconds(0.5f);
  EXPECT_EQ(obj.transform().position().x, 1.0f);
  app.StepSeconds(0.2f);
  EXPECT_EQ(obj.transform().position().x, 1.0f);  // the interval
  app.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(obj.transform().position().x, 2.0f);  // 1 -> 3, halfway
  app.StepSeconds(0.25f);
  EXPECT_EQ(obj.transform().position().x, 3.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillCompletingRunsTheRestInOrderAndKillingFromACallbackStopsIt) {
  eng::Sequence seq = Build();
  app.StepSeconds(0.1f);
  // Only "at 0" has fired by 0.1 s. Completing must run the other six without repeating it.
  seq.Kill(true);
  std::vector<std::string> order;
  for (auto& m : marks) order.push_back(m.what);
  EXPECT_EQ(order, (std::vector<std::string>{"at 0", "at 0.25", "x done", "at 0.5 first", "at 0.5 second",
                                             "appended", "sequence done"}));
  EXPECT_EQ(obj.transform().position(), Vec3(1, 2, 0));

  marks.clear();
  // Back to the origin, so that x = 0.5 below again means halfway through the first move.
  obj.transform().SetPosition({});
  eng::Sequence second = Build();
  // Captured by reference, so second must outlive the stepping. Added after Build(), this callback
  // runs after the "at 0.25" note, which is why that mark is still recorded.
  second.InsertCallback(0.25f, [&] { second.Kill(); });
  app.StepSeconds(2);
  ASSERT_EQ(marks.size(), 2u);  // "at 0" and "at 0.25"; nothing after the kill
  EXPECT_EQ(marks[1].what, "at 0.25");
  // A plain Kill leaves the object where it was instead of moving it to the end.
  EXPECT_FLOAT_EQ(obj.transform().position().x, 0.5f);
  EXPECT_EQ(tweens.activeCount(), 0u);

  marks.clear();
  eng::Sequence third = Build();
  third.InsertCallback(0.25f, [&] { third.Kill(true); });  // from inside its own run
  app.StepSeconds(0.25f);
  EXPECT_EQ(marks.back().what, "sequence done");
  // Seven marks, the same as an undisturbed run, show that the nested completion neither skips nor
  // repeats a callback.
  EXPECT_EQ(marks.size(), 7u);
}

}  // namespace
