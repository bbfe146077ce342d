#include "game/dice/DieSettle.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/dice/DieTemplate.h"
#include "game/dice/DieThrow.h"

namespace {

// The tolerance lets whole frames add up to the seconds despite float rounding (6 x 1/60 s).
bool Lasted(float seconds, float wanted) { return seconds + 1e-5f >= wanted; }

// The normal of the face nearest the camera, in world space.
eng::Vec3 UpFaceNormal(eng::Quat rotation) {
  eng::Vec3 up{0, 0, -1};
  float upZ = 1;
  for (eng::Vec3 axis : {eng::Vec3{1, 0, 0}, eng::Vec3{0, 1, 0}, eng::Vec3{0, 0, 1}}) {
    eng::Vec3 n = rotation.Rotate(axis);
    if (n.z > 0) n = n * -1.0f;
    if (n.z < upZ) {
      upZ = n.z;
      up = n;
    }
  }
  return up;
}

// How high a die's centre stands above where it would lie flat on the table, in edges: a die on
// one edge of the table stands 0.21 higher, on one corner 0.37; from 0.4 on it rests on another
// die.
constexpr float kOnADie = 0.4f;
constexpr float kOnACorner = 0.25f;
// Lying on the table: a flat die's centre sits within this of its resting height (in edges),
// a die on another die a whole edge higher.
constexpr float kOnTheTable = 0.02f;

// What the rule reads around a die besides its body: the table, its box and the world's gravity,
// each looked up the first time a frame's reading needs it (a die asks for them several times a
// frame, and each is a search).
class Surroundings {
 public:
  explicit Surroundings(const eng::Rigidbody& body) : body_(body) {}
  const eng::PhysicsTable* table() {
    World();
    return world_ ? world_->table() : nullptr;
  }
  const eng::BoxCollider* box() {
    if (!boxFound_) {
      box_ = body_.GetComponent<eng::BoxCollider>();
      boxFound_ = true;
    }
    return box_;
  }
  float gravity() {
    World();
    return world_ ? world_->gravity().Length() : eng::PhysicsWorld::kDefaultGravity.Length();
  }

 private:
  void World() {
    if (!worldFound_) {
      world_ = body_.scene().FindSystem<eng::PhysicsWorld>();
      worldFound_ = true;
    }
  }
  const eng::Rigidbody& body_;
  const eng::PhysicsWorld* world_ = nullptr;
  const eng::BoxCollider* box_ = nullptr;
  bool worldFound_ = false, boxFound_ = false;
};

// Where a cocked die stands: on the table or on another die, and which walls are within an edge
// of its centre (per axis, the way back into the field: +1, -1, or 0 with no wall near).
struct Footing {
  float rise = 0;
  bool onTheTable() const { return std::fabs(rise) < kOnTheTable; }
  bool onADie() const { return rise > kOnADie; }
  bool onACorner() const { return rise > kOnACorner && !onADie(); }  // of the table
  eng::Vec2 awayFromWalls{};
};

Footing FootingOf(const eng::Rigidbody& body, Surroundings& around) {
  Footing f;
  const eng::PhysicsTable* table = around.table();
  const auto* box = around.box();
  if (!table || !box) return f;
  const float edge = box->size().z * std::fabs(body.transform().lossyScale().z);
  const eng::Vec3 p = body.transform().position();
  f.rise = (table->RestZ(edge) - p.z) / edge;  // the table is at +z
  const eng::PhysicsTableLayout& l = table->layout();
  const auto away = [edge](float at, float lo, float hi) { return at - lo < edge ? 1.0f : hi - at < edge ? -1.0f : 0.0f; };
  f.awayFromWalls = {away(p.x, l.min.x, l.max.x), away(p.y, l.min.y, l.max.y)};
  return f;
}

// A cocked die on the table has one side propped on another die: the nudge slides it toward
// that raised side, up onto or over what props it. A die cocked on top of another die slides
// the other way, down off it toward its low side, onto the table. Never into a wall beside it:
// there it would only lean on the wall again. Every nudge has a little lift and a little random
// slide and spin; over thousands of throws that ends flat more often, and sooner, than pushing
// the die any way at random.
void Nudge(eng::Rigidbody& body, Surroundings& around, eng::Rng& rng) {
  const float a = rng.Range(0.0f, 2 * eng::kPi);
  const eng::Vec2 random{std::cos(a), std::sin(a)};
  const eng::Vec3 up = UpFaceNormal(body.transform().rotation());
  eng::Vec2 raised{-up.x, -up.y};  // the face normal leans toward the low side
  raised = raised.Length() > 0.02f ? raised * (1.0f / raised.Length()) : random;
  const Footing footing = FootingOf(body, around);
  eng::Vec2 way = footing.onADie() ? raised * -1.0f : raised;
  if (way.x * footing.awayFromWalls.x < 0) way.x = -way.x;
  if (way.y * footing.awayFromWalls.y < 0) way.y = -way.y;
  const eng::Vec2 slide = way * 3.0f + random * 0.3f;
  body.SetVelocity({slide.x, slide.y, -0.5f});
  body.SetAngularVelocity({rng.Range(-0.3f, 0.3f), rng.Range(-0.3f, 0.3f), rng.Range(-0.3f, 0.3f)});
}

// A die spinning on one corner like a top. The physics touches it at a single point, which has
// no grip about the vertical, so alone it would spin on for seconds; a corner on the felt slows
// it as a top's tip does. Only a die that is upright on its corner, turning mostly about the
// vertical and hardly travelling.
constexpr float kCornerSpinDamping = 5.0f;  // per second
constexpr float kSpinningTopSpeed = 1.5f;
constexpr float kSpinningTopShare = 0.8f;  // of its spin about the vertical

void SlowASpinningTop(eng::Rigidbody& body, Surroundings& around, float deltaTime) {
  eng::Vec3 w = body.angularVelocity();
  if (std::fabs(w.z) <= DieSettle::kStuckSpin || std::fabs(w.z) <= kSpinningTopShare * w.Length() ||
      body.velocity().Length() >= kSpinningTopSpeed || !FootingOf(body, around).onACorner())
    return;
  w.z *= std::exp(-kCornerSpinDamping * deltaTime);
  body.SetAngularVelocity(w);
}

}  // namespace

namespace {

struct Scale {
  float edge, g;
};
Scale ScaleOf(const eng::Rigidbody& body, Surroundings& around) {
  const auto* box = around.box();
  return {box ? box->size().z * std::fabs(body.transform().lossyScale().z) : kDieSize, around.gravity()};
}
// Over an edge a cube's centre rises from a/2 to a/2 times the square root of 2.
float Barrier(Scale s) { return s.g * s.edge * 0.5f * (std::sqrt(2.0f) - 1); }
// A cube of edge a turns with a^2 / 6 of its mass about any axis through its centre.
float TurningEnergy(const eng::Rigidbody& body, float edge) {
  const float w = body.angularVelocity().Length();
  return 0.5f * (edge * edge / 6) * w * w;
}

// A die sliding flat on its face tips over only if it strikes something: the felt's grip alone
// cannot tip a cube that grips less than 1. One turning and bouncing too little to tip, whose
// slide ends short of every wall even at the felt's grip alone (the air slows it more), has its
// face decided.
bool SlidesToAStop(const eng::Rigidbody& body, Surroundings& around) {
  const eng::PhysicsTable* table = around.table();
  if (!table) return false;
  const Scale s = ScaleOf(body, around);
  const float grip = body.friction * table->layout().surface.friction;
  if (grip <= 0 || grip >= 1 || s.g <= 0) return false;
  const eng::Vec3 v = body.velocity();
  if (0.5f * v.z * v.z + TurningEnergy(body, s.edge) >= DieSettle::kCalmShare * Barrier(s)) return false;
  const eng::Vec2 slide{v.x, v.y};
  const float speed = slide.Length();
  const float reach = speed * speed / (2 * grip * s.g);
  const eng::Vec2 from = body.transform().position().xy();
  const eng::Vec2 to = speed > 0 ? from + slide * (reach / speed) : from;
  const float r = s.edge * 0.5f * std::sqrt(2.0f);  // however it is turned about the vertical
  const eng::PhysicsTableLayout& l = table->layout();
  return to.x - r > l.min.x && to.x + r < l.max.x && to.y - r > l.min.y && to.y + r < l.max.y;
}

float TipShare(const eng::Rigidbody& body, Surroundings& around) {
  const Scale s = ScaleOf(body, around);
  const float v = body.velocity().Length();
  const float energy = 0.5f * v * v + TurningEnergy(body, s.edge);
  const float barrier = Barrier(s);
  return barrier > 0 ? energy / barrier : 0;
}

}  // namespace

float TipShare(const eng::Rigidbody& body) {
  Surroundings around(body);
  return TipShare(body, around);
}

float DieTilt(eng::Quat rotation) { return std::acos(std::min(-UpFaceNormal(rotation).z, 1.0f)) * eng::kRad2Deg; }

bool DieSettle::Update(eng::Rigidbody& body, float deltaTime, eng::Rng& rng) {
  Surroundings around(body);
  const float tilt = DieTilt(body.transform().rotation());
  const bool flat = tilt <= kFlatDegrees;
  if (!flat) SlowASpinningTop(body, around, deltaTime);
  const bool calm = IsSettled(body, kRestSpeed, maxSpin_) ||
                    (tilt <= kCalmFlatDegrees && FootingOf(body, around).onTheTable() &&
                     (TipShare(body, around) < kCalmShare ||
                      (slide_ == Slide::ReadOnTheWay && SlidesToAStop(body, around))));
  const bool wasSettled = settled();
  readySeconds_ = flat && calm ? readySeconds_ + deltaTime : 0;
  stuckSeconds_ = !flat && IsSettled(body, kStuckSpeed, kStuckSpin) ? stuckSeconds_ + deltaTime : 0;
  if (Lasted(stuckSeconds_, kStuckSeconds)) {
    Nudge(body, around, rng);
    ++nudges_;
    stuckSeconds_ = 0;
  }
  if (settled() && !wasSettled) {
    body.SetVelocity({});
    body.SetAngularVelocity({});
  }
  return settled();
}

bool SettleDie(DieSettle& settle, eng::Rigidbody& body, eng::BoxCollider* collider, float deltaTime) {
  if (!settle.Update(body, deltaTime)) return false;
  if (collider) collider->SetLayer("dice");
  return true;
}

bool DieSettle::settled() const { return Lasted(readySeconds_, kStillSeconds); }

bool AllSettled(std::span<DieSettle> settles, std::span<eng::Rigidbody* const> bodies, float deltaTime, eng::Rng& rng) {
  assert(settles.size() == bodies.size());
  bool all = true;
  for (size_t i = 0; i < settles.size() && i < bodies.size(); ++i)
    all = settles[i].Update(*bodies[i], deltaTime, rng) && all;
  return all;
}
