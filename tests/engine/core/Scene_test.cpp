/*
 * Runs a scene frame by frame and checks when things happen: component callbacks, destruction,
 * delayed calls, coroutines, lookups and messages. Small components write what they see into a log
 * or a list of frame numbers, and the tests compare that with the expected order. The fixture
 * steps a whole App, whose default step is 1/60 s, so times in seconds turn into exact frame
 * counts.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace {

// Records its life and the frame on which things happen.
struct Probe : eng::Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  // The log is borrowed, not owned, and is written to as late as OnDestroy, so it must outlive the
  // component.
  explicit Probe(std::vector<std::string>* l, std::string i = "p") : log(l), id(std::move(i)) {}
  void Awake() override { log->push_back(id + ":awake"); }
  void Start() override { log->push_back(id + ":start"); }
  void Update() override { log->push_back(id + ":update"); }
  void OnDestroy() override { log->push_back(id + ":destroy"); }
};

struct Fixture : ::testing::Test {
  std::vector<std::string> log;  // before the app: its scene's OnDestroy calls write here
  eng::App app;
  eng::Scene& scene() { return app.scene(); }
};

TEST_F(Fixture, LifecycleOrderAwakeAtOnceStartBeforeFirstUpdate) {
  auto& a = scene().CreateObject("a");
  a.AddComponent<Probe>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:awake"}));
  auto& b = scene().CreateObject("b");
  b.AddComponent<Probe>(&log, "b");
  app.Step();
  // All starts come before the first update, so a component's Update may count on the others added
  // before that frame having started.
  EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "b:awake", "a:start", "b:start", "a:update", "b:update"}));
}

TEST_F(Fixture, InactiveObjectsNeitherStartNorUpdateUntilShown) {
  auto& parent = scene().CreateObject("parent");
  auto& child = scene().CreateObject("child", &parent);
  child.AddComponent<Probe>(&log, "c");
  // Only the parent is hidden, which must hold back the child as well. Awake has already run,
  // since it comes with AddComponent.
  parent.SetActive(false);
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"c:awake"}));
  parent.SetActive(true);
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:start", "c:update"}));
}

TEST_F(Fixture, DestroyTakesEffectAtEndOfFrameAndEmptiesRefs) {
  auto& parent = scene().CreateObject("parent");
  auto& child = scene().CreateObject("child", &parent);
  auto& probe = child.AddComponent<Probe>(&log, "c");
  eng::Ref<eng::GameObject> refParent(parent);
  eng::Ref<Probe> refProbe(probe);
  // Only the parent is named here, yet the child and its probe must go with it, and both Refs must
  // then read as empty instead of dangling.
  scene().Destroy(parent);
  EXPECT_TRUE(refParent) << "still there until the end of the frame";
  app.Step();
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refProbe);
  EXPECT_EQ(log.back(), "c:destroy");
  EXPECT_EQ(scene().Find("child"), nullptr);
}

TEST_F(Fixture, DelayedDestroyHappensOnTheFrameItsTimeComes) {
  auto& obj = scene().CreateObject("o");
  eng::Ref<eng::GameObject> ref(obj);
  scene().Destroy(obj, 0.1f);  // six frames of 1/60 s
  for (int i = 0; i < 5; ++i) app.Step();
  // Five frames make 0.083 s, short of 0.1 s. The sixth reaches it, and rounding in the summed
  // time must not push the removal to a seventh.
  EXPECT_TRUE(ref);
  app.Step();
  EXPECT_FALSE(ref);
}

// Records the frame of each "Ping". The operation is registered in Awake, so Invoke and
// SendMessage can find it by name as soon as AddComponent returns.
struct Caller : eng::Component {
  std::vector<unsigned long long> fired;
  void Awake() override {
    RegisterOperation("Ping", [this] { fired.push_back(eng::Time::frameCount()); });
  }
};

TEST_F(Fixture, InvokeFiresOnTheRightFrameAndNeverAfterItsObjectIsGone) {
  auto& a = scene().CreateObject("a").AddComponent<Caller>();
  auto& bObj = scene().CreateObject("b");
  auto& b = bObj.AddComponent<Caller>();
  a.Invoke("Ping", 1.0f);  // before frame 1: due after 60 frames
  b.Invoke("Ping", 1.0f);
  for (int i = 0; i < 59; ++i) app.Step();
  EXPECT_TRUE(a.fired.empty());
  scene().Destroy(bObj);
  // From here on only a may be read: b's component goes away with its object, which leaves the
  // reference b dangling.
  app.Step();
  EXPECT_EQ(a.fired, (std::vector<unsigned long long>{60}));
  // b was destroyed at the end of frame 59 and its call is dropped with it.
  app.StepSeconds(2);
  EXPECT_EQ(a.fired.size(), 1u);
}

TEST_F(Fixture, CancelInvokeDropsPendingCalls) {
  auto& a = scene().CreateObject("a").AddComponent<Caller>();
  a.Invoke("Ping", 0.1f);
  a.CancelInvoke();
  // Half a second is 30 frames, well past the sixth, on which the call was due.
  app.StepSeconds(0.5f);
  EXPECT_TRUE(a.fired.empty());
}

// Notes the number of each step with the frame it ran on. Walk uses this after every wait, so it
// must not be resumed once the component is gone.
struct Walker : eng::Component {
  std::vector<std::pair<int, unsigned long long>>* steps;
  explicit Walker(std::vector<std::pair<int, unsigned long long>>* s) : steps(s) {}
  eng::Routine Walk() {
    steps->push_back({0, eng::Time::frameCount()});
    co_await eng::WaitForSeconds(0.5f);
    steps->push_back({1, eng::Time::frameCount()});
    co_await eng::NextFrame{};
    steps->push_back({2, eng::Time::frameCount()});
    co_await eng::WaitForSeconds(1.0f);
    steps->push_back({3, eng::Time::frameCount()});
  }
};

TEST_F(Fixture, RoutinesStepOnTheirFramesAndStopWithTheirObject) {
  std::vector<std::pair<int, unsigned long long>> steps;
  auto& obj = scene().CreateObject("w");
  auto& w = obj.AddComponent<Walker>(&steps);
  app.Step();                // frame 1
  w.StartCoroutine(w.Walk());  // runs at once, up to the first wait (frame 1)
  app.StepSeconds(0.5f);     // frames 2..31: 30 frames make 0.5 s
  app.Step();                // frame 32
  // An ASSERT, because the lines below index into steps. The half-second wait begun on frame 1
  // ends on frame 31, and the frame wait on 32.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0], (std::pair<int, unsigned long long>{0, 1}));
  EXPECT_EQ(steps[1], (std::pair<int, unsigned long long>{1, 31}));
  EXPECT_EQ(steps[2].second, 32u) << "the step after the frame wait comes one frame later";
  scene().Destroy(obj);
  // The last wait would end one second after frame 32, on frame 92. These 120 frames go well past
  // it, so a routine still alive would add a fourth step.
  app.StepSeconds(2);
  EXPECT_EQ(steps.size(), 3u);
}

TEST_F(Fixture, FindByTagKeepsListingOrderAndSkipsHiddenObjects) {
  auto& first = scene().CreateObject("first");
  auto& group = scene().CreateObject("group");
  auto& inner = scene().CreateObject("inner", &group);
  auto& hidden = scene().CreateObject("hidden");
  auto& last = scene().CreateObject("last");
  // The group itself gets no tag: its child must be found on its own account, in its place between
  // first and last.
  for (auto* o : {&first, &inner, &hidden, &last}) o->tag = "Tag_x";
  hidden.SetActive(false);
  auto found = scene().FindGameObjectsWithTag("Tag_x");
  EXPECT_EQ(found, (std::vector<eng::GameObject*>{&first, &inner, &last}));
  EXPECT_EQ(scene().FindWithTag("Tag_x"), &first);
  EXPECT_EQ(scene().Find("inner"), &inner);
  EXPECT_EQ(scene().Find("nobody"), nullptr);
}

TEST_F(Fixture, InstantiatePlacesTheTemplateUnderItsParent) {
  auto& parent = scene().CreateObject("parent");
  parent.transform().SetPosition({1, 2, 0});
  eng::Template tmpl = [](eng::GameObject& root) {
    auto& child = root.scene().CreateObject("part", &root);
    child.transform().SetLocalPosition({0, 1, 0});
  };
  // The position is given in the world, not relative to the parent: the clone lands at (5, 5)
  // although its parent stands at (1, 2).
  auto& made = scene().Instantiate(tmpl, &parent, {5, 5, 0}, eng::Quat::Euler(0, 0, 90));
  EXPECT_EQ(made.parent(), &parent);
  eng::Vec3 p = made.transform().position();
  EXPECT_NEAR(p.x, 5, 1e-5);
  EXPECT_NEAR(p.y, 5, 1e-5);
  // The part sits one unit along the clone's turned y axis.
  eng::Vec3 part = made.FindChild("part")->transform().position();
  // The quarter turn about z takes the part's offset (0, 1) to (-1, 0), so it ends at (4, 5).
  EXPECT_NEAR(part.x, 4, 1e-5);
  EXPECT_NEAR(part.y, 5, 1e-5);
}

TEST_F(Fixture, SendMessageReachesEveryComponentWithTheOperation) {
  auto& obj = scene().CreateObject("o");
  auto& a = obj.AddComponent<Caller>();
  auto& b = obj.AddComponent<Caller>();
  app.Step();
  // True means some component had the operation. Both Callers register "Ping" under the same name,
  // and the second must not replace the first or be passed over.
  EXPECT_TRUE(obj.SendMessage("Ping"));
  EXPECT_FALSE(obj.SendMessage("Nope"));
  EXPECT_EQ(a.fired.size(), 1u);
  EXPECT_EQ(b.fired.size(), 1u);
}

}  // namespace
