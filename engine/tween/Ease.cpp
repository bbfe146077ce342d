/*
 * Turns progress into eased progress through a table indexed by the enum's value. Each row must
 * therefore sit at its enumerator's position, which Evaluate asserts. Names are looked up in the
 * same table, in both directions.
 */
#include "engine/tween/Ease.h"

#include <cassert>
#include <cmath>

namespace eng {

namespace {

float Linear(float t) { return t; }
float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
float OutCubic(float t) {
  float u = 1 - t;
  return 1 - u * u * u;
}
float OutQuint(float t) {
  float u = 1 - t;
  return 1 - u * u * u * u * u;
}
// The root's argument is negative for t below 0 or above 2; Evaluate's clamp keeps t clear of
// both.
float OutCirc(float t) {
  float u = t - 1;
  return std::sqrt(1 - u * u);
}
float OutBack(float t) {
  // The usual overshoot constant: about 10% past the end at t ~ 0.6.
  constexpr float s = 1.70158f;
  // At t = 0.5, u is -0.5 and the result is 1 - 0.338 + 0.425, about 1.088.
  float u = t - 1;
  return 1 + (s + 1) * u * u * u + s * u * u;
}

constexpr std::array<EaseEntry, 6> kTable{{
    {Ease::Linear, "linear", Linear},
    {Ease::OutQuad, "outQuad", OutQuad},
    {Ease::OutCubic, "outCubic", OutCubic},
    {Ease::OutQuint, "outQuint", OutQuint},
    {Ease::OutCirc, "outCirc", OutCirc},
    {Ease::OutBack, "outBack", OutBack},
}};

}  // namespace

const std::array<EaseEntry, 6>& EaseTable() { return kTable; }

float Evaluate(Ease ease, float t) {
  auto i = static_cast<size_t>(ease);
  assert(i < kTable.size() && kTable[i].ease == ease);
  // The ends are returned as constants, so rounding inside a curve cannot leave a tween slightly
  // off 0 or 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return kTable[i].curve(t);
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  assert(i < kTable.size());
  return kTable[i].name;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (auto& e : kTable)
    if (e.name == name) return e.ease;
  return std::nullopt;
}

}  // namespace eng
