#pragma once
// A timeline of tweens and callbacks, bound to a target object like a tween. Tweens placed in a
// sequence are run by it, at their place on its timeline, and read their start values when they
// begin, so an appended move starts where the one before it ended. A callback placed at time t
// fires on the first frame whose sequence time reaches t (within 10 microseconds, for float
// rounding); callbacks at equal times fire in the order they were added. Within one frame the
// sequence moves from callback time to callback time, so a callback sees its tweens as they
// stand at its own time even when a long frame passes several callbacks at once.
//
// A sequence is filled in the frame it is made, before it first runs. It runs on linear time
// (its tweens keep their own eases).
#include <functional>

#include "engine/tween/Tween.h"

namespace eng {

class Sequence {
 public:
  Sequence() = default;

  // Places `tween` at the current end of the sequence.
  Sequence& Append(Tween tween);
  // Places `tween` to start at `time` seconds into the sequence.
  Sequence& Insert(float time, Tween tween);
  // Lengthens the sequence by an empty wait.
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float time, std::function<void()> callback);

  Sequence& SetDelay(float seconds);
  Sequence& OnComplete(std::function<void()> callback);
  bool IsActive() const { return self_.IsActive(); }
  // Without `complete` the sequence and the tweens in it stop where they are. With it, the
  // sequence runs to its end at once: its tweens reach their end values and every callback
  // still due fires, in timeline order, then OnComplete.
  void Kill(bool complete = false) { self_.Kill(complete); }
  // Length in seconds of the timeline filled so far (its delay excluded).
  float duration() const;

 private:
  friend class TweenSystem;
  explicit Sequence(Tween self) : self_(self) {}
  Tween self_;
};

}  // namespace eng
