#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class SpriteRenderer;

// Draws its object as a lit cube of edge `size`: the faces that point toward the camera, each
// with the picture of its face renderer. Face k's outward direction in the object's local space
// is `faceNormals[k]`; its picture is whatever faces[k]'s sprite is at draw time, so changing a
// face renderer's sprite changes the cube at once. The face renderers themselves are not drawn
// as flat sprites (the renderer skips renderers that a DieMesh uses). Every normal must be set;
// a face picture's up is +y on the side faces, +z on the top (+y) face and -z on the bottom, and
// no picture is drawn mirrored (see CubeFaces).
class DieMesh : public Component {
 public:
  float size = 0.8f;
  std::array<Ref<SpriteRenderer>, 6> faces{};
  std::array<Vec3, 6> faceNormals{};
  Color tint = Color::White();
  int sortingOrder = 0;
};

}  // namespace eng
