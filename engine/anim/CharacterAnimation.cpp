/*
 * Turns the settings into a two-state controller: a looping idle sampled from a cosine, and a
 * one-shot attack keyed around the blow time. Both clips begin and end at rest, so going from the
 * end of one to the start of the other does not jump.
 */
#include "engine/anim/CharacterAnimation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng {

namespace {

AnimationClip MakeIdle(const CharacterAnimation& c) {
  AnimationClip clip("idle", c.idleSeconds, true);
  // Eight straight pieces of a cosine read as a smooth breath at this size. It starts at rest,
  // so coming back from an attack does not jump.
  constexpr int kPieces = 8;
  for (int i = 0; i <= kPieces; ++i) {
    float t = c.idleSeconds * static_cast<float>(i) / kPieces;
    // b goes from 0 to 1 and back. With the default settings piece 4 falls at 1.2 s with b = 1:
    // offset 0.06, scale (1.015, 1.03).
    float b = 0.5f * (1 - std::cos(2 * kPi * static_cast<float>(i) / kPieces));
    clip.OffsetKey(t, {0, c.bob * b});
    clip.ScaleKey(t, {1 + 0.5f * c.breath * b, 1 + c.breath * b});
  }
  return clip;
}

AnimationClip MakeAttack(const CharacterAnimation& c) {
  // The strict bounds keep the keys below in time order; by default the offset keys fall at 0,
  // 0.1, 0.25, 0.355 and 0.6 s.
  assert(c.blowTime > 0 && c.blowTime < c.attackSeconds);
  const float a = c.attackSeconds, b = c.blowTime;
  const Vec2 d = c.lunge;
  const float lean = d.x > 0 ? -8.0f : (d.x < 0 ? 8.0f : 0.0f);  // tip forward, into the blow
  AnimationClip clip("attack", a, false);
  clip.OffsetKey(0, {0, 0})
      .OffsetKey(0.4f * b, d * -0.2f)  // wind-up
      .OffsetKey(b, d)
      .OffsetKey(b + 0.3f * (a - b), d * 0.85f)
      .OffsetKey(a, {0, 0});
  clip.ScaleKey(0, {1, 1}).ScaleKey(0.4f * b, {0.95f, 1.05f}).ScaleKey(b, {1.08f, 0.94f}).ScaleKey(a, {1, 1});
  clip.AngleKey(0, 0).AngleKey(0.4f * b, -0.5f * lean).AngleKey(b, lean).AngleKey(a, 0);
  // The clamps keep the flash inside the clip when the blow is near either end; by default it runs
  // from 0.21 to 0.4 s.
  float flashIn = std::max(0.0f, b - 0.04f), flashOut = std::min(a, b + 0.15f);
  clip.TintKey(0, Color::White()).TintKey(flashIn, Color::White()).TintKey(b, c.flash).TintKey(flashOut, Color::White());
  if (!c.blowEvent.empty()) clip.AddEvent(b, c.blowEvent);
  if (!c.endEvent.empty()) clip.AddEvent(a, c.endEvent);
  return clip;
}

}  // namespace

std::shared_ptr<const AnimatorController> MakeCharacterController(const CharacterAnimation& settings) {
  auto controller = std::make_shared<AnimatorController>();
  int idle = controller->AddState(MakeIdle(settings));
  int attack = controller->AddState(MakeAttack(settings));
  controller->AddTransition(idle, settings.trigger, attack);
  controller->SetNext(attack, idle);
  return controller;
}

}  // namespace eng
