#pragma once
// Where an event lays out die i of n: two columns from `start`, rows going down `rowGap` apart.
// A party with more dice than fit above `lowestY` gets its rows pressed closer, so every die
// stays on screen.
#include <algorithm>

#include "engine/core/Math.h"

namespace node {

inline eng::Vec3 DiceGridPosition(eng::Vec3 start, int i, int n, float columnGap, float rowGap, float lowestY) {
  const int rows = (n + 1) / 2;
  float gap = rowGap;
  if (rows > 1) gap = std::min(rowGap, (start.y - lowestY) / static_cast<float>(rows - 1));
  return {start.x + (i % 2 == 1 ? columnGap : 0), start.y - gap * static_cast<float>(i / 2), 0};
}

}  // namespace node
