/*
 * Checks that an animator plays a character's idle and attack clips and calls the clips' named
 * events on time, however the game time is cut into frames. The fixture puts a sprite, a listener
 * that logs events and an animator on one object. Its tests set a trigger, advance time in chosen
 * steps, then compare the log, the state name and the sprite's offset and colour. Other cases go
 * through the app's own frames, swap the controller in mid-clip, redirect the animator to a second
 * sprite, or sample clips with no animator at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterAnimation.h"
#include "engine/app/App.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using eng::Animator;
using eng::Color;
using eng::Vec2;

// Takes the attack's events and notes when they came, in animator time.
class Fighter : public eng::Component {
 public:
  std::vector<std::pair<std::string, double>> log;
  double clock = 0;
  // Optional hook, run after the blow is logged, so a blow whose hook replaces the controller
  // still counts.
  std::function<void()> onBlow;
  void Awake() override {
    RegisterOperation("Blow", [this] {
      log.emplace_back("Blow", clock);
      if (onBlow) onBlow();
    });
    RegisterOperation("Done", [this] { log.emplace_back("Done", clock); });
    RegisterOperation("Tick", [this] { log.emplace_back("Tick", clock); });
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& e : log) n += e.first == name;
    return n;
  }
};

// The expected numbers below rest on these times: a blow at 0.25 s and an end at 0.6 s.
eng::CharacterAnimation Hero() {
  eng::CharacterAnimation c;
  c.lunge = {0.6f, 0};
  c.blowEvent = "Blow";
  c.endEvent = "Done";
  c.attackSeconds = 0.6f;
  c.blowTime = 0.25f;
  return c;
}

// Members are built in the order declared, so the app exists before the object, and the sprite and
// fighter are on the object before the animator joins them.
class AnimatorTest : public ::testing::Test {
 protected:
  eng::App app{};
  eng::GameObject& obj = app.scene().CreateObject("hero");
  eng::SpriteRenderer& sprite = obj.AddComponent<eng::SpriteRenderer>();
  Fighter& fighter = obj.AddComponent<Fighter>();
  Animator& animator = obj.AddComponent<Animator>(eng::MakeCharacterController(Hero()));

  // Advances in whole steps until at least `seconds` have passed, so 2.0 s in steps of 0.7 runs
  // three steps, to 2.1 s. The 1e-9 keeps a rounding error in the sum from adding a step.
  void Run(double seconds, float step) {
    for (double t = 0; t < seconds - 1e-9; t += step) {
      fighter.clock += step;  // the end of the frame being run
      animator.Advance(step);
    }
  }
};

TEST_F(AnimatorTest, AttackEventsFireOnceAtTheirTimeWhateverTheFrameLength) {
  // The last two steps outlast the whole 0.6 s attack, so a single advance must fire both events,
  // still in order.
  const float steps[] = {1.0f / 60, 1.0f / 30, 0.1f, 0.25f, 0.7f, 2.0f};
  for (float step : steps) {
    fighter.log.clear();
    fighter.clock = 0;
    ASSERT_TRUE(animator.SetTrigger("attack"));
    Run(2.0, step);
    ASSERT_EQ(fighter.log.size(), 2u) << "step " << step;
    EXPECT_EQ(fighter.log[0].first, "Blow");
    EXPECT_EQ(fighter.log[1].first, "Done");
    // Noted at the end of the frame the event fell in: its time, or less than a frame after.
    EXPECT_GE(fighter.log[0].second + 1e-4, 0.25) << "step " << step;
    // With a step of 0.1 the blow is noted at 0.3, inside 0.25 to 0.35; with 0.25 it is noted at
    // 0.25 itself.
    EXPECT_LT(fighter.log[0].second, 0.25 + step + 1e-4) << "step " << step;
    EXPECT_EQ(animator.stateName(), "idle");
  }
}

TEST_F(AnimatorTest, UnderTheAppEventsLandOnTheFrameOfTheirTime) {
  // Notes the app's frame numbers, since the fighter's clock moves only in Run, which this test
  // doesn't use.
  struct Frames : eng::Component {
    std::vector<unsigned long long> blows, dones;
    void Awake() override {
      RegisterOperation("Blow", [this] { blows.push_back(eng::App::current().frame()); });
      RegisterOperation("Done", [this] { dones.push_back(eng::App::current().frame()); });
    }
  };
  auto& frames = obj.AddComponent<Frames>();
  animator.SetTrigger("attack");
  app.StepSeconds(1.0f);
  // Taken in frame 1's update, then 1/60 s a frame: 0.25 s is frame 15, 0.6 s frame 36.
  EXPECT_EQ(frames.blows, std::vector<unsigned long long>{15});
  EXPECT_EQ(frames.dones, std::vector<unsigned long long>{36});
}

TEST_F(AnimatorTest, ATriggerFiredDuringTheAttackReplaysItRightAfter) {
  animator.SetTrigger("attack");
  Run(0.3, 1.0f / 60);
  EXPECT_EQ(animator.stateName(), "attack");
  animator.SetTrigger("attack");  // mid-attack: waits
  EXPECT_TRUE(animator.IsTriggerSet("attack"));
  Run(0.3, 1.0f / 60);  // the first attack ends on this run's last frame
  EXPECT_EQ(animator.stateName(), "attack");
  EXPECT_FALSE(animator.IsTriggerSet("attack"));
  EXPECT_LT(animator.stateTime(), 1.0f / 60 + 1e-4f);  // began again at once, no idle between
  Run(1.0, 1.0f / 60);
  EXPECT_EQ(fighter.Count("Blow"), 2);
  EXPECT_EQ(fighter.Count("Done"), 2);
  EXPECT_EQ(animator.stateName(), "idle");

  // Setting it twice during one attack still replays once: a trigger is set or not.
  animator.SetTrigger("attack");
  Run(0.1, 0.05f);
  animator.SetTrigger("attack");
  animator.SetTrigger("attack");
  Run(3.0, 0.05f);
  // Two blows from before, one from this attack and one from its single replay; triggers that
  // queued up would give five.
  EXPECT_EQ(fighter.Count("Blow"), 4);
  EXPECT_FALSE(animator.SetTrigger("jump"));  // no such trigger: nothing is set
  EXPECT_FALSE(animator.IsTriggerSet("jump"));
}

TEST_F(AnimatorTest, SetControllerMidClipDropsTheOldClipAndGivesTheTintBack) {
  sprite.color = {0.5f, 0.5f, 1, 1};
  animator.SetTrigger("attack");
  Run(0.25, 0.05f);  // right on the blow: flashing, lunged out
  EXPECT_EQ(fighter.Count("Blow"), 1);
  EXPECT_NE(sprite.color, (Color{0.5f, 0.5f, 1, 1}));
  EXPECT_GT(sprite.offset.x, 0.5f);
  // The flash multiplies the sprite's own colour, here scaling green and blue by 0.55, so that
  // colour has to be kept apart to be given back.
  EXPECT_EQ(sprite.color, (Color{0.5f, 0.5f * 0.55f, 1 * 0.55f, 1}));

  eng::CharacterAnimation enemy = Hero();
  enemy.trigger = "enemy";
  enemy.lunge = {-0.6f, 0};
  animator.SetController(eng::MakeCharacterController(enemy));
  EXPECT_EQ(animator.stateName(), "idle");
  EXPECT_EQ(sprite.color, (Color{0.5f, 0.5f, 1, 1}));
  EXPECT_EQ(sprite.offset, Vec2(0, 0));  // posed at the new idle's start at once
  Run(2.0, 0.05f);
  EXPECT_EQ(fighter.Count("Done"), 0);  // the old attack's end never comes
  // Triggers belong to the controller, so the old name is unknown after the swap.
  EXPECT_FALSE(animator.SetTrigger("attack"));
  EXPECT_TRUE(animator.SetTrigger("enemy"));
  Run(0.25, 0.05f);
  EXPECT_LT(sprite.offset.x, -0.5f);
}

TEST_F(AnimatorTest, AnEventThatSwapsTheControllerEndsTheOldClipThere) {
  eng::CharacterAnimation quiet;
  fighter.onBlow = [&] { animator.SetController(eng::MakeCharacterController(quiet)); };
  animator.SetTrigger("attack");
  // The first step, 0 to 0.5 s, passes the blow; the end at 0.6 s would fall in the second, had
  // the old clip played on.
  Run(2.0, 0.5f);
  EXPECT_EQ(fighter.Count("Blow"), 1);
  EXPECT_EQ(fighter.Count("Done"), 0);
  EXPECT_EQ(animator.stateName(), "idle");
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsOncePerPass) {
  eng::AnimationClip loop("loop", 1.0f, true);
  // The events are added out of time order, and the one at 0 fires as each pass begins, the first
  // included.
  loop.OffsetKey(0, {0, 0}).OffsetKey(1, {0, 1}).AddEvent(0.5f, "Tick").AddEvent(0, "Blow");
  auto controller = std::make_shared<eng::AnimatorController>();
  controller->AddState(loop);
  animator.SetController(controller);
  animator.Advance(3.2f);  // passes at 0, 1, 2, 3; ticks at 0.5, 1.5, 2.5
  EXPECT_EQ(fighter.Count("Blow"), 4);
  EXPECT_EQ(fighter.Count("Tick"), 3);
  // 48 frames add 0.8 s to 3.2 s: the tick at 3.5 and the start of the fifth pass at 4.0. The time
  // and offset near 0, not 1, show the clip has wrapped.
  for (int i = 0; i < 48; ++i) animator.Advance(1.0f / 60);  // to 4.0
  EXPECT_EQ(fighter.Count("Blow"), 5);
  EXPECT_EQ(fighter.Count("Tick"), 4);
  EXPECT_NEAR(animator.stateTime(), 0.0f, 1e-4f);
  EXPECT_NEAR(sprite.offset.y, 0.0f, 1e-3f);
}

TEST(AnimatorTarget, DrivesTheSpriteItIsGivenAndLeavesTheFirstAlone) {
  eng::App app;
  eng::GameObject& obj = app.scene().CreateObject("pair");
  auto& first = obj.AddComponent<eng::SpriteRenderer>();
  auto& second = obj.AddComponent<eng::SpriteRenderer>();
  auto& animator = obj.AddComponent<Animator>(eng::MakeCharacterController());
  animator.SetTarget(second);
  animator.SetTrigger("attack");
  // One advance of 0.25 s reaches the blow of the default attack, where the lunge is furthest.
  animator.Advance(0.25f);
  EXPECT_EQ(first.offset, Vec2(0, 0));
  EXPECT_GT(second.offset.x, 0.5f);
}

TEST(CharacterAnimation, IdleBreathesFromRestAndTheAttackLungesToItsReachAtTheBlow) {
  eng::CharacterAnimation c = Hero();
  c.lunge = {0, -0.8f};
  auto controller = eng::MakeCharacterController(c);
  // State 0 is the idle and state 1 the attack.
  const auto& idle = controller->state(0).clip;
  const auto& attack = controller->state(1).clip;
  EXPECT_TRUE(idle.loop());
  EXPECT_FALSE(attack.loop());
  EXPECT_EQ(idle.Sample(0).offset, Vec2(0, 0));
  EXPECT_EQ(idle.Sample(0).scale, Vec2(1, 1));
  EXPECT_NEAR(idle.Sample(c.idleSeconds / 2).offset.y, c.bob, 1e-6f);
  EXPECT_NEAR(idle.Sample(c.idleSeconds / 2).scale.y, 1 + c.breath, 1e-6f);
  EXPECT_EQ(attack.Sample(c.blowTime).offset, c.lunge);
  EXPECT_EQ(attack.Sample(c.blowTime).tint, c.flash);
  // The attack ends at rest and untinted, matching the idle's first pose, so the return to idle
  // doesn't jump.
  EXPECT_EQ(attack.Sample(c.attackSeconds).offset, Vec2(0, 0));
  EXPECT_EQ(attack.Sample(c.attackSeconds).tint, Color::White());
  ASSERT_EQ(attack.events().size(), 2u);
  EXPECT_EQ(attack.events()[0].operation, "Blow");
  EXPECT_EQ(attack.events()[1].time, c.attackSeconds);
}

}  // namespace
