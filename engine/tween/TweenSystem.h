#pragma once
// The scene's tweens: built by the calls below, each returning a handle, and advanced once a
// frame after updates, delayed calls and routines, before physics.
//
//   auto& tweens = scene.System<eng::TweenSystem>();
//   tweens.Move(die, {2, 0, 0}, 0.4f).SetEase(eng::Ease::OutBack).OnComplete([] { ... });
//
// Timing: every tween step advances every tween that existed when the step began by that
// frame's scaled time. A tween made in an Update, a delayed call or a routine therefore moves
// in the same frame; a tween made by a tween callback (OnComplete, a sequence callback) starts
// on the next frame. A tween of d seconds made in frame N's update ends in the step of frame
// N + ceil(d / frame) - 1 and sets its end value exactly then.
//
// Binding: every tween belongs to a target object and dies silently with it (no callback).
// Tweens that drive a component (sprite, label) die with that component as well. Tweens keep
// running while their target is inactive, and until the end of the frame it is destroyed in.
//
// Getters and setters given to Float must not create or kill tweens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

class GameObject;
class SpriteRenderer;
class TextLabel;

// How a rotation tween travels to its end rotation.
enum class RotatePath : unsigned char {
  // Spherical interpolation from the current rotation: the shortest turn. Dice come to rest
  // near x = +-90, where this Euler order is gimbal-locked and the angles read back from a
  // rotation jump about; interpolating those angles would swing a die through large, unrelated
  // turns, while the shortest turn settles it straight onto its face row.
  Shortest,
  // Each Euler angle moves from its current value (as read back, 0..360) to the value given,
  // so turns of more than 180 degrees are possible: (0, 0, 720) from rest spins twice.
  Euler,
};

class TweenSystem : public SceneSystem, public Tracked {
 public:
  static constexpr int kOrder = 50;

  explicit TweenSystem(Scene& scene);
  ~TweenSystem() override;

  int order() const override { return kOrder; }
  void Step(float deltaTime, float unscaledDeltaTime) override;

  // World position.
  Tween Move(GameObject& target, Vec3 to, float duration);
  Tween MoveX(GameObject& target, float x, float duration);
  Tween MoveY(GameObject& target, float y, float duration);
  Tween MoveZ(GameObject& target, float z, float duration);
  Tween MoveLocal(GameObject& target, Vec3 to, float duration);
  // World rotation to Euler angles in degrees (z, then x, then y, as Quat::Euler). Ends on
  // exactly Quat::Euler(euler).
  Tween Rotate(GameObject& target, Vec3 euler, float duration, RotatePath path = RotatePath::Shortest);
  // Local scale.
  Tween Scale(GameObject& target, Vec3 to, float duration);
  Tween Scale(GameObject& target, float to, float duration) { return Scale(target, {to, to, to}, duration); }
  // Shakes the local position in the view plane (x and y) around where it was when the shake
  // began, and puts it back there at the end. `vibrato` is shakes per second; `randomness`
  // (degrees, 0..180) is how far each swing may turn from straight back; `fadeOut` shrinks the
  // swings to nothing. Draws from eng::Random, so a seed replays it. Runs on linear time
  // unless given another ease.
  Tween Shake(GameObject& target, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
              bool fadeOut = true);
  Tween Shake(GameObject& target, float duration, float strength, int vibrato = 10, float randomness = 90,
              bool fadeOut = true) {
    return Shake(target, duration, {strength, strength}, vibrato, randomness, fadeOut);
  }
  // The sprite's colour, alpha included; or its alpha alone.
  Tween Tint(SpriteRenderer& sprite, Color to, float duration);
  Tween Fade(SpriteRenderer& sprite, float alpha, float duration);
  // Any float: reads the start through `get` when the tween begins, writes through `set`. The
  // tween is bound to `target`; whatever the accessors touch must live as long as it does.
  Tween Float(GameObject& target, std::function<float()> get, std::function<void(float)> set, float to,
              float duration);
  // Types `text` onto the label one character at a time, from an empty label. Characters are
  // whole (see TypingText), never a part of a UTF-8 sequence. Runs on linear time unless given
  // another ease.
  Tween TypeText(TextLabel& label, std::string text, float duration);
  // As TypeText, but keeps what the label already shows as far as it matches `text`, and types
  // the rest; the duration covers only the characters still to type.
  Tween ContinueText(TextLabel& label, std::string text, float duration);

  Sequence NewSequence(GameObject& target);

  // Kills every tween and sequence bound to `target` (see Tween::Kill).
  void KillAll(GameObject& target, bool complete = false);
  // Tweens and sequences alive, those inside sequences included.
  size_t activeCount() const { return live_; }

 private:
  friend class Tween;
  friend class Sequence;

  enum class Kind : unsigned char { Move, MoveLocal, RotateShortest, RotateEuler, Scale, Shake, Tint, Fade, Float, Text, Sequence };
  static constexpr uint32_t kNoParent = 0xFFFFFFFFu;

  struct ShakeState {
    Vec2 strength;
    Vec2 from, to;  // offsets at the ends of the current swing
    float angle = 0;
    float randomness = 0;
    int swings = 2;
    int swing = 0;
    bool fadeOut = true;
  };

  struct SequenceState {
    struct Child {
      uint32_t slot, generation;
      double start, end;
    };
    struct Call {
      double time;
      std::function<void()> fn;
    };
    std::vector<Child> children;  // by start time; equal starts keep the order they were added
    std::vector<Call> calls;      // by time; equal times keep the order they were added
    size_t nextCall = 0;
    double extent = 0;            // end of the last appended interval
    double duration = 0;
    bool running = false;         // being advanced right now (a callback of it is on the stack)
    bool finishRequested = false; // Kill(true) from inside its own run
  };

  struct Entry {
    Ref<GameObject> target;
    Ref<Component> component;  // the sprite or label driven, if any
    std::function<void()> onComplete;
    std::function<float()> get;
    std::function<void(float)> set;
    std::string text;
    std::unique_ptr<SequenceState> sequence;
    double time = 0;  // since the tween's clock began, delay included
    float delay = 0, duration = 0;
    Vec3 from{}, to{};  // positions, scales, angles; Float uses x; Text counts characters in x
    Quat rotFrom{}, rotTo{};
    Quat rotWay{};                // RotateShortest: rotTo on the short side of rotFrom
    float rotAngle = 0;           // RotateShortest: half the angle between them, radians
    Color colorFrom{}, colorTo{};
    ShakeState shake;
    uint32_t slot = 0;
    uint32_t parent = kNoParent;  // slot of the sequence that runs it
    size_t shown = 0;             // Text: characters on the label now
    Kind kind = Kind::Move;
    Ease ease = kDefaultEase;
    unsigned char axes = 7;       // Move: bit 0 x, bit 1 y, bit 2 z
    bool keepText = false;        // Text: continue from what the label shows
    bool started = false;
    bool dead = false;
  };

  struct Slot {
    uint32_t index = 0;
    uint32_t generation = 1;
    bool live = false;
    bool pending = false;  // index is into pending_
  };

  // Made while tweens run; joins the list when the run is over so the list never moves under it.
  struct BusyScope {
    explicit BusyScope(TweenSystem& s) : sys(s) { ++sys.busy_; }
    ~BusyScope() { if (--sys.busy_ == 0) sys.MergePending(); }
    TweenSystem& sys;
  };

  static Entry NewEntry(GameObject& target, Kind kind, float duration);
  Tween Add(Entry entry);
  Entry& At(uint32_t slot);
  Entry* Find(uint32_t slot, uint32_t generation);
  const Entry* Find(uint32_t slot, uint32_t generation) const;
  // Alive and its target (and its sequence's target) still there.
  bool IsLive(uint32_t slot, uint32_t generation) const;
  void Retire(Entry& e);
  void Drop(Entry& e);  // silently, with the tweens of a sequence
  bool TargetAlive(const Entry& e) const;
  void Advance(Entry& e, double time);
  void Begin(Entry& e);
  void Apply(Entry& e, float k);
  void ApplyEnd(Entry& e);
  void Finish(Entry& e);
  void NextSwing(ShakeState& s);
  void RunSequence(uint32_t slot, uint32_t generation, double local);
  void RunChildren(SequenceState& s, double time);
  void RecomputeDuration(SequenceState& s);
  void MergePending();
  void Compact();

  // Handle operations.
  void SetEase(uint32_t slot, uint32_t generation, Ease ease);
  void SetDelay(uint32_t slot, uint32_t generation, float seconds);
  void SetOnComplete(uint32_t slot, uint32_t generation, std::function<void()> callback);
  void Kill(uint32_t slot, uint32_t generation, bool complete);
  void SequenceInsert(const Tween& seq, double time, const Tween& child, bool append);
  void SequenceInsertCall(const Tween& seq, double time, std::function<void()> fn, bool append);
  void SequenceInterval(const Tween& seq, double seconds);
  float SequenceDuration(const Tween& seq) const;

  Scene* scene_;
  std::vector<Entry> tweens_;   // creation order, which is also the order of completions; ended
                                // entries stay, skipped, until a quarter of the list has ended
  std::vector<Entry> pending_;  // made while tweens run
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t live_ = 0;
  size_t dead_ = 0;  // retired entries still in tweens_
  int busy_ = 0;
  bool inAccessor_ = false;
};

}  // namespace eng
