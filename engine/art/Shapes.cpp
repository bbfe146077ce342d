/*
 * Converts hue, saturation and value to RGB by choosing one of six 60-degree sectors.
 */
#include "engine/art/Shapes.h"

namespace eng::art {

Color Hsv(float hue, float saturation, float value, float alpha) {
  // The second fmod handles negative hues: -30 becomes 330, so h is 5.5, the default case.
  float h = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f) / 60.0f;
  float c = value * saturation;
  float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  float m = value - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  return {r + m, g + m, b + m, alpha};
}

}  // namespace eng::art
