/*
 * Splits each real frame into equal scaled steps and keeps the running clocks.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace eng {

void Time::BeginFrame(float unscaledDelta) {
  steps_ = scale_ > 1 ? static_cast<int>(std::lround(scale_)) : 1;
  unscaledDelta_ = unscaledDelta;
  // At scale 3 a 0.02 s frame becomes three steps of 0.02 s; at 2.5 it rounds to three steps of
  // about 0.0167 s, so the total is still 0.05 s.
  delta_ = unscaledDelta * scale_ / static_cast<float>(steps_);
  time_ += delta_;
  unscaledTime_ += unscaledDelta;
  ++frames_;
}

void Time::BeginNextStep() {
  // BeginFrame already counted the frame's real time, so later steps report none.
  unscaledDelta_ = 0;
  time_ += delta_;
  ++frames_;
}

void Time::Reset() {
  delta_ = unscaledDelta_ = 0;
  scale_ = 1;
  time_ = unscaledTime_ = 0;
  frames_ = 0;
  steps_ = 1;
}

}  // namespace eng
