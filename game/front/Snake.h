#pragma once
// A decoration that turns slowly while the pointer is near it, at 30 degrees a second about its
// own z axis.
#include "engine/core/Component.h"

class Snake : public eng::Component {
 public:
  static constexpr float kDegreesPerSecond = 30;

  float Distance = 1;  // world units, measured in x and y

  void Update() override;
};
