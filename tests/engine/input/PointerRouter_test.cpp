#include "engine/input/PointerRouter.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/input/PointerArea.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

struct Clicks : eng::Component {
  std::vector<std::string>* log;
  explicit Clicks(std::vector<std::string>* l) : log(l) {}
  std::string me() const { return gameObject().name; }
  void OnPointerDown() override { log->push_back(me() + ":down"); }
  void OnPointerDrag() override { log->push_back(me() + ":drag"); }
  void OnPointerUp() override { log->push_back(me() + ":up"); }
  void OnPointerEnter() override { log->push_back(me() + ":enter"); }
  void OnPointerExit() override { log->push_back(me() + ":exit"); }
};

struct Routing : ::testing::Test {
  eng::App app;
  std::vector<std::string> log;
  eng::GameObject& Box(std::string name, eng::Vec3 at, bool trigger = false) {
    auto& o = app.scene().CreateObject(std::move(name));
    o.transform().SetPosition(at);
    o.AddComponent<eng::BoxCollider>().SetTrigger(trigger);
    o.AddComponent<Clicks>(&log);
    return o;
  }
  eng::GameObject& Area(std::string name, eng::Vec3 at, eng::Vec2 size) {
    auto& o = app.scene().CreateObject(std::move(name));
    o.transform().SetPosition(at);
    o.AddComponent<eng::PointerArea>().size = size;
    o.AddComponent<Clicks>(&log);
    return o;
  }
};

TEST_F(Routing, NearestColliderWinsAndDragAndReleaseFollowThePress) {
  Box("far", {0, 0, 2});
  Box("near", {0.2f, 0, -1}, /*trigger=*/true);
  Box("aside", {5, 0, 0});
  app.InjectNextFrame(eng::InputEvent::Down({0.1f, 0}));
  app.Step();
  app.InjectNextFrame(eng::InputEvent::Move({5, 0}));
  app.Step();
  app.Step();
  app.InjectNextFrame(eng::InputEvent::Up({5, 0}));
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"near:down", "near:enter", "near:drag", "near:exit", "aside:enter",
                                           "near:drag", "near:up"}));
}

TEST_F(Routing, SortingOrderBreaksDepthTies) {
  Box("low", {0, 0, 0});
  auto& high = Box("high", {0, 0, 0});
  high.GetComponent<eng::BoxCollider>()->sortingOrder = 3;
  app.InjectNextFrame(eng::InputEvent::Down({0, 0}));
  app.Step();
  EXPECT_EQ(log.front(), "high:down");
}

TEST_F(Routing, RotatedBoxIsHitOnlyInsideItsOutline) {
  auto& o = Box("diamond", {0, 0, 0});
  o.transform().SetRotation(eng::Quat::Euler(0, 0, 45));
  // A unit square turned 45 degrees reaches 0.707 along the axes but not the old corner.
  EXPECT_EQ(eng::PointerRouter::HitTest(app.scene(), {0.65f, 0}), &o);
  EXPECT_EQ(eng::PointerRouter::HitTest(app.scene(), {0.45f, 0.45f}), nullptr);
}

TEST_F(Routing, PressAndReleaseInOneFrameStillReachTheObject) {
  Box("b", {0, 0, 0});
  app.InjectNextFrame(eng::InputEvent::Down({0, 0}));
  app.InjectNextFrame(eng::InputEvent::Up({0, 0}));
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"b:down", "b:up", "b:enter"}));
  EXPECT_TRUE(eng::Input::GetPointerDown());
  EXPECT_TRUE(eng::Input::GetPointerUp());
  EXPECT_FALSE(eng::Input::GetPointer());
}

TEST_F(Routing, KeysGoDownAndUpForOneFrame) {
  app.InjectNextFrame(eng::InputEvent::KeyPress(SDLK_q));
  app.Step();
  EXPECT_TRUE(eng::Input::GetKeyDown(SDLK_q));
  EXPECT_TRUE(eng::Input::GetKey(SDLK_q));
  app.Step();
  EXPECT_FALSE(eng::Input::GetKeyDown(SDLK_q));
  EXPECT_TRUE(eng::Input::GetKey(SDLK_q));
  app.InjectNextFrame(eng::InputEvent::KeyRelease(SDLK_q));
  app.Step();
  EXPECT_TRUE(eng::Input::GetKeyUp(SDLK_q));
  EXPECT_FALSE(eng::Input::GetKey(SDLK_q));
}

// A menu over a dice table: its areas take presses, drags, releases and the hover by the same
// nearest-first rule as colliders, and its coming and going puts nothing in the physics world.
TEST_F(Routing, PointerAreasTakeThePointerByTheSameRuleAndLeaveThePhysicsWorldAlone) {
  eng::PhysicsWorld& world = app.scene().System<eng::PhysicsWorld>();
  Box("die", {0, 0, 0});            // entry z -0.5
  Box("die in the air", {3, 0, -4});  // nearer than the menu
  auto& menu = Area("menu", {0, 0, -1}, {8, 2});
  auto& half = Area("scaled", {0, 5, -1}, {2, 2});
  half.transform().SetLocalScale({0.5f, 0.5f, 1});
  app.Step();
  const int bodies = world.bodiesInWorld();
  EXPECT_EQ(bodies, 2);

  EXPECT_EQ(eng::PointerRouter::HitTest(app.scene(), {0, 0}), &menu);
  EXPECT_EQ(eng::PointerRouter::HitTest(app.scene(), {3, 0}), app.scene().Find("die in the air"));
  EXPECT_EQ(eng::PointerRouter::HitTest(app.scene(), {0, 5.4f}), &half);
  EXPECT_EQ(eng::PointerRouter::HitTest(app.scene(), {0, 5.6f}), nullptr) << "the area shrinks with its object";

  app.InjectNextFrame(eng::InputEvent::Down({0, 0}));
  app.Step();
  app.InjectNextFrame(eng::InputEvent::Move({3.5f, 0}));
  app.Step();
  app.InjectNextFrame(eng::InputEvent::Up({3.5f, 0}));
  app.Step();
  // The pointer starts at the origin, over the menu.
  EXPECT_EQ(log, (std::vector<std::string>{"menu:enter", "menu:down", "menu:drag", "menu:exit", "die in the air:enter",
                                           "menu:up"}));

  menu.SetActive(false);
  EXPECT_EQ(eng::PointerRouter::HitTest(app.scene(), {0, 0}), app.scene().Find("die")) << "a hidden area takes nothing";
  app.Step();
  menu.SetActive(true);
  app.Step();
  EXPECT_EQ(world.bodiesInWorld(), bodies);
}

// ---- Hover under a pointer that stays put ------------------------------------------------------

struct HoverCase {
  const char* name;
  std::function<void(Routing&)> change;  // made while the pointer rests over "under"
  std::vector<std::string> log;
  friend void PrintTo(const HoverCase& c, std::ostream* os) { *os << c.name; }
};

class StillPointer : public Routing, public ::testing::WithParamInterface<HoverCase> {};

eng::GameObject& Named(Routing& r, const char* name) { return *r.app.scene().Find(name); }

// The pointer moves once, onto "under", and then sends nothing: what is under it changes only
// through the scene.
TEST_P(StillPointer, EnterAndLeaveFollowTheCollidersThatChangeUnderIt) {
  Box("under", {0, 0, 0});
  Box("behind", {0, 0, 2});  // under the pointer too, farther: it takes over when "under" goes
  Box("aside", {5, 0, 0});
  auto& rig = app.scene().CreateObject("rig");
  rig.transform().SetPosition({0, 5, 0});
  auto& carried = Box("carried", {});
  carried.SetParent(&rig);
  carried.transform().SetLocalPosition({0, 0, -1});
  Box("edge", {0.6f, 0, -2});  // reaches x = 0.1: the pointer at 0 just misses it
  app.InjectNextFrame(eng::InputEvent::Move({0, 0}));
  app.Step();
  ASSERT_EQ(log, std::vector<std::string>{"under:enter"});
  log.clear();
  app.Step();
  GetParam().change(*this);
  app.Step();
  app.Step();
  EXPECT_EQ(log, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    Routing, StillPointer,
    ::testing::Values(
        HoverCase{"nothingChanges", [](Routing&) {}, {}},
        HoverCase{"hoveredMovesAway", [](Routing& r) { Named(r, "under").transform().SetPosition({0, -3, 0}); },
                  {"under:exit", "behind:enter"}},
        HoverCase{"otherMovesUnderNearer", [](Routing& r) { Named(r, "aside").transform().SetPosition({0, 0, -1}); },
                  {"under:exit", "aside:enter"}},
        HoverCase{"parentCarriesOneUnder", [](Routing& r) { Named(r, "rig").transform().SetPosition({0, 0, 0}); },
                  {"under:exit", "carried:enter"}},
        HoverCase{"nearOneTurnsUnder", [](Routing& r) { Named(r, "edge").transform().SetEulerAngles({0, 0, 45}); },
                  {"under:exit", "edge:enter"}},
        HoverCase{"hoveredGrowsAway",
                  [](Routing& r) { Named(r, "under").GetComponent<eng::BoxCollider>()->SetCenter({3, 0, 0}); },
                  {"under:exit", "behind:enter"}},
        HoverCase{"hoveredDisabled", [](Routing& r) { Named(r, "under").GetComponent<eng::BoxCollider>()->enabled = false; },
                  {"under:exit", "behind:enter"}},
        // A hidden object hears nothing, not even that the pointer left it.
        HoverCase{"hoveredHidden", [](Routing& r) { Named(r, "under").SetActive(false); }, {"behind:enter"}},
        HoverCase{"hoveredDestroyed", [](Routing& r) { r.app.scene().Destroy(Named(r, "under")); },
                  {"under:exit", "behind:enter"}},
        HoverCase{"nearerOneMade", [](Routing& r) { r.Box("made", {0, 0, -3}); }, {"under:exit", "made:enter"}},
        HoverCase{"tieWonBySortingOrder",
                  [](Routing& r) {
                    r.Box("twin", {0, 0, 0});
                    r.app.Step();  // still "under": a tie keeps the first
                    Named(r, "twin").GetComponent<eng::BoxCollider>()->sortingOrder = 1;
                  },
                  {"under:exit", "twin:enter"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The held pointer's velocity ---------------------------------------------------------------

// Presses at x = 0 and moves `step` a frame for `moves` frames of `dt` seconds, then lets go.
void Drag(eng::App& app, float dt, float step, int moves) {
  app.InjectNextFrame(eng::InputEvent::Down({0, 0}));
  app.Step(dt);
  for (int i = 1; i <= moves; ++i) {
    app.InjectNextFrame(eng::InputEvent::Move({step * static_cast<float>(i), 0}));
    app.Step(dt);
  }
  app.InjectNextFrame(eng::InputEvent::Up({step * static_cast<float>(moves), 0}));
  app.Step(dt);
}

TEST_F(Routing, PointerVelocityIsTheDragsMeanOverItsLastMomentsAndHoldsAfterTheRelease) {
  Drag(app, 1 / 60.0f, 0.1f, 10);  // 6 units a second, then one still frame at the release
  // The last 50 ms hold two frames of movement and the still release frame.
  EXPECT_NEAR(eng::Input::pointerVelocity().x, 0.2f / 0.05f, 0.01f);
  app.Step();
  app.InjectNextFrame(eng::InputEvent::Move({9, 9}));  // moving without the button counts for nothing
  app.Step();
  EXPECT_NEAR(eng::Input::pointerVelocity().x, 4.0f, 0.01f);
  EXPECT_EQ(eng::Input::pointerVelocity().y, 0);
  app.InjectNextFrame(eng::InputEvent::Down({9, 9}));
  app.Step();
  EXPECT_EQ(eng::Input::pointerVelocity(), eng::Vec2{}) << "a new press starts anew";
}

TEST_F(Routing, PointerVelocityOfADragYoungerThanTheWindowCountsFromThePress) {
  Drag(app, 1 / 60.0f, 0.1f, 1);
  EXPECT_NEAR(eng::Input::pointerVelocity().x, 0.1f / (2 / 60.0f), 0.01f);
}

TEST_F(Routing, PointerVelocityAtAThousandsFramesASecondIsStillThePointers) {
  Drag(app, 1 / 2000.0f, 0.003f, 400);  // 6 units a second for 0.2 s
  EXPECT_NEAR(eng::Input::pointerVelocity().x, 6.0f, 0.2f);
}

}  // namespace
