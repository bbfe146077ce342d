#include "engine/core/Time.h"

namespace eng {

void Time::BeginFrame(float unscaledDelta) {
  unscaledDelta_ = unscaledDelta;
  delta_ = unscaledDelta * scale_;
  time_ += delta_;
  unscaledTime_ += unscaledDelta;
  ++frames_;
}

void Time::Reset() {
  delta_ = unscaledDelta_ = 0;
  scale_ = 1;
  time_ = unscaledTime_ = 0;
  frames_ = 0;
}

}  // namespace eng
