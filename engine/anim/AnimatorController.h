#pragma once
// The states of an animator and the ways between them. Each state plays one clip. The first
// state added is the default: the animator starts there, and a state whose clip does not loop
// goes back there when its clip ends (unless told otherwise). A trigger moves the animator from
// a state that has a transition for it; in a state without one the trigger waits, set, until
// the animator reaches a state that takes it.
//
// A controller is shared, read-only data; each animator keeps its own place in it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

class AnimatorController {
 public:
  struct Transition {
    std::string trigger;
    int to;
  };
  struct State {
    AnimationClip clip;
    int next;                             // where a non-looping clip goes when it ends
    std::vector<Transition> transitions;  // taken in this order when several triggers are set
  };

  // Returns the new state's index.
  int AddState(AnimationClip clip);
  void AddTransition(int from, std::string trigger, int to);
  void SetNext(int state, int next);

  int defaultState() const { return 0; }
  int stateCount() const { return static_cast<int>(states_.size()); }
  const State& state(int index) const;
  // -1 when no state plays a clip of that name.
  int FindState(std::string_view clipName) const;
  // Whether any transition listens for `trigger`.
  bool HasTrigger(std::string_view trigger) const;

 private:
  std::vector<State> states_;
};

}  // namespace eng
