#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A horizontal bar filled from the left by `value` (drawn clamped to 0..1; the value itself is
// left as set so callers can read back what they wrote).
class ProgressBar : public Component {
 public:
  float value = 1;
  Vec2 size{3, 0.3f};  // world units
  Color fill{0.85f, 0.2f, 0.2f, 1};
  Color background{0.15f, 0.15f, 0.15f, 0.9f};
  int sortingOrder = 0;
};

}  // namespace eng
