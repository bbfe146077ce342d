/*
 * Steps a scene by hand, frame by frame, and compares what its components recorded with exact
 * expected lists. The first tests use a shared fixture holding a log and an app; small components
 * write to vectors kept outside them, so the record can still be read once the component is gone.
 * The table of list cases goes further: each component reports a token from Start or Update, and
 * that report can trigger a change to the scene in the middle of the same frame. The last tests
 * look up components and systems by type, asking before and after each change so that an outdated
 * answer would show.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace {

// Records its life and the frame on which things happen.
struct Probe : eng::Component {
  // Borrowed, and written to as late as OnDestroy, so the vector must outlive the component.
  std::vector<std::string>* log = nullptr;
  std::string id;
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

// Both objects exist before the first Step, so the expected list shows two separate passes in that
// frame: every Start comes before the first Update, rather than each component starting and
// updating in turn.
TEST_F(Fixture, LifecycleOrderAwakeAtOnceStartBeforeFirstUpdate) {
  auto& a = scene().CreateObject("a");
  a.AddComponent<Probe>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:awake"}));
  auto& b = scene().CreateObject("b");
  b.AddComponent<Probe>(&log, "b");
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "b:awake", "a:start", "b:start", "a:update", "b:update"}));
}

// Only the parent's flag changes; the child is hidden through it. Awake is already in the log
// because it ran inside AddComponent, before the parent was hidden.
TEST_F(Fixture, InactiveObjectsNeitherStartNorUpdateUntilShown) {
  auto& parent = scene().CreateObject("parent");
  auto& child = scene().CreateObject("child", &parent);
  child.AddComponent<Probe>(&log, "c");
  parent.SetActive(false);
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"c:awake"}));
  parent.SetActive(true);
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:start", "c:update"}));
}

// Destroying the parent takes the child and its component along. After the Step the plain
// references point at dead objects, so only the Refs, the log and a search by name are consulted.
TEST_F(Fixture, DestroyTakesEffectAtEndOfFrameAndEmptiesRefs) {
  auto& parent = scene().CreateObject("parent");
  auto& child = scene().CreateObject("child", &parent);
  auto& probe = child.AddComponent<Probe>(&log, "c");
  eng::Ref<eng::GameObject> refParent(parent);
  eng::Ref<Probe> refProbe(probe);
  scene().Destroy(parent);
  EXPECT_TRUE(refParent) << "still there until the end of the frame";
  app.Step();
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refProbe);
  EXPECT_EQ(log.back(), "c:destroy");
  EXPECT_EQ(scene().Find("child"), nullptr);
}

// After five steps 5/60 s, about 0.083 s, has passed, which is short of 0.1 s; the sixth step
// reaches it.
TEST_F(Fixture, DelayedDestroyHappensOnTheFrameItsTimeComes) {
  auto& obj = scene().CreateObject("o");
  eng::Ref<eng::GameObject> ref(obj);
  scene().Destroy(obj, 0.1f);  // six frames of 1/60 s
  for (int i = 0; i < 5; ++i) app.Step();
  EXPECT_TRUE(ref);
  app.Step();
  EXPECT_FALSE(ref);
}

// Notes the frame number each time its "Ping" operation runs. Registering in Awake makes the
// operation available as soon as AddComponent returns, so a test can call Invoke before any frame
// has run.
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
  // Stops one frame short of the due time, so the next Step is the one that must fire a's call.
  for (int i = 0; i < 59; ++i) app.Step();
  EXPECT_TRUE(a.fired.empty());
  scene().Destroy(bObj);
  app.Step();
  EXPECT_EQ(a.fired, (std::vector<unsigned long long>{60}));
  // b was destroyed at the end of frame 59 and its call is dropped with it.
  app.StepSeconds(2);
  // An invoked call fires once: the two extra seconds are 120 more frames, yet a's list still has
  // a single entry.
  EXPECT_EQ(a.fired.size(), 1u);
}

// The call would be due after 6 frames; the half second stepped here is 30, so a call that
// survived the cancel would have shown up.
TEST_F(Fixture, CancelInvokeDropsPendingCalls) {
  auto& a = scene().CreateObject("a").AddComponent<Caller>();
  a.Invoke("Ping", 0.1f);
  a.CancelInvoke();
  app.StepSeconds(0.5f);
  EXPECT_TRUE(a.fired.empty());
}

// Writes pairs of step number and frame number. The vector belongs to the test, which reads it
// after the component has been destroyed.
struct Walker : eng::Component {
  std::vector<std::pair<int, unsigned long long>>* steps;
  explicit Walker(std::vector<std::pair<int, unsigned long long>>* s) : steps(s) {}
  // Each resume uses this component's member again, so the routine must not be resumed once the
  // component is gone.
  eng::Routine Walk() {
    steps->push_back({0, eng::Time::frameCount()});
    co_await eng::WaitForSeconds{0.5f};
    steps->push_back({1, eng::Time::frameCount()});
    co_await eng::NextFrame{};
    steps->push_back({2, eng::Time::frameCount()});
    co_await eng::WaitForSeconds{1.0f};
    steps->push_back({3, eng::Time::frameCount()});
  }
};

TEST_F(Fixture, RoutinesStepOnTheirFramesAndStopWithTheirObject) {
  std::vector<std::pair<int, unsigned long long>> steps;
  auto& obj = scene().CreateObject("w");
  auto& w = obj.AddComponent<Walker>(&steps);
  app.Step();                // frame 1
  // Started after frame 1 has run, so the entry made before the first wait carries frame number 1.
  w.StartCoroutine(w.Walk());  // runs at once, up to the first wait (frame 1)
  app.StepSeconds(0.5f);     // frames 2..31: 30 frames make 0.5 s
  app.Step();                // frame 32
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0], (std::pair<int, unsigned long long>{0, 1}));
  EXPECT_EQ(steps[1], (std::pair<int, unsigned long long>{1, 31}));
  EXPECT_EQ(steps[2].second, 32u) << "the step after the frame wait comes one frame later";
  scene().Destroy(obj);
  // The last wait began on frame 32 and would end 60 frames later, on frame 92. These two seconds
  // run to frame 152, so a routine that outlived its object would have added a fourth entry.
  app.StepSeconds(2);
  EXPECT_EQ(steps.size(), 3u);
}

// The listing goes first, group, inner, hidden, last, with a nested object right after its parent.
// The group has no tag and is left out, yet its tagged child is still found.
TEST_F(Fixture, FindByTagKeepsListingOrderAndSkipsHiddenObjects) {
  auto& first = scene().CreateObject("first");
  auto& group = scene().CreateObject("group");
  auto& inner = scene().CreateObject("inner", &group);
  auto& hidden = scene().CreateObject("hidden");
  auto& last = scene().CreateObject("last");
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
  // A template fills in a root it is handed: it adds the part as a child and places it relative to
  // that root, so the part follows wherever the clone is put.
  eng::Template tmpl = [](eng::GameObject& root) {
    auto& child = root.scene().CreateObject("part", &root);
    child.transform().SetLocalPosition({0, 1, 0});
  };
  // The position is in world space: under a parent at (1, 2, 0) the clone still ends at (5, 5, 0).
  // Read as a local position it would have come out at (6, 7, 0).
  auto& made = scene().Instantiate(tmpl, &parent, {5, 5, 0}, eng::Quat::Euler(0, 0, 90));
  EXPECT_EQ(made.parent(), &parent);
  eng::Vec3 p = made.transform().position();
  EXPECT_NEAR(p.x, 5, 1e-5);
  EXPECT_NEAR(p.y, 5, 1e-5);
  // The part sits one unit along the clone's turned y axis.
  eng::Vec3 part = made.FindChild("part")->transform().position();
  // A quarter turn about z takes the part's local offset (0, 1, 0) to (-1, 0, 0), and added to (5,
  // 5, 0) that gives (4, 5, 0). The tolerance absorbs float rounding in the rotation.
  EXPECT_NEAR(part.x, 4, 1e-5);
  EXPECT_NEAR(part.y, 5, 1e-5);
}

// The result tells whether the operation was found on the object at all. Two components of the
// same class each get the message once; the first to handle it doesn't stop the second.
TEST_F(Fixture, SendMessageReachesEveryComponentWithTheOperation) {
  auto& obj = scene().CreateObject("o");
  auto& a = obj.AddComponent<Caller>();
  auto& b = obj.AddComponent<Caller>();
  app.Step();
  EXPECT_TRUE(obj.SendMessage("Ping"));
  EXPECT_FALSE(obj.SendMessage("Nope"));
  EXPECT_EQ(a.fired.size(), 1u);
  EXPECT_EQ(b.fired.size(), 1u);
}

// The scene runs Start and Update from lists it keeps as components come and go. Each case
// changes something between frames or in the middle of one and checks, frame by frame, what
// started ("+a") and updated ("a"), in order: a walk of every component in creation order would
// give the same. Creation order is a, c, b while the hierarchy lists c (under P) first.
struct Lists {
  // Emptied before each Step, so it holds the starts and updates of a single frame in the order
  // they happened.
  std::vector<std::string> tokens;
  eng::App app;
  // Counted from 1 and set by the test loop before each frame; steps are matched against it.
  int frame = 0;
  struct Step {
    int frame;
    const char* during;  // nullptr: before the frame; else the token after which it runs
    std::function<void(Lists&)> act;
    // Keeps a step from running twice, and lets the test confirm at the end that it ran at all.
    bool done = false;
  };
  // Fire loops over this vector while an action runs, so an action must not add or remove steps.
  std::vector<Step> steps;
  eng::GameObject *P, *A, *C, *B;
  // Writing "struct Tagged" declares the type in the surrounding namespace before its definition,
  // which has to come later because its Say uses the members of Lists.
  struct Tagged* a;
  struct Tagged* b;
  struct Tagged* c;
  // Filled in only by the case that needs to reach the added component again in a later step.
  struct Tagged* d = nullptr;

  // Defined after Tagged, since adding a component needs its complete type.
  Lists();
  // Called by a component right after it reports a token, so the action runs inside that Start or
  // Update, while the scene is still in its pass. Steps meant for between frames have a null
  // "during", which is tested first because comparing a string with null is not allowed.
  void Fire(const std::string& token) {
    for (auto& s : steps)
      if (!s.done && s.frame == frame && s.during && token == s.during) {
        // Set before the action runs, so a token reported from inside the action could not start
        // the same step again.
        s.done = true;
        s.act(*this);
      }
  }
  eng::Scene& scene() { return app.scene(); }
};

struct Tagged : eng::Component {
  Lists* lists;
  std::string id;
  Tagged(Lists* l, std::string i, bool offFromTheStart = false) : lists(l), id(std::move(i)) {
    if (offFromTheStart) enabled = false;
  }
  void Start() override { Say("+" + id); }
  void Update() override { Say(id); }
  void Say(const std::string& token) {
    // The token is recorded before Fire, so anything the action causes comes after it in the list.
    lists->tokens.push_back(token);
    lists->Fire(token);
  }
};

Lists::Lists() {
  P = &scene().CreateObject("P");
  A = &scene().CreateObject("A");
  // P is the first root, so a walk of the tree would meet c, a, b, while the components are made
  // in the order a, c, b. The difference lets the cases tell the two orders apart.
  C = &scene().CreateObject("C", P);
  a = &A->AddComponent<Tagged>(this, "a");
  c = &C->AddComponent<Tagged>(this, "c");
  B = &scene().CreateObject("B");
  b = &B->AddComponent<Tagged>(this, "b");
}

// Whether an object and all its parents are active, read the long way.
bool ShownUpTheTree(const eng::GameObject& g) {
  // Begins with the object itself, so its own flag counts too, and ends after the root, whose
  // parent is null.
  for (const eng::GameObject* o = &g; o; o = o->parent())
    if (!o->activeSelf()) return false;
  return true;
}
// Goes down into hidden objects as well, where a flag not passed on from a parent would show.
void ExpectActivityMatchesTree(const std::vector<std::unique_ptr<eng::GameObject>>& list) {
  for (auto& o : list) {
    EXPECT_EQ(o->activeInHierarchy(), ShownUpTheTree(*o)) << o->name;
    ExpectActivityMatchesTree(o->children());
  }
}

TEST(SceneLists, StartAndUpdateFollowComponentsAsTheyComeAndGo) {
  using L = Lists;
  struct Case {
    const char* name;
    std::vector<L::Step> steps;
    std::vector<std::string> frames;  // what each frame started and updated
  };
  // A full first frame: all three starts, then all three updates, both in creation order.
  const std::string all = "+a +c +b a c b";
  // A step reads as frame, token, action: {2, "a", ...} acts in frame 2 just after a updates.
  // Disabling b there gives "a c", because b's turn had not come. Enabling a after "b" in frame 3
  // still gives "c b", because a's turn had passed, and a returns in frame 4. Destroying differs
  // from disabling: the object still updates until the frame ends.
  const std::vector<Case> cases = {
      {"creation order, not hierarchy order", {}, {all, "a c b"}},
      {"disabled later in the order during an update", {{2, "a", [](L& l) { l.b->enabled = false; }}}, {all, "a c", "a c"}},
      {"disabled earlier in the order during an update", {{2, "b", [](L& l) { l.a->enabled = false; }}}, {all, "a c b", "c b"}},
      {"enabled again later in the order during an update",
       {{2, nullptr, [](L& l) { l.b->enabled = false; }}, {3, "a", [](L& l) { l.b->enabled = true; }}},
       {all, "a c", "a c b"}},
      {"enabled again earlier in the order during an update waits a frame",
       {{2, nullptr, [](L& l) { l.a->enabled = false; }}, {3, "b", [](L& l) { l.a->enabled = true; }}},
       {all, "c b", "c b", "a c b"}},
      {"parent hidden during an update", {{2, "a", [](L& l) { l.P->SetActive(false); }}}, {all, "a b", "a b"}},
      {"parent hidden, then shown: no second start",
       {{2, nullptr, [](L& l) { l.P->SetActive(false); }}, {3, nullptr, [](L& l) { l.P->SetActive(true); }}},
       {all, "a b", "a c b"}},
      {"hidden before its first frame, shown later",
       {{1, nullptr, [](L& l) { l.P->SetActive(false); }}, {2, nullptr, [](L& l) { l.P->SetActive(true); }}},
       {"+a +b a b", "+c a c b"}},
      {"shown during an update starts on the next frame",
       {{1, nullptr, [](L& l) { l.P->SetActive(false); }}, {2, "a", [](L& l) { l.P->SetActive(true); }}},
       {"+a +b a b", "a b", "+c a c b"}},
      {"hidden object inside a hidden parent stays hidden when the parent shows",
       {{2, nullptr, [](L& l) { l.C->SetActive(false); l.P->SetActive(false); }},
        {3, nullptr, [](L& l) { l.P->SetActive(true); }},
        {4, nullptr, [](L& l) { l.C->SetActive(true); }}},
       {all, "a b", "a b", "a c b"}},
      {"moved under a hidden object and back",
       {{2, nullptr, [](L& l) { l.A->SetParent(&l.scene().CreateObject("hidden")); l.A->parent()->SetActive(false); }},
        {3, nullptr, [](L& l) { l.A->SetParent(nullptr); }}},
       {all, "c b", "a c b"}},
      {"destroyed during an update still updates that frame",
       {{2, "a", [](L& l) { l.scene().Destroy(*l.B); }}},
       {all, "a c b", "a c"}},
      {"parent destroyed during an update", {{2, "a", [](L& l) { l.scene().Destroy(*l.P); }}}, {all, "a c b", "a b"}},
      {"added during an update starts on the next frame",
       {{2, "a", [](L& l) { l.A->AddComponent<Tagged>(&l, "d"); }}},
       {all, "a c b", "+d a c b d"}},
      {"added during a start starts on the next frame",
       {{1, "+a", [](L& l) { l.B->AddComponent<Tagged>(&l, "d"); }}},
       {all, "+d a c b d"}},
      {"added between frames starts and updates in the next",
       {{2, nullptr, [](L& l) { l.C->AddComponent<Tagged>(&l, "d"); }}},
       {all, "+d a c b d"}},
      {"added on a new object under a hidden parent waits for the parent",
       {{1, nullptr, [](L& l) { l.P->SetActive(false); l.scene().CreateObject("N", l.C).AddComponent<Tagged>(&l, "d"); }},
        {2, nullptr, [](L& l) { l.P->SetActive(true); }}},
       {"+a +b a b", "+c +d a c b d"}},
      {"disabled in its constructor, enabled later",
       {{1, nullptr, [](L& l) { l.d = &l.A->AddComponent<Tagged>(&l, "d", true); }},
        {2, nullptr, [](L& l) { l.d->enabled = true; }}},
       {all, "+d a c b d"}},
      {"disabled during an earlier start never starts that frame",
       {{1, "+a", [](L& l) { l.b->enabled = false; }}, {2, nullptr, [](L& l) { l.b->enabled = true; }}},
       {"+a +c a c", "+b a c b"}},
      {"enabled during an earlier start starts that frame",
       {{1, nullptr, [](L& l) { l.b->enabled = false; }}, {1, "+a", [](L& l) { l.b->enabled = true; }}},
       {all}},
      {"disables itself in its own start", {{1, "+c", [](L& l) { l.c->enabled = false; }}}, {"+a +c +b a b", "a b"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Lists l;
    // A copy, because running a step sets its done flag and the table is const. Each case also
    // gets a new app and scene.
    l.steps = k.steps;
    for (size_t f = 0; f < k.frames.size(); ++f) {
      l.frame = static_cast<int>(f) + 1;
      // Steps without a token run here, before the frame, in table order.
      for (auto& s : l.steps)
        if (!s.done && s.frame == l.frame && !s.during) {
          s.done = true;
          s.act(l);
        }
      // Cleared after the steps above and just before Step, so nothing from outside the frame gets
      // into the comparison.
      l.tokens.clear();
      l.app.Step();
      std::string got;
      // Joins the tokens with single spaces, the form the table uses; a frame in which nothing ran
      // gives an empty string.
      for (auto& t : l.tokens) got += (got.empty() ? "" : " ") + t;
      EXPECT_EQ(got, k.frames[f]) << "frame " << l.frame;
      ExpectActivityMatchesTree(l.scene().roots());
    }
    // If an awaited token never came, the action would be skipped and the frames might still
    // match, so a step that did not run fails the case.
    for (auto& s : l.steps) EXPECT_TRUE(s.done) << "a step never ran on frame " << s.frame;
  }
}

// Only a class's own Start and Update are worth a place in the lists; one it inherits from a
// game class still counts, and one of neither kind is simply never called.
struct StartsOnly : eng::Component {
  std::vector<std::string>* log;
  explicit StartsOnly(std::vector<std::string>* l) : log(l) {}
  void Start() override { log->push_back("start"); }
};
struct UpdatesOnly : eng::Component {
  std::vector<std::string>* log;
  explicit UpdatesOnly(std::vector<std::string>* l) : log(l) {}
  void Update() override { log->push_back("update"); }
};
// Declares no Update of its own; the one from its base must still be called every frame.
struct InheritsUpdate : UpdatesOnly {
  using UpdatesOnly::UpdatesOnly;
};
struct Neither : eng::Component {
  // Takes the log and ignores it, so that it can be added in the same way as the other classes.
  explicit Neither(std::vector<std::string>*) {}
};

TEST(SceneLists, AComponentGetsTheHooksItsClassHas) {
  struct Case {
    const char* name;
    std::function<void(eng::GameObject&, std::vector<std::string>*)> add;
    // The whole log after two frames: a Start appears once, an Update twice.
    std::vector<std::string> twoFrames;
  };
  const Case cases[] = {
      {"start only", [](eng::GameObject& g, auto* log) { g.AddComponent<StartsOnly>(log); }, {"start"}},
      {"update only", [](eng::GameObject& g, auto* log) { g.AddComponent<UpdatesOnly>(log); }, {"update", "update"}},
      {"inherited update", [](eng::GameObject& g, auto* log) { g.AddComponent<InheritsUpdate>(log); }, {"update", "update"}},
      {"neither", [](eng::GameObject& g, auto* log) { g.AddComponent<Neither>(log); }, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<std::string> log;
    eng::App app;
    k.add(app.scene().CreateObject("o"), &log);
    app.Step();
    app.Step();
    EXPECT_EQ(log, k.twoFrames);
  }
}


// GetComponent remembers its answers; they must stay those of a search of the components in
// order, as components are added and destroyed, and when more types are asked for than it keeps.
struct Shape : eng::Component {};
struct Square : Shape {};
struct Circle : Shape {};
// Each N makes a separate type, an easy way to ask about many types that an object may not have.
template <int N>
struct Mark : eng::Component {};

TEST_F(Fixture, GetComponentFindsTheFirstOfItsTypeAsComponentsAreAdded) {
  auto& obj = scene().CreateObject("o");
  // Asks for nine types in a fixed order. Pointers to void let the different types share one
  // vector, and with plain single inheritance a base pointer compares equal to the derived
  // object's address.
  auto askAll = [&] {
    return std::vector<const void*>{obj.GetComponent<Shape>(),   obj.GetComponent<Square>(),
                                    obj.GetComponent<Circle>(),  obj.GetComponent<Mark<1>>(),
                                    obj.GetComponent<Mark<2>>(), obj.GetComponent<Mark<3>>(),
                                    obj.GetComponent<Mark<4>>(), obj.GetComponent<Mark<5>>(),
                                    obj.GetComponent<Probe>()};
  };
  // Every type is asked for while the object is empty, so each answer of none has to give way once
  // a matching component is added.
  EXPECT_EQ(askAll(), std::vector<const void*>(9, nullptr));
  auto& circle = obj.AddComponent<Circle>();
  auto& square = obj.AddComponent<Square>();
  auto& mark3 = obj.AddComponent<Mark<3>>();
  // A derived type counts, and the first in order wins: the circle, added before the square.
  const std::vector<const void*> want{&circle, &square, &circle, nullptr, nullptr, &mark3, nullptr, nullptr, nullptr};
  // Repeating the whole set asks again for types after eight others have been asked for in
  // between.
  for (int round = 0; round < 3; ++round) EXPECT_EQ(askAll(), want) << "round " << round;
  auto& probe = obj.AddComponent<Probe>(&log);
  EXPECT_EQ(obj.GetComponent<Probe>(), &probe) << "an answer of none is forgotten when one comes";
  EXPECT_EQ(obj.GetComponent<Shape>(), &circle);
  // Asking through a const component searches the object it sits on, so the probe finds its
  // sibling square.
  EXPECT_EQ(static_cast<const eng::Component&>(probe).GetComponent<Square>(), &square);
}

// During an object's destruction each component is destroyed in turn: one already destroyed is
// no longer found, one not yet is, and one added by an OnDestroy is.
struct AsksOnDestroy : eng::Component {
  std::vector<std::string>* seen;
  explicit AsksOnDestroy(std::vector<std::string>* s) : seen(s) {}
  void OnDestroy() override {
    // Turns a pointer into its index among the object's components. It compares addresses without
    // following them; "?" means a pointer that is not in the list, and "none" means null.
    auto name = [](const void* p, const eng::GameObject& g) -> std::string {
      for (size_t i = 0; i < g.components().size(); ++i)
        if (g.components()[i].get() == p) return std::to_string(i);
      return p ? "?" : "none";
    };
    // The first component destroyed finds no mark and adds one; those after it find that mark and
    // add nothing.
    if (!gameObject().GetComponent<Mark<9>>()) gameObject().AddComponent<Mark<9>>();
    seen->push_back(name(GetComponent<AsksOnDestroy>(), gameObject()) + " " +
                    name(GetComponent<Mark<9>>(), gameObject()));
  }
};

TEST_F(Fixture, GetComponentSkipsWhatIsDestroyedMidDestruction) {
  // This local goes away before the fixture's app does, so the object has to be destroyed within
  // the test: its OnDestroy calls write here.
  std::vector<std::string> seen;
  auto& obj = scene().CreateObject("o");
  obj.AddComponent<AsksOnDestroy>(&seen);
  obj.AddComponent<AsksOnDestroy>(&seen);
  obj.AddComponent<AsksOnDestroy>(&seen);
  // Asked before the destruction, as is the mark below, so there are earlier answers, one found
  // and one none, that must not be repeated once components start to go.
  for (int i = 0; i < 2; ++i) EXPECT_NE(obj.GetComponent<AsksOnDestroy>(), nullptr);
  EXPECT_EQ(obj.GetComponent<Mark<9>>(), nullptr);
  scene().Destroy(obj);
  app.Step();
  // The first finds the second (itself is gone) and adds the mark (index 3); the last finds none.
  EXPECT_EQ(seen, (std::vector<std::string>{"1 3", "2 3", "none 3"}));
}

// Systems are found the same way: the first in the systems' order that is a T, including one
// added after the question was last answered with none, or one that now comes first.
struct CountSystem : eng::SceneSystem {
  // The place in the systems' order, lower first: the derived system below passes 1 and so comes
  // before the default 10.
  int order_;
  explicit CountSystem(eng::Scene&, int order = 10) : order_(order) {}
  int order() const override { return order_; }
  void Step(float, float) override {}
};
struct EarlySystem : CountSystem {
  explicit EarlySystem(eng::Scene& s) : CountSystem(s, 1) {}
};

TEST(SceneSystems, FindSystemFollowsTheSystemsAsTheyAreAdded) {
  eng::Scene scene;
  EXPECT_EQ(scene.FindSystem<CountSystem>(), nullptr);
  EXPECT_EQ(scene.FindSystem<eng::SceneSystem>(), nullptr);
  // Creates the system on the first request; the same request further down returns this one again.
  // FindSystem only looks, which is why it gave null above.
  CountSystem& count = scene.System<CountSystem>();
  EXPECT_EQ(scene.FindSystem<CountSystem>(), &count);
  EXPECT_EQ(&scene.System<CountSystem>(), &count) << "one of a kind";
  // The match goes one way: a derived system answers for its base type, but a plain CountSystem is
  // no EarlySystem.
  EXPECT_EQ(scene.FindSystem<EarlySystem>(), nullptr);
  EarlySystem& early = scene.System<EarlySystem>();
  EXPECT_EQ(scene.FindSystem<eng::SceneSystem>(), &early) << "it comes first in order";
  EXPECT_EQ(scene.FindSystem<CountSystem>(), &early) << "a derived system counts";
  EXPECT_EQ(scene.FindSystem<EarlySystem>(), &early);
}

// A search of the scene finds every live component of a type, whatever was asked before.
TEST_F(Fixture, FindComponentsSeesComponentsAddedAfterASearchFoundNone) {
  auto& a = scene().CreateObject("a");
  auto& b = scene().CreateObject("b", &a);
  EXPECT_TRUE(scene().FindComponents<Shape>().empty());
  auto& square = b.AddComponent<Square>();
  auto& circle = a.AddComponent<Circle>();
  auto& second = a.AddComponent<Square>();
  // The order follows the tree, then each object's own components: a's circle and second square
  // come before the square on its child b, although that square was added first.
  EXPECT_EQ(scene().FindComponents<Shape>(), (std::vector<Shape*>{&circle, &second, &square}));
  EXPECT_EQ(scene().FindComponents<Square>(), (std::vector<Square*>{&second, &square}));
  scene().Destroy(b);
  app.Step();
  EXPECT_EQ(scene().FindComponents<Square>(), (std::vector<Square*>{&second}));
}

}  // namespace
