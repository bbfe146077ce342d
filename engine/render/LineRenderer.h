#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A straight line between two points, in world space unless useWorldSpace is false.
class LineRenderer : public Component {
 public:
  Vec3 points[2]{};
  float width = 0.05f;  // world units
  Color color = Color::White();
  int sortingOrder = 0;
  bool useWorldSpace = true;

  void SetPosition(int index, Vec3 p) { points[index & 1] = p; }
};

}  // namespace eng
