/*
 * Keeps each track's keys and the events sorted by time as they are added, so a clip can be built
 * in any order and sampled at once. Sampling then finds the two keys around a moment by binary
 * search and blends them, track by track.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng {

namespace {

template <class T>
void InsertKey(std::vector<Keyframe<T>>& keys, float time, T value) {
  // A key goes after those of equal time, so two keys at one moment make a jump: the first ends
  // the ramp before it, the last starts the next.
  auto at = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Keyframe<T>& k) { return t < k.time; });
  keys.insert(at, {time, value});
}

Vec2 Mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
float Mix(float a, float b, float t) { return Lerp(a, b, t); }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// Needs at least one key; Sample checks for that.
template <class T>
T SampleTrack(const std::vector<Keyframe<T>>& keys, float time) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Time is now strictly inside the track, so both neighbours exist. Keys 2 at 0 s and 4 at 0.5 s
  // give 2.5 at 0.125 s.
  auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Keyframe<T>& k) { return t < k.time; });
  auto lo = hi - 1;
  float span = hi->time - lo->time;
  return span > 0 ? Mix(lo->value, hi->value, (time - lo->time) / span) : hi->value;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
  // Animator divides by the length for looping clips.
  assert(length > 0 && "a clip needs a length");
}

AnimationClip& AnimationClip::OffsetKey(float time, Vec2 offset) {
  assert(time >= 0 && time <= length_);
  InsertKey(offset_, time, offset);
  return *this;
}

AnimationClip& AnimationClip::ScaleKey(float time, Vec2 scale) {
  assert(time >= 0 && time <= length_);
  InsertKey(scale_, time, scale);
  return *this;
}

AnimationClip& AnimationClip::AngleKey(float time, float degrees) {
  assert(time >= 0 && time <= length_);
  InsertKey(angle_, time, degrees);
  return *this;
}

AnimationClip& AnimationClip::TintKey(float time, Color tint) {
  assert(time >= 0 && time <= length_);
  InsertKey(tint_, time, tint);
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string operation) {
  assert(time >= 0 && time <= length_);
  // With length 2, an event added at 2 fires at 0, 2, 4, so also when the clip starts.
  if (loop_ && time >= length_) time = 0;
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, {time, std::move(operation)});
  return *this;
}

AnimationPose AnimationClip::Sample(float time) const {
  // Looping time is not wrapped here; Animator::stateTime does that first.
  time = std::clamp(time, 0.0f, length_);
  AnimationPose p;
  if (!offset_.empty()) p.offset = SampleTrack(offset_, time);
  if (!scale_.empty()) p.scale = SampleTrack(scale_, time);
  if (!angle_.empty()) p.angle = SampleTrack(angle_, time);
  if (!tint_.empty()) p.tint = SampleTrack(tint_, time);
  return p;
}

}  // namespace eng
