#pragma once
// When a thrown die may be read, as at a table: it lies flat, its up face within kFlatDegrees of
// the camera axis (-z), and calm, for kStillSeconds of game time in a row. Calm: lying on its face
// on the table itself (not on another die) with too little motion left to tip over an edge onto
// another face (its kinetic energy, turning included, under kCalmShare of what lifting its centre
// over an edge takes), or the plain rest test (IsSettled), which also reads a die lying still on
// another.
// From the frame it may be read it is held still, so the face read is the face it shows. A die
// that is cocked, propped on another die, and getting nowhere gets a small nudge (drawn from the
// game's Random, so a seed replays it) and rolls on until it lies flat. A die spinning on one
// corner like a top has that spin slowed, as the felt would slow it.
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
  // A few frames, so one frame's contact never reads a die; calm already rules out a die that
  // only paused (at the top of a bounce, on an edge). Game seconds, not frames, so the rule is
  // the same at any frame rate.
  static constexpr float kStillSeconds = 0.05f;
  // Half of what tipping over an edge takes: no bounce off a wall can turn what is left into
  // another face.
  static constexpr float kCalmShare = 0.5f;
  // A die read while it still moves lies on its face, so that held still it shows no lean.
  static constexpr float kCalmFlatDegrees = 1.0f;
  // Dice at rest on the table lie within half a degree; cocked ones lean 20 degrees and more.
  // The few in between lie flat on a die that is itself a little tilted, and read clearly.
  static constexpr float kFlatDegrees = 5.0f;
  // Getting nowhere: a propped die creeps at a few hundredths of a unit per second and may never
  // meet the rest test's spin, so a cocked die is nudged once it has stayed under these for
  // kStuckSeconds in a row.
  static constexpr float kStuckSpeed = 0.5f;
  static constexpr float kStuckSpin = 1.0f;
  static constexpr float kStuckSeconds = 0.15f;

  // A die sliding flat on its face, turning too little to tip, whose slide ends short of every
  // wall, keeps the face it shows. Families whose dice leave the spot once read (a battle die flies
  // to its row, an enemy die to its place between the sides) read it then; the others wait for
  // the stop, since their dice lie where they stop and one stopped dead mid-slide would look wrong.
  enum class Slide { WaitForTheStop, ReadOnTheWay };

  DieSettle() = default;
  // A family whose rest test allows more spin (the enemy dice: 0.005) says so here.
  explicit DieSettle(float maxSpin, Slide slide = Slide::WaitForTheStop) : maxSpin_(maxSpin), slide_(slide) {}

  // One frame of a rolling die; true while it may be read. Nudges draw on `rng`. The frame it
  // first may be read, the die is stopped.
  bool Update(eng::Rigidbody& body, float deltaTime, eng::Rng& rng = eng::Random::generator());

  // What the last Update returned.
  bool settled() const;
  int nudges() const { return nudges_; }

 private:
  float maxSpin_ = kRestSpin;
  Slide slide_ = Slide::WaitForTheStop;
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

// The die's kinetic energy per unit of mass (moving and turning) against what lifting its centre
// over an edge takes, on a table under the scene's gravity: below 1 it cannot tip over.
float TipShare(const eng::Rigidbody& body);
