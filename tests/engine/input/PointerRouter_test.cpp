#include "engine/input/PointerRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/physics/BoxCollider.h"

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

}  // namespace
