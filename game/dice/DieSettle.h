#pragma once
// When a thrown die may be read, as at a table: it has met the rest test (IsSettled: speed under
// 0.2, spin under 0.004) and lain flat, its up face within kFlatDegrees of the camera axis (-z),
// for kStillSeconds of game time in a row. A die that is cocked, propped on another die, and
// getting nowhere gets a small nudge (drawn from the game's Random, so a seed replays it) and
// rolls on until it lies flat. A die spinning on one corner like a top has that spin slowed, as
// the felt would slow it.
//
//   DieSettle settle;                 // one per die; settle = {} at each throw
//   if (settle.Update(body, eng::Time::deltaTime())) ReadTheUpFace();
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/dice/DieThrow.h"

namespace eng {
class BoxCollider;
class Rigidbody;
}

class DieSettle {
 public:
  // Long enough that a die which only paused (at the top of a bounce, on an edge) moves on
  // before it is read; short enough that the wait does not show. Game seconds, not frames, so
  // the rule is the same at any frame rate.
  static constexpr float kStillSeconds = 0.1f;
  // Dice at rest on the table lie within half a degree; cocked ones lean 20 degrees and more.
  // The few in between lie flat on a die that is itself a little tilted, and read clearly.
  static constexpr float kFlatDegrees = 5.0f;
  // Getting nowhere: a propped die creeps at a few hundredths of a unit per second and may never
  // meet the rest test's spin, so a cocked die is nudged once it has stayed under these for
  // kStuckSeconds in a row.
  static constexpr float kStuckSpeed = 0.5f;
  static constexpr float kStuckSpin = 1.0f;
  static constexpr float kStuckSeconds = 0.15f;

  DieSettle() = default;
  // A family whose rest test allows more spin (the enemy dice: 0.005) says so here.
  explicit DieSettle(float maxSpin) : maxSpin_(maxSpin) {}

  // One frame of a rolling die; true while it may be read. Nudges draw on `rng`.
  bool Update(eng::Rigidbody& body, float deltaTime, eng::Rng& rng = eng::Random::generator());

  // What the last Update returned.
  bool settled() const;
  int nudges() const { return nudges_; }

 private:
  float maxSpin_ = kRestSpin;
  float readySeconds_ = 0;
  float stuckSeconds_ = 0;
  int nudges_ = 0;
};

// Dice thrown together are read together: true when every one of them may be read in the same
// frame, since a die at rest can still be struck by one that rolls on. Updates every die's rule.
bool AllSettled(std::span<DieSettle> settles, std::span<eng::Rigidbody* const> bodies, float deltaTime,
                eng::Rng& rng = eng::Random::generator());

// One frame of a rolling die: true once it may be read, and then it leaves the rolling layer for
// "dice" (the layer of dice at rest), as every family's die does when it stops.
bool SettleDie(DieSettle& settle, eng::Rigidbody& body, eng::BoxCollider* collider, float deltaTime);

// Degrees between the face nearest the camera and the camera axis: 0 for a die lying flat.
float DieTilt(eng::Quat rotation);
