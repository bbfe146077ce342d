#pragma once
// Plays an AnimatorController on a sprite: the first SpriteRenderer on its object, or the one it
// is given. It owns the sprite's animation offset, scale and angle (a clip's missing tracks hold
// them at rest); the colour stays the game's, tinted only while a clip with a tint track plays
// and given back when that clip ends.
//
// Events: each event fires once every time the clip passes its time, in time order, however
// long the frame; the operation goes to every component of the object (SendMessage). An event
// at time 0 fires in the first update after its state begins. When a non-looping clip ends, the
// rest of the frame's time carries on in the next state, so a long frame loses nothing.
//
// Triggers: SetTrigger sets a trigger the controller knows; it stays set until a state with a
// transition for it takes it, at the animator's update or the moment a clip ends into that
// state. Fired while the attack plays, "attack" replays the attack as soon as the animator is
// back in idle.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class SpriteRenderer;

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Replaces the controller at once: the clip playing stops (its later events never fire), the
  // sprite's tint goes back, and the new controller starts in its default state. Set triggers
  // the new controller knows stay set; the others are dropped.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Drives `sprite` instead of the first SpriteRenderer on the object.
  void SetTarget(SpriteRenderer& sprite);
  SpriteRenderer* target();

  // False, and nothing set, if the controller has no transition for `name`.
  bool SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  int stateIndex() const { return state_; }
  // The clip name of the current state; empty without a controller.
  const std::string& stateName() const;
  // Seconds into the current pass of the clip.
  float stateTime() const;

  float speed = 1;  // multiplies the frame time

  void Update() override;
  // Moves the animator on by `seconds` and poses the sprite. Update calls it with the frame time.
  void Advance(float seconds);

 private:
  const AnimatorController::State* current() const;
  void Enter(int state);
  void Leave();
  void TakeTriggers();
  // Fires the current clip's events that fall in the window up to `until`; false if an event
  // replaced the controller.
  bool FireEvents(double until);
  void Pose();

  std::shared_ptr<const AnimatorController> controller_;
  Ref<SpriteRenderer> sprite_;
  bool spriteGiven_ = false;
  int state_ = -1;
  double position_ = 0;      // seconds since the state began (passes of a loop add up)
  double firedThrough_ = -1; // events at or before this time of the state have fired
  Color base_{};             // the sprite's colour when a tinting clip began
  bool baseTaken_ = false;
  unsigned version_ = 0;     // counts controller changes, to notice one made by an event
  std::vector<std::string> triggers_;
  std::vector<std::string> reported_;  // events no component took, told once each
};

}  // namespace eng
