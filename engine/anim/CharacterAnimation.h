#pragma once
// A ready-made controller for a character on the battle line: an idle that bobs and breathes,
// looping, and an attack, started by a trigger, that winds up, lunges and flashes at the blow,
// then comes back to idle.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"

namespace eng {

struct CharacterAnimation {
  std::string trigger = "attack";  // the trigger that starts the attack
  Vec2 lunge{0.6f, 0};             // how far the attack reaches, and which way (world units)
  std::string blowEvent;           // operation sent at the blow; empty for none
  std::string endEvent;            // operation sent as the attack ends; empty for none
  float attackSeconds = 0.6f;
  float blowTime = 0.25f;          // seconds into the attack
  Color flash{1, 0.55f, 0.55f, 1}; // tint at the blow; it fades back within 0.15 s
  float idleSeconds = 2.4f;        // one breath
  float bob = 0.06f;               // how high the idle rises (world units)
  float breath = 0.03f;            // how much the idle swells (fraction of the height)
};

// States: 0 "idle" (looping), 1 "attack" (back to idle when it ends).
std::shared_ptr<const AnimatorController> MakeCharacterController(const CharacterAnimation& settings = {});

}  // namespace eng
