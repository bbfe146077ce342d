#pragma once
// A handle to one tween. Copies refer to the same tween; a handle outlives its tween safely:
// once the tween has ended, been killed or lost its target, IsActive() is false and every other
// call does nothing.
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace eng {

class TweenSystem;

class Tween {
 public:
  Tween() = default;

  // True from creation until the tween completes, is killed or its target goes.
  bool IsActive() const;
  Tween& SetEase(Ease ease);
  // Seconds to wait before the tween starts; it reads its start value when the wait ends. In a
  // sequence, set it before appending the tween.
  Tween& SetDelay(float seconds);
  // Called once, on the frame the tween ends (also when killed with complete = true); never if
  // it is killed without completing or its target is destroyed.
  Tween& OnComplete(std::function<void()> callback);
  // Stops the tween where it is; with `complete`, jumps to the end value and calls OnComplete.
  void Kill(bool complete = false);

 private:
  friend class TweenSystem;
  friend class Sequence;
  Tween(TweenSystem& system, uint32_t slot, uint32_t generation);
  TweenSystem* system() const { return system_.get(); }

  Ref<TweenSystem> system_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng
