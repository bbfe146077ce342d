/*
 * Steps a real app frame by frame and checks what tweens leave on transforms, sprites, labels and
 * callback logs. Tests create tweens, run a number of frames and compare; Kill(true) is the
 * exception, as it applies the end value without a step. The expected numbers rest on a step of
 * 1/60 s, so 30 frames are half a second. Many comparisons are exact on purpose, because a
 * finished tween must leave the very value it was given, not one rounded by easing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TypingText.h"

namespace {

using eng::Color;
using eng::Ease;
using eng::GameObject;
using eng::Quat;
using eng::Tween;
using eng::Vec2;
using eng::Vec3;

// The fixed seed keeps runs repeatable. ShakePath seeds again for itself, because it compares
// several shakes inside one test.
eng::AppOptions Seeded() {
  eng::AppOptions o;
  o.seed = 7;
  return o;
}

class TweenTest : public ::testing::Test {
 protected:
  // The order of these members matters: they are initialised top to bottom, and each reference is
  // taken from one above it. They are bound once, so after a scene load only app itself may still
  // be used, as the last test does.
  eng::App app{Seeded()};
  eng::Scene& scene = app.scene();
  eng::TweenSystem& tweens = scene.System<eng::TweenSystem>();
  GameObject& obj = scene.CreateObject("cube");

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Step();
  }
};

// Angle in degrees between two rotations.
float AngleBetween(Quat a, Quat b) {
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. Rounding can lift the product just above 1, where acos gives NaN, hence the min. A
  // half turn has a product of 0, which gives 2 * 90 = 180 degrees.
  float d = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
  return 2 * std::acos(std::min(1.0f, d)) * eng::kRad2Deg;
}

TEST_F(TweenTest, EveryKindEndsExactlyOnItsEndValue) {
  obj.transform().SetPosition({0.3f, -1.7f, 0.1f});
  auto& sprite = obj.AddComponent<eng::SpriteRenderer>();
  auto& bar = obj.AddComponent<eng::ProgressBar>();
  GameObject& child = scene.CreateObject("child", &obj);
  GameObject& axis = scene.CreateObject("axis");
  axis.transform().SetPosition({5, 6, 7});

  // Odd durations and the overshooting ease, so an end value computed by easing would miss.
  tweens.Move(obj, {1.1f, 2.3f, -0.7f}, 0.37f).SetEase(Ease::OutBack);
  // The child moves in local space while its parent is itself moving and turning, so its local end
  // value must not pick up anything from the parent.
  tweens.MoveLocal(child, {0.25f, 0.5f, 0}, 0.29f).SetEase(Ease::OutCirc);
  tweens.MoveY(axis, -3.3f, 0.41f).SetEase(Ease::OutQuint);
  tweens.Rotate(obj, {0, 90, -180}, 0.33f);
  tweens.Scale(child, {1.3f, 0.7f, 1}, 0.23f).SetEase(Ease::OutBack);
  tweens.Tint(sprite, {0.2f, 0.4f, 0.6f, 0.8f}, 0.31f).SetEase(Ease::OutCubic);
  tweens.Float(obj, [&] { return bar.value; }, [&](float v) { bar.value = v; }, 0.35f, 0.27f);
  // The longest tween takes 0.41 s, about 25 frames, so 30 frames finish them all and activeCount
  // must be back at zero.
  Frames(30);

  EXPECT_EQ(obj.transform().position(), Vec3(1.1f, 2.3f, -0.7f));
  EXPECT_EQ(child.transform().localPosition(), Vec3(0.25f, 0.5f, 0));
  EXPECT_EQ(axis.transform().position(), Vec3(5, -3.3f, 7));  // the other axes untouched
  EXPECT_EQ(obj.transform().rotation(), Quat::Euler(0, 90, -180).Normalized());
  EXPECT_EQ(child.transform().localScale(), Vec3(1.3f, 0.7f, 1));
  EXPECT_EQ(sprite.color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_EQ(bar.value, 0.35f);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// MoveX and MoveY run on one object together, so each may write its own axis alone. If either
// wrote back a whole position taken at its start, it would undo the other's progress.
TEST_F(TweenTest, FadeChangesOnlyAlphaAndSingleAxisMovesShareAnObject) {
  auto& sprite = obj.AddComponent<eng::SpriteRenderer>();
  sprite.color = {0.1f, 0.2f, 0.3f, 1};
  tweens.Fade(sprite, 0, 0.5f);
  tweens.MoveX(obj, 2, 0.5f);
  tweens.MoveY(obj, -1, 1.0f);
  // 30 frames are 0.5 s: the fade and the x move are done, while the one-second y move is half way
  // through its time.
  Frames(30);
  EXPECT_EQ(sprite.color, (Color{0.1f, 0.2f, 0.3f, 0}));
  EXPECT_EQ(obj.transform().position().x, 2.0f);
  EXPECT_GT(obj.transform().position().y, -1.0f);  // still on its way
  Frames(30);
  EXPECT_EQ(obj.transform().position(), Vec3(2, -1, 0));
}

// Records when its first Update runs and starts a tween there.
class StartsTween : public eng::Component {
 public:
  // Set by the test after AddComponent returns, which is early enough because the first Update
  // comes with the next Step.
  std::vector<unsigned long long>* log = nullptr;
  void Update() override {
    // Without this guard each Update would start another tween, and the log would get more than
    // the one entry expected.
    if (made) return;
    made = true;
    scene().System<eng::TweenSystem>().MoveX(gameObject(), 1, 1.0f).SetEase(Ease::Linear).OnComplete([this] {
      log->push_back(eng::App::current().frame());
    });
  }
  bool made = false;
};

// The first step already shows 1/60, so the tween system advances after component updates within a
// frame. 1 + 58 = 59 steps leave the tween unfinished, and the 60th ends it, which is why the
// logged frame is 60.
TEST_F(TweenTest, ATweenMadeInUpdateMovesThatFrameAndEndsOnTheFrameItsTimeIsUp) {
  std::vector<unsigned long long> ends;
  obj.AddComponent<StartsTween>().log = &ends;
  app.Step();
  EXPECT_FLOAT_EQ(obj.transform().position().x, 1.0f / 60);
  Frames(58);
  EXPECT_TRUE(ends.empty());
  app.Step();
  EXPECT_EQ(ends, std::vector<unsigned long long>{60});
  EXPECT_EQ(obj.transform().position().x, 1.0f);
}

// The three tweens get to 0.5 s in different ways, one as a 0.25 s delay plus 0.25 s of movement,
// so creation order is what separates their callbacks.
TEST_F(TweenTest, TweensEndingOnOneFrameCompleteInCreationOrderAndTheirFollowersStartNextFrame) {
  std::vector<std::string> order;
  GameObject& b = scene.CreateObject("b");
  tweens.MoveX(obj, 1, 0.5f).OnComplete([&] {
    order.push_back("first");
    // Made by a callback: waits for the next frame's step.
    tweens.MoveX(b, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("follower"); });
  });
  tweens.MoveY(b, 1, 0.25f).SetDelay(0.25f).OnComplete([&] { order.push_back("second"); });
  // The getter and the empty setter touch nothing; this tween is here for its timing and its
  // callback.
  tweens.Float(obj, [] { return 0.0f; }, [](float) {}, 1, 0.5f).OnComplete([&] { order.push_back("third"); });
  Frames(30);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(b.transform().position().x, 0.0f);
  app.Step();
  // The follower needs 0.5 s, or 30 frames, so its first step covers 1/30. The 29 frames after
  // this one bring it to its end.
  EXPECT_FLOAT_EQ(b.transform().position().x, 1.0f / 30);
  Frames(29);
  EXPECT_EQ(order.back(), "follower");
}

TEST_F(TweenTest, CallbacksMayMakeKillAndCompleteTweensMidStep) {
  GameObject& b = scene.CreateObject("b");
  std::vector<std::string> order;
  // Declared empty and assigned further down, so that the first callback can capture it by
  // reference. A copy captured at that point would hold no tween.
  Tween later;
  tweens.MoveX(obj, 1, 0.5f).OnComplete([&] {
    order.push_back("first");
    later.Kill();  // further down the same frame's list: never completes
    Tween made = tweens.MoveY(b, 4, 1).OnComplete([&] { order.push_back("made"); });
    // Completing runs the callback before Kill returns, so "made" is logged while the first
    // callback is still running.
    made.Kill(true);  // made in this step, completed at once
    for (int i = 0; i < 100; ++i) tweens.MoveZ(b, 1, 0.1f);  // plenty, so the lists grow
    // Kills without completing. The hundred z moves never get a step, so z stays 0, while y keeps
    // the 4 that the completed tween wrote.
    tweens.KillAll(b);
  });
  later = tweens.MoveX(b, 9, 0.5f).OnComplete([&] { order.push_back("later"); });
  Frames(40);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "made"}));
  EXPECT_EQ(b.transform().position().y, 4.0f);
  EXPECT_EQ(b.transform().position().z, 0.0f);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
  auto& sprite = obj.AddComponent<eng::SpriteRenderer>();
  GameObject& other = scene.CreateObject("other");
  int callbacks = 0;
  Tween move = tweens.Move(obj, {3, 0, 0}, 1).OnComplete([&] { ++callbacks; });
  Tween tint = tweens.Tint(sprite, Color::Black(), 1).OnComplete([&] { ++callbacks; });
  Tween kept = tweens.MoveX(other, 1, 1).OnComplete([&] { ++callbacks; });
  // The sequence belongs to obj but moves other. That separates the two owners: when obj goes, the
  // inner tween must stop although the object it moves is still alive.
  eng::Sequence seq = tweens.NewSequence(obj);
  Tween inSeq = tweens.Move(other, {0, 5, 0}, 1);
  seq.Append(inSeq).AppendCallback([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
  Frames(10);
  scene.Destroy(obj);
  // One frame passes before the handles are asked, so the destruction has taken effect. The height
  // of other is read after that, as the mark it must not leave.
  Frames(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(tint.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(inSeq.IsActive());  // a sequence's tweens go with the sequence's target
  float yAtDeath = other.transform().position().y;
  move.SetEase(Ease::Linear).SetDelay(1).Kill(true);  // handles outlive their tween harmlessly
  seq.Kill(true);
  // With the 11 frames before, this is 91 frames, well past the one-second tweens. A callback that
  // wrongly survived would have fired by now and raised the count above 1.
  Frames(80);
  EXPECT_EQ(callbacks, 1);  // only the tween on the object that lives
  EXPECT_FALSE(kept.IsActive());
  EXPECT_EQ(other.transform().position().y, yAtDeath);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, KillStopsInPlaceOrCompletesOnce) {
  int done = 0;
  Tween a = tweens.MoveX(obj, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  // Six frames of a linear move of 10 units per second: 6 / 60 * 10 = 1, the place where the kill
  // must leave it.
  Frames(6);
  a.Kill();
  Frames(60);
  EXPECT_FLOAT_EQ(obj.transform().position().x, 1.0f);
  EXPECT_EQ(done, 0);

  Tween b = tweens.MoveY(obj, 4, 1).SetDelay(5).OnComplete([&] { ++done; });
  b.Kill(true);  // before it ever started: still lands on its end
  // The second kill finds a finished tween, so the callback must not run again and done stays at
  // 1.
  b.Kill(true);
  EXPECT_EQ(obj.transform().position().y, 4.0f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, KillAllTakesOnlyTheTargetsTweens) {
  GameObject& other = scene.CreateObject("other");
  int done = 0;
  tweens.MoveX(obj, 1, 1).OnComplete([&] { ++done; });
  tweens.Scale(obj, 2, 1).OnComplete([&] { ++done; });
  Tween keep = tweens.MoveX(other, 1, 1);
  Frames(3);
  tweens.KillAll(obj);
  EXPECT_EQ(tweens.activeCount(), 1u);
  EXPECT_TRUE(keep.IsActive());
  tweens.MoveY(obj, 3, 1).OnComplete([&] { ++done; });
  // Had the first KillAll left its two tweens alive, they would complete here as well and done
  // would be 3 instead of 1.
  tweens.KillAll(obj, true);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(obj.transform().position().y, 3.0f);
}

// The per-frame angles add up to the direct angle between start and end only if the rotation
// follows the shortest arc. Turning each Euler angle separately would wander and make the sum
// larger.
TEST_F(TweenTest, ShortestRotationTakesTheShortTurnAndEulerPathSpinsThrough) {
  // From a rest near gimbal lock, as a settled die lies.
  obj.transform().SetEulerAngles({89.5f, 200, 10});
  Quat start = obj.transform().rotation();
  Quat end = Quat::Euler(90, 0, -90);
  tweens.Rotate(obj, {90, 0, -90}, 0.5f).SetEase(Ease::Linear);
  float travelled = 0;
  Quat last = start;
  for (int i = 0; i < 30; ++i) {
    app.Step();
    travelled += AngleBetween(last, obj.transform().rotation());
    last = obj.transform().rotation();
  }
  EXPECT_NEAR(travelled, AngleBetween(start, end), 0.5f);
  EXPECT_EQ(obj.transform().rotation(), end.Normalized());

  GameObject& spinner = scene.CreateObject("spinner");
  // 720 degrees ends at the same orientation it starts from, so a shortest-arc rotation would not
  // move at all. The Euler path interpolates the angles themselves: after 15 of 60 frames it
  // stands at 180 degrees.
  tweens.Rotate(spinner, {0, 0, 720}, 1, eng::RotatePath::Euler).SetEase(Ease::Linear);
  Frames(15);  // a quarter: half a turn
  EXPECT_NEAR(AngleBetween(spinner.transform().rotation(), Quat::Euler(0, 0, 180)), 0, 0.05f);
  Frames(15);  // half: a full turn, back at rest
  EXPECT_NEAR(AngleBetween(spinner.transform().rotation(), Quat::Identity()), 0, 0.05f);
  Frames(30);
  EXPECT_EQ(spinner.transform().rotation(), Quat::Euler(0, 0, 720).Normalized());
}

// Runs one whole shake of 60 frames, its one second, and records the local position after each.
// Seeding on entry makes calls comparable, and since a shake ends at its starting place, the next
// call begins from the same home.
std::vector<Vec3> ShakePath(eng::App& app, GameObject& g, bool fadeOut) {
  eng::Random::Seed(99);
  app.scene().System<eng::TweenSystem>().Shake(g, 1.0f, 0.5f, 12, 90, fadeOut);
  std::vector<Vec3> path;
  for (int i = 0; i < 60; ++i) {
    app.Step();
    path.push_back(g.transform().localPosition());
  }
  return path;
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndComesHomeAndReplaysFromASeed) {
  const Vec3 home{1, 2, 3};
  obj.transform().SetLocalPosition(home);
  auto path = ShakePath(app, obj, true);
  EXPECT_EQ(path.back(), home);
  float early = 0, late = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    Vec3 d = path[i] - home;
    EXPECT_EQ(d.z, 0.0f);  // the view plane only
    EXPECT_LE(std::fabs(d.x), 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(d.y), 0.5f + 1e-5f);
    // The first and last quarters of the second are compared: the largest offset in frames 45 to
    // 59 must be under half of that in frames 0 to 14.
    if (i < 15) early = std::max(early, d.Length());
    if (i >= 45) late = std::max(late, d.Length());
  }
  EXPECT_GT(early, 0.25f);
  EXPECT_LT(late, early * 0.5f);

  EXPECT_EQ(ShakePath(app, obj, true), path);  // the same seed, the same shake
  auto steady = ShakePath(app, obj, false);
  EXPECT_EQ(steady.back(), home);
  EXPECT_NE(steady, path);
}

// Walks the string by lead bytes and checks that each is followed by the continuation bytes it
// announces, so text cut inside a character fails.
bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xE5 >> 4 is 14, so 3 bytes; 0xF0 >> 3 is 30,
    // so 4. A continuation byte such as 0x9F matches none and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Rejecting 0 keeps the loop from standing still, and the length check keeps the inner loop
    // inside the string.
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

TEST_F(TweenTest, TypingMixedTextNeverShowsABrokenCharacter) {
  auto& label = obj.AddComponent<eng::TextLabel>();
  label.text = "old text";
  // Chinese, English, and an emoji family that must appear whole.
  const std::string text = "勇者 Hero 掷出了 6！\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 ok";
  const size_t total = eng::TypingText::CharacterCount(text);
  tweens.TypeText(label, text, 0.7f);
  const size_t family = text.find("\xF0\x9F\x91\xA8"), familyBytes = 18;
  size_t lastCount = 0;
  for (int i = 0; i < 42; ++i) {
    app.Step();
    ASSERT_TRUE(ValidUtf8(label.text)) << "frame " << i;
    // "old text" is not a prefix of the new text, so this also requires the old label to be gone
    // after the first frame.
    ASSERT_EQ(text.compare(0, label.text.size(), label.text), 0) << "not a prefix: " << label.text;
    size_t count = eng::TypingText::CharacterCount(label.text);
    EXPECT_GE(count, lastCount);
    EXPECT_LE(count, lastCount + 1);  // 18 characters over 42 frames: one at a time
    lastCount = count;
    // A cut between the family's members would still be valid UTF-8, so the check above cannot
    // catch it. The label must end before these 18 bytes or after them.
    EXPECT_FALSE(label.text.size() > family && label.text.size() < family + familyBytes) << "half a family";
  }
  EXPECT_EQ(label.text, text);
  EXPECT_EQ(lastCount, total);
}

TEST_F(TweenTest, ContinueTextKeepsWhatMatchesAndTypesTheRest) {
  auto& label = obj.AddComponent<eng::TextLabel>();
  label.text = "你好";
  tweens.ContinueText(label, "你好世界", 0.2f).SetEase(Ease::Linear);
  app.Step();
  EXPECT_EQ(label.text, "你好");  // 2 of 2 more characters take 0.1 s each
  // Seven frames in all are about 0.117 s, just past the first character's 0.1 s; six more pass
  // 0.2 s and bring the last one.
  Frames(6);
  EXPECT_EQ(label.text, "你好世");
  Frames(6);
  EXPECT_EQ(label.text, "你好世界");

  label.text = "你坏了";
  tweens.ContinueText(label, "你好世界", 0.3f);
  app.Step();
  // Only the first character matches, so the wrong tail is dropped at once and the other three are
  // typed over 0.3 s, or 18 frames.
  EXPECT_EQ(label.text, "你");
  Frames(18);
  EXPECT_EQ(label.text, "你好世界");
}

TEST_F(TweenTest, ATweenDiesWithTheSceneItsHandleOutlives) {
  Tween t = tweens.MoveX(obj, 1, 1);
  EXPECT_TRUE(t.IsActive());
  eng::SceneRegistry::Add(-1, "tween-empty", [](eng::Scene&) {});
  ASSERT_TRUE(app.LoadScene(std::string("tween-empty")));
  app.Step();
  EXPECT_FALSE(t.IsActive());
  // The object the tween moved went with its scene, so completing through the old handle must do
  // nothing.
  t.Kill(true);
}

}  // namespace
