/*
 * Runs small scenes through whole frames and checks what the physics world made of them: how many
 * fixed steps it took, where bodies came to rest, and which bodies it still counts. A typical test
 * puts a box in a DiceTable scene, changes its transform, collider or rigidbody from code, runs
 * frames, then reads the pose back from the transform. Gravity pulls toward +z, away from the
 * camera, so a smaller z is higher. The default table's surface lies at z = 0.4, which puts the
 * centre of a resting 0.8 die at 0.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <ostream>
#include <vector>

#include "engine/physics/DiceTable.h"

namespace {

using eng::Quat;
using eng::Vec3;
using physics_test::DiceTable;
using physics_test::kDie;
using physics_test::kFrame;

// The result is dereferenced unchecked, so the object must carry a Rigidbody: one made by Die, or
// by Box with dynamic set. A static floor has none.
eng::Rigidbody& Body(eng::GameObject& o) { return *o.GetComponent<eng::Rigidbody>(); }
eng::BoxCollider& Collider(eng::GameObject& o) { return *o.GetComponent<eng::BoxCollider>(); }

// ---- Time --------------------------------------------------------------------------------------

struct StepCase {
  const char* name;
  // Real durations in seconds, one entry per call to Scene::Frame.
  std::vector<float> frames;
  unsigned long long steps;
  float timeScale = 1;  // the frames are real time; the world gets them scaled
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class Stepping : public ::testing::TestWithParam<StepCase> {};

TEST_P(Stepping, FixedStepsFromTheScaledFrameTime) {
  DiceTable t;
  auto& die = t.Die({0, 0, -3});
  // Scaled time goes first, real time second. With a scale of 0 real time still runs, but the
  // world has nothing to step.
  for (float dt : GetParam().frames) t.scene->Frame(dt * GetParam().timeScale, dt);
  EXPECT_EQ(t.world().steps(), GetParam().steps);
  if (GetParam().steps == 0) {
    EXPECT_EQ(die.transform().position(), Vec3(0, 0, -3));
  }
}

// A step is 1/120 s. Sixty frames of 1/60 s give 120 steps, and eight of 1/480 s add up to 1/60 s
// and give 2, though none is long enough for a step by itself. A one-second frame is limited to
// kMaxBacklogSteps and the rest of its time is dropped, so the next 1/60 s frame adds just its own
// 2. At four times the speed both the steps (60 x 2 x 4 = 480) and the backlog limit grow
// fourfold.
INSTANTIATE_TEST_SUITE_P(
    Accumulator, Stepping,
    ::testing::Values(StepCase{"twoPerFrame", std::vector<float>(60, 1 / 60.f), 120},
                      StepCase{"shortFramesAddUp", std::vector<float>(8, 1 / 480.f), 2},
                      StepCase{"longFrameIsClamped", {1.0f}, eng::PhysicsWorld::kMaxBacklogSteps},
                      StepCase{"backlogDoesNotCarryOver", {1.0f, 1 / 60.f}, eng::PhysicsWorld::kMaxBacklogSteps + 2},
                      StepCase{"pausedDoesNotMove", std::vector<float>(30, 1 / 60.f), 0, 0.0f},
                      StepCase{"fourTimesRunsEightAFrame", std::vector<float>(60, 1 / 60.f), 480, 4.0f},
                      StepCase{"fourTimesKeepsFourTimesTheBacklog", {1.0f}, 4 * eng::PhysicsWorld::kMaxBacklogSteps, 4.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Determinism -------------------------------------------------------------------------------

std::vector<std::array<float, 7>> ThrowThreeDice() {
  // A new scene and world per call, so no contact or leftover time from one run can reach the
  // next.
  DiceTable t;
  std::vector<eng::GameObject*> dice;
  for (int i = 0; i < 3; ++i) {
    // Neighbouring dice start about 2.24 apart, more than a die's diagonal of 1.39, so they cannot
    // begin in contact however they are turned. For i = 1 the start is (-6, 0, -1), the velocity
    // (63, -5, 2) and the z spin 28.
    auto& d = t.Die({-7.0f + i, -2.0f + 2 * i, -1}, Quat::Euler(10.0f * i, 20, 30));
    Body(d).SetVelocity({70.0f - 7 * i, -40.0f + 35 * i, 2});
    Body(d).SetAngularVelocity({55, -63, 48.0f - 20 * i});
    dice.push_back(&d);
  }
  t.Seconds(6);
  std::vector<std::array<float, 7>> poses;
  for (auto* d : dice) {
    Vec3 p = d->transform().position();
    Quat q = d->transform().rotation();
    poses.push_back({p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return poses;
}

TEST(PhysicsWorld, SameThrowInFreshWorldsRestsBitwiseTheSame) {
  auto a = ThrowThreeDice(), b = ThrowThreeDice();
  // Comparing bit patterns instead of values makes even 0 against -0, or a difference in the last
  // bit, a failure.
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t k = 0; k < 7; ++k)
      EXPECT_EQ(std::bit_cast<uint32_t>(a[i][k]), std::bit_cast<uint32_t>(b[i][k])) << "die " << i << " value " << k;
}

// ---- What stops a falling die ------------------------------------------------------------------

struct BlockCase {
  const char* name;
  bool floorTrigger, dieTrigger;
  const char* floorLayer;
  const char* dieLayer;
  // Applied to the pair of layers above. Both may name the same layer, and then this says whether
  // it collides with itself.
  bool layersCollide;
  bool blocked;
  friend void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }
};

class Blocking : public ::testing::TestWithParam<BlockCase> {};

// A floor whose top is at z = 0.5, below a falling die, with no table under it. The floor is made
// before anything creates the world, which must still find it.
TEST_P(Blocking, FloorStopsTheDieOnlyWhenBothAreSolidAndTheirLayersCollide) {
  const BlockCase& c = GetParam();
  // With no table underneath, a die that passes the floor has nothing else to land on.
  DiceTable t(/*withTable=*/false);
  auto& floor = t.Box("floor", {0, 0, 1}, {4, 4, 1}, false);
  Collider(floor).SetTrigger(c.floorTrigger);
  Collider(floor).SetLayer(c.floorLayer);
  auto& die = t.Die({0, 0, -1});
  Collider(die).SetTrigger(c.dieTrigger);
  Collider(die).SetLayer(c.dieLayer);
  t.world().SetLayersCollide(c.floorLayer, c.dieLayer, c.layersCollide);
  t.Seconds(2);
  if (c.blocked) {
    // The floor's top at 0.5 less half a die, 0.4.
    EXPECT_NEAR(die.transform().position().z, 0.1f, 0.01f);
  } else {
    // Two seconds of free fall cover nearly 20 units, so 5 leaves ample room for damping.
    EXPECT_GT(die.transform().position().z, 5.0f);
  }
}

// A trigger on either side is enough to let the die through. Layers count as a pair: different
// ones still block while their pair is on, and a layer can be switched off against itself.
INSTANTIATE_TEST_SUITE_P(
    TriggersAndLayers, Blocking,
    ::testing::Values(BlockCase{"solid", false, false, "Default", "Default", true, true},
                      BlockCase{"floorTrigger", true, false, "Default", "Default", true, false},
                      BlockCase{"dieTrigger", false, true, "Default", "Default", true, false},
                      BlockCase{"layersApart", false, false, "dice", "rollingDice", false, false},
                      BlockCase{"layerApartFromDefault", false, false, "Default", "rollingDice", false, false},
                      BlockCase{"layersTogether", false, false, "dice", "rollingDice", true, true},
                      BlockCase{"sameLayerSwitchedOff", false, false, "dice", "dice", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both obstacles are lifted while the die is in the air. Twenty frames are a third of a second, in
// which it drops about 0.55, from -1 to -0.45, still above the 0.1 where the floor holds it. To
// land there, both changes must reach bodies that have already been simulated.
TEST(PhysicsWorld, TriggerAndLayerSwitchedMidFallTakeEffectBeforeTheNextStep) {
  DiceTable t(false);
  t.world().SetLayersCollide("ghost", "Default", false);
  auto& floor = t.Box("floor", {0, 0, 1}, {4, 4, 1}, false);
  Collider(floor).SetTrigger(true);
  auto& die = t.Die({0, 0, -1});
  Collider(die).SetLayer("ghost");
  t.Frames(10);
  Collider(floor).SetTrigger(false);  // still a ghost: passes
  t.Frames(10);
  Collider(die).SetLayer("Default");
  t.Seconds(2);
  EXPECT_NEAR(die.transform().position().z, 0.1f, 0.01f);
  // A pair that was not set collides, and moving the die to another layer leaves the ghost pair's
  // own setting as it was.
  EXPECT_TRUE(t.world().LayersCollide("Default", "dice"));
  EXPECT_FALSE(t.world().LayersCollide("Default", "ghost"));
}

TEST(PhysicsWorld, FloatingTriggerDieTurnedByCodeIsThrownInOneFrame) {
  // How dice wait in their slots and leave them: a weightless trigger that code turns every
  // frame, then solid, with gravity, on another layer and with a velocity, all at once.
  DiceTable t;
  auto& die = t.Die({-7, 0, -1});
  auto& rb = Body(die);
  auto& box = Collider(die);
  // Set before the first frame, so no step can pull the die away from z = -1.
  rb.useGravity = false;
  box.SetTrigger(true);
  box.SetLayer("dice");
  for (int f = 0; f < 30; ++f) {
    die.transform().Rotate({1, 1, 0}, 45.0f * kFrame);
    t.Frames(1);
  }
  EXPECT_NEAR(die.transform().position().z, -1, 1e-5f);
  rb.useGravity = true;
  box.SetTrigger(false);
  box.SetLayer("rollingDice");
  rb.SetVelocity({60, 20, 2});
  rb.SetAngularVelocity({50, 50, 50});
  t.Frames(1);
  // One frame must already carry the whole throw: 60 / 60 = 1 unit, from -7 to -6. The tolerance
  // leaves room for damping.
  EXPECT_NEAR(die.transform().position().x, -7 + 60 * kFrame, 0.05f);
  // UntilRest returns -1 on timeout, so this fails if the die still moves after 10 s. Its rest
  // test accepts slow motion, hence the wider tolerance on the height below.
  EXPECT_GT(t.UntilRest(rb), 0);
  EXPECT_NEAR(die.transform().position().z, 0, 0.02f);
}

TEST(PhysicsWorld, WaitingTriggerDieSleepsWhileCodeTurnsItAndWakesWhenGivenAVelocity) {
  // A die waiting for its throw lies on the table's surface and is turned by code every frame.
  // Weightless, still and a trigger, it has nothing to simulate and no contact to answer.
  DiceTable t;
  // At z = 0 the die's lower face touches the surface, and once turned its corners reach below it,
  // so a solid die would be pushed here.
  auto& die = t.Die({-7, 0, 0});
  auto& rb = Body(die);
  rb.useGravity = false;
  Collider(die).SetTrigger(true);
  for (int f = 0; f < 30; ++f) {
    die.transform().Rotate({1, 1, 0}, 45.0f * kFrame);
    Quat turned = die.transform().rotation();
    t.Frames(1);
    ASSERT_TRUE(rb.IsSleeping()) << "frame " << f;
    EXPECT_EQ(die.transform().rotation(), turned) << "the pose stays what code set";
  }
  // Asks Bullet itself, because the pose cannot tell a contact that is ignored from one that is
  // not tested.
  EXPECT_EQ(t.world().bullet().getDispatcher()->getNumManifolds(), 0) << "no contact tested against the table";
  // Thirty frames at 3 units a second cover up to 1.5, from -7 to about -5.5. The height stays at
  // 0 because a trigger gets no push from the table.
  rb.SetVelocity({3, 0, 0});
  t.Frames(30);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_GT(die.transform().position().x, -6.5f);
  EXPECT_NEAR(die.transform().position().z, 0, 1e-6f);
  // Stopping it by code must put it back to sleep within a single frame, with no period of
  // stillness first.
  rb.SetVelocity({});
  t.Frames(1);
  EXPECT_TRUE(rb.IsSleeping());
}

// ---- Transforms and bodies ---------------------------------------------------------------------

TEST(PhysicsWorld, CodeMovingATransformTeleportsTheBodyAndKeepsItsVelocity) {
  DiceTable t;
  auto& die = t.Die({0, 0, -2});
  auto& rb = Body(die);
  // Without gravity and damping the path is plain speed times time: 3 x 0.5 s = 1.5.
  rb.useGravity = false;
  rb.linearDamping = 0;
  rb.SetVelocity({3, 0, 0});
  t.Frames(30);
  EXPECT_NEAR(die.transform().position().x, 1.5f, 1e-3f);
  // A pose written between frames must win over the body's own, and the next step starts from it:
  // -5 + 3 / 60 = -4.95.
  die.transform().SetPosition({-5, 1, -2});
  die.transform().SetRotation(Quat::Euler(0, 0, 30));
  t.Frames(1);
  Vec3 p = die.transform().position();
  EXPECT_NEAR(p.x, -5 + 3 * kFrame, 1e-4f);
  EXPECT_NEAR(p.y, 1, 1e-5f);
  EXPECT_NEAR(rb.velocity().x, 3, 1e-4f);
  EXPECT_NEAR(die.transform().eulerAngles().z, 30, 1e-3f);
}

TEST(PhysicsWorld, StaticColliderFollowsItsParentAndWhatRestedOnItFalls) {
  DiceTable t(false);
  auto& rig = t.scene->CreateObject("rig");
  auto& floor = t.Box("floor", {0, 0, 1}, {3, 3, 1}, false);
  floor.SetParent(&rig);
  auto& die = t.Die({0, 0, -1});
  t.Seconds(2);
  ASSERT_TRUE(Body(die).IsSleeping());
  EXPECT_NEAR(die.transform().position().z, 0.1f, 0.01f);
  // The floor now spans x from -0.5 to 2.5, so the die at 0, 0.4 to either side, still has its
  // whole base supported.
  rig.transform().SetPosition({1, 0, 0});  // the die still stands on it, now near its edge
  t.Seconds(1);
  EXPECT_NEAR(die.transform().position().z, 0.1f, 0.01f);
  // The floor now spans y from 3.5 to 6.5, clear of the die. A die at rest has to notice that its
  // support is gone, or it would hang in the air.
  rig.transform().SetPosition({0, 5, 0});
  t.Seconds(1);
  EXPECT_GT(die.transform().position().z, 2.0f);
}

TEST(PhysicsWorld, KinematicBodyFollowsCodeAndPushesADie) {
  DiceTable t;
  auto& die = t.Die({0, 0, -0.5f});
  t.Seconds(1.5f);
  // At z = 0 this box reaches down to 0.5, which is 0.1 below the table's surface. Contacts do not
  // push a kinematic body out, so it keeps its height.
  auto& pusher = t.Box("pusher", {-3, 0, 0}, {1, 2, 1}, true);
  Body(pusher).isKinematic = true;
  for (int f = 0; f < 60; ++f) {
    pusher.transform().SetPosition({-3 + 4.0f * f / 60, 0, 0});
    t.Frames(1);
  }
  // The loop ends at f = 59, so the pusher stops at 0.933 with its leading face at 1.433. A die
  // touching that face has its centre near 1.83, which makes 1.4 a loose lower bound.
  EXPECT_NEAR(pusher.transform().position().x, -3 + 4.0f * 59 / 60, 1e-5f);
  EXPECT_NEAR(pusher.transform().position().z, 0, 1e-6f) << "gravity moves no kinematic body";
  EXPECT_GT(die.transform().position().x, 1.4f);
}

struct ShapeCase {
  const char* name;
  Vec3 size, center, scale;
  // Expected centre height over the surface at 0.4: 0.4 - (center.z + size.z / 2) * scale.z.
  float restZ;
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, RestingHeightFollowsSizeCentreAndScale) {
  const ShapeCase& c = GetParam();
  DiceTable t;
  auto& die = t.Die({2, 1, -2.5f});
  Collider(die).SetSize(c.size);
  Collider(die).SetCenter(c.center);
  die.transform().SetLocalScale(c.scale);
  t.Seconds(3);
  EXPECT_NEAR(die.transform().position().z, c.restZ, 0.01f);
  EXPECT_NEAR(die.transform().position().x, 2, 0.01f);
}

// The scale must act on the offset as well as the size: scaledCentre gives 0.4 - (0.2 + 0.4) * 2 =
// -0.8. For flatSlab, half the thickness is 0.1, so it rests at 0.3.
INSTANTIATE_TEST_SUITE_P(
    Colliders, Shapes,
    ::testing::Values(ShapeCase{"die", {kDie, kDie, kDie}, {}, {1, 1, 1}, 0},
                      ShapeCase{"twiceTheEdge", {1.6f, 1.6f, 1.6f}, {}, {1, 1, 1}, -0.4f},
                      ShapeCase{"scaledTwice", {kDie, kDie, kDie}, {}, {2, 2, 2}, -0.4f},
                      ShapeCase{"flatSlab", {2, 2, 0.2f}, {}, {1, 1, 1}, 0.3f},
                      ShapeCase{"centreBehind", {kDie, kDie, kDie}, {0, 0, 0.4f}, {1, 1, 1}, -0.4f},
                      ShapeCase{"scaledCentre", {kDie, kDie, kDie}, {0, 0, 0.2f}, {2, 2, 2}, -0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, ResizingARestingDieRebuildsItsBody) {
  DiceTable t;
  auto& die = t.Die({0, 0, -1});
  t.Seconds(2);
  ASSERT_TRUE(Body(die).IsSleeping());
  // The box grows around its centre at z = 0, so its lower face jumps to 0.8, which is 0.4 inside
  // the table. The sleeping die has to wake and be pushed up to 0.4 - 0.8 = -0.4.
  Collider(die).SetSize({1.6f, 1.6f, 1.6f});
  t.Seconds(2);
  EXPECT_NEAR(die.transform().position().z, -0.4f, 0.01f);
}

// ---- Gravity -----------------------------------------------------------------------------------

TEST(PhysicsWorld, BodyWithoutGravityFloatsUntilGravityIsBack) {
  DiceTable t;
  auto& die = t.Die({1, 2, -3});
  Body(die).useGravity = false;
  t.Seconds(2);
  EXPECT_EQ(die.transform().position(), Vec3(1, 2, -3));
  EXPECT_EQ(Body(die).velocity(), Vec3());
  // The flag is a plain field, so the world has to notice the change by itself, on a body that has
  // hung still for two seconds.
  Body(die).useGravity = true;
  t.Seconds(3);
  EXPECT_NEAR(die.transform().position().z, 0, 0.01f);
}

TEST(PhysicsWorld, GravityChangeReachesSleepingBodies) {
  DiceTable t;
  EXPECT_EQ(t.world().gravity(), Vec3(0, 0, 9.81f));
  auto& die = t.Die({0, 0, -1});
  t.Seconds(2);
  ASSERT_TRUE(Body(die).IsSleeping());
  // Nothing touches or moves the sleeping die here, so the gravity change itself must wake it.
  t.world().SetGravity({0, 0, -9.81f});  // toward the camera: up against the lid
  t.Seconds(6);  // a fall of six units, and the bounces off the lid
  // The lid is at z = -6, and half a die below it is -5.6.
  EXPECT_NEAR(die.transform().position().z, -6 + kDie / 2, 0.01f);
}

// ---- Life of bodies ----------------------------------------------------------------------------

TEST(PhysicsWorld, InactiveObjectsLeaveTheWorldAndComeBack) {
  DiceTable t;
  auto& holder = t.scene->CreateObject("holder");
  auto& low = t.Die({0, 0, -1});
  low.SetParent(&holder);
  t.Seconds(2);
  // The table's static pieces are not part of this count.
  EXPECT_EQ(t.world().bodiesInWorld(), 1);
  holder.SetActive(false);
  auto& high = t.Die({0, 0, -2});
  t.Seconds(2);
  EXPECT_EQ(t.world().bodiesInWorld(), 1);
  EXPECT_NEAR(high.transform().position().z, 0, 0.01f) << "fell through the inactive die";
  EXPECT_NEAR(low.transform().position().z, 0, 0.01f);

  // Moved away before the other die returns, since both would otherwise occupy the same place.
  high.transform().SetPosition({0, 0, -2});
  holder.SetActive(true);
  t.Seconds(2);
  EXPECT_EQ(t.world().bodiesInWorld(), 2);
  EXPECT_NEAR(high.transform().position().z, -kDie, 0.02f) << "lands on the die that came back";
}

TEST(PhysicsWorld, RigidbodyAddedLaterMakesAStaticColliderFallAndDestroyRemovesIt) {
  DiceTable t;
  auto& box = t.Box("box", {0, 0, -3}, {kDie, kDie, kDie}, false);
  t.Seconds(1);
  EXPECT_EQ(box.transform().position(), Vec3(0, 0, -3));
  // Until now the box was a static collider. Its existing collider must become part of a moving
  // body, which then falls from where the box stands.
  box.AddComponent<eng::Rigidbody>();
  t.Seconds(2);
  EXPECT_NEAR(box.transform().position().z, 0, 0.01f);
  EXPECT_EQ(t.world().bodiesInWorld(), 1);
  t.scene->Destroy(box);
  t.Frames(1);
  EXPECT_EQ(t.world().bodiesInWorld(), 0);
}

}  // namespace
