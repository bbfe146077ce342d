#pragma once
// The geometry of a die drawn as a cube under the orthographic camera: which faces point at the
// viewer, where their corners land, and how brightly the fixed light shows them. Pure math, so
// the picture rules can be tested without drawing.
#include <array>

#include "engine/core/Math.h"

namespace eng {

struct CubeFace {
  int index = 0;                // which of the six faces
  std::array<Vec3, 4> corners;  // world space: picture top-left, top-right, bottom-right, bottom-left
  Vec3 normal;                  // world space, unit
  float brightness = 1;
};

class CubeFaces {
 public:
  // The light comes from the upper left, in front of the table; this points toward it.
  static constexpr Vec3 kToLight{-0.4f, 0.6f, -1.0f};
  static constexpr float kAmbient = 0.45f;
  static constexpr float kDiffuse = 0.6f;

  // The picture's up direction on a face with this outward local normal. Side faces keep +y up;
  // the top face (+y) has its up toward +z and the bottom (-y) toward -z, the way a die's net
  // folds, so a face tipped toward the viewer shows its picture upright. With right =
  // Cross(normal, up) no picture is ever mirrored.
  static Vec3 PictureUp(Vec3 localNormal);

  // Fills `out` with the faces of the cube (centre, rotation, half the edge per local axis)
  // whose outward normal points toward the camera (negative z); returns how many.
  // Every normal must be non-zero.
  static int Visible(Vec3 centre, Quat rotation, Vec3 halfExtents, const std::array<Vec3, 6>& localNormals,
                     std::array<CubeFace, 6>& out);

  static float Brightness(Vec3 worldNormal);
};

}  // namespace eng
