/*
 * Builds and looks up the table of states an animator plays from. States are only ever appended,
 * so an index returned by AddState stays valid, and transitions and lookups work with these
 * indices.
 */
#include "engine/anim/AnimatorController.h"

#include <cassert>

namespace eng {

int AnimatorController::AddState(AnimationClip clip) {
  // next starts as 0, the default state, until SetNext changes it.
  states_.push_back({std::move(clip), 0, {}});
  return stateCount() - 1;
}

void AnimatorController::AddTransition(int from, std::string trigger, int to) {
  // Both states must already be added, so add the states first and link them afterwards.
  assert(from >= 0 && from < stateCount() && to >= 0 && to < stateCount());
  states_[static_cast<size_t>(from)].transitions.push_back({std::move(trigger), to});
}

void AnimatorController::SetNext(int index, int next) {
  assert(index >= 0 && index < stateCount() && next >= 0 && next < stateCount());
  states_[static_cast<size_t>(index)].next = next;
}

const AnimatorController::State& AnimatorController::state(int index) const {
  assert(index >= 0 && index < stateCount());
  return states_[static_cast<size_t>(index)];
}

int AnimatorController::FindState(std::string_view clipName) const {
  for (int i = 0; i < stateCount(); ++i)
    if (states_[static_cast<size_t>(i)].clip.name() == clipName) return i;
  return -1;
}

bool AnimatorController::HasTrigger(std::string_view trigger) const {
  for (auto& s : states_)
    for (auto& t : s.transitions)
      if (t.trigger == trigger) return true;
  return false;
}

}  // namespace eng
