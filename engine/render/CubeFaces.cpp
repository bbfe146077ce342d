/*
 * Finds the faces of a rotated box that the camera sees. Visible culls by rotated normal, lays out
 * corners in local space along PictureUp's direction, then moves them to world space and shades
 * them with Brightness.
 */
#include "engine/render/CubeFaces.h"

#include <algorithm>
#include <cassert>

namespace eng {

Vec3 CubeFaces::PictureUp(Vec3 n) {
  n = n.Normalized();
  Vec3 up = std::fabs(n.y) >= 0.7071f ? Vec3{0, 0, n.y > 0 ? 1.0f : -1.0f} : Vec3{0, 1, 0};
  // Removing the part along n lays up in the face's plane; the choice above keeps the two from
  // being parallel, which would leave a zero vector.
  return (up - n * Vec3::Dot(up, n)).Normalized();
}

float CubeFaces::Brightness(Vec3 worldNormal) {
  static const Vec3 toLight = kToLight.Normalized();
  return kAmbient + kDiffuse * std::max(0.0f, Vec3::Dot(worldNormal, toLight));
}

int CubeFaces::Visible(Vec3 centre, Quat rotation, Vec3 half, const std::array<Vec3, 6>& normals,
                       std::array<CubeFace, 6>& out) {
  int count = 0;
  for (int k = 0; k < 6; ++k) {
    assert(normals[k].Length() > 0 && "a DieMesh face needs its outward normal");
    Vec3 n = normals[k].Normalized();
    Vec3 worldNormal = rotation.Rotate(n);
    // Faces seen edge-on (or from behind) add nothing but slivers.
    if (worldNormal.z > -1e-3f) continue;
    Vec3 up = PictureUp(n);
    Vec3 right = Vec3::Cross(n, up);
    Vec3 c = n.Scaled(half), u = up.Scaled(half), r = right.Scaled(half);
    // Visible faces are packed from the front, so entries past the returned count keep their old
    // contents.
    CubeFace& f = out[count++];
    f.index = k;
    f.normal = worldNormal;
    f.brightness = Brightness(worldNormal);
    const Vec3 local[4] = {c - r + u, c + r + u, c + r - u, c - r - u};
    for (int i = 0; i < 4; ++i) f.corners[i] = centre + rotation.Rotate(local[i]);
  }
  return count;
}

}  // namespace eng
