#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace eng {

static bool Has(const std::vector<Key>& v, Key k) { return std::find(v.begin(), v.end(), k) != v.end(); }

bool Input::GetKeyDown(Key k) { return Has(down_, k); }
bool Input::GetKeyUp(Key k) { return Has(up_, k); }
bool Input::GetKey(Key k) { return Has(held_, k); }

void Input::BeginFrame() {
  down_.clear();
  up_.clear();
  pointerDown_ = pointerUp_ = false;
  // A frame without pointer events still counts: the pointer stayed where it was.
  if (pointerHeld_) RecordPointer(pointerWorld_);
}

void Input::RecordPointer(Vec2 world) {
  double now = Time::unscaledTime();
  if (count_ > 0) {
    auto& newest = samples_[static_cast<size_t>((first_ + count_ - 1) % kSamples)];
    if (newest.time == now) {  // a later event of the same frame
      newest.world = world;
      return;
    }
  }
  // A full ring gives up its oldest sample first: with first_ 0 and count_ 64 they become 1 and
  // 63, and the write lands in slot (1 + 63) % 64 = 0.
  if (count_ == kSamples) {
    first_ = (first_ + 1) % kSamples;
    --count_;
  }
  samples_[static_cast<size_t>((first_ + count_) % kSamples)] = {now, world};
  ++count_;
}

Vec2 Input::pointerVelocity() {
  if (count_ < 2) return {};
  auto at = [](int i) -> const PointerSample& { return samples_[static_cast<size_t>((first_ + i) % kSamples)]; };
  const PointerSample& newest = at(count_ - 1);
  double from = newest.time - kVelocityWindow;
  // Slow frames widen the window: with samples at 0, 0.04, 0.08, 0.12 and 0.16 s, the fixed window
  // would start at 0.11, but the sample three back moves the start to 0.04.
  if (count_ > kVelocityFrames) from = std::min(from, at(count_ - 1 - kVelocityFrames).time);
  // The position at the window's start, between the two samples around it; the oldest sample
  // (the press) if the drag is younger than the window.
  Vec2 start = at(0).world;
  double span = newest.time - at(0).time;
  for (int i = count_ - 2; i >= 0; --i) {
    const PointerSample& s = at(i);
    if (s.time > from) continue;
    const PointerSample& next = at(i + 1);
    double f = next.time > s.time ? (from - s.time) / (next.time - s.time) : 0.0;
    start = s.world + (next.world - s.world) * static_cast<float>(f);
    span = newest.time - from;
    break;
  }
  if (span <= 0) return {};
  return (newest.world - start) * static_cast<float>(1.0 / span);
}

void Input::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown:
      if (!Has(held_, e.key)) { held_.push_back(e.key); down_.push_back(e.key); }
      break;
    case T::KeyUp:
      std::erase(held_, e.key);
      up_.push_back(e.key);
      break;
    case T::PointerDown:
      pointerWorld_ = e.world; pointerScreen_ = e.screen;
      pointerDown_ = true; pointerHeld_ = true;
      count_ = 0;  // a new drag
      RecordPointer(e.world);
      break;
    case T::PointerMove:
      pointerWorld_ = e.world; pointerScreen_ = e.screen;
      if (pointerHeld_) RecordPointer(e.world);
      break;
    case T::PointerUp:
      pointerWorld_ = e.world; pointerScreen_ = e.screen;
      if (pointerHeld_) RecordPointer(e.world);
      pointerUp_ = true; pointerHeld_ = false;
      break;
    case T::Close:  // the app's, not the input state's
      break;
  }
}

void Input::Reset() {
  held_.clear();
  // Cleared before BeginFrame, which would otherwise record a sample for a held pointer.
  pointerHeld_ = false;
  BeginFrame();
  pointerWorld_ = pointerScreen_ = {};
  count_ = 0;
}

}  // namespace eng
