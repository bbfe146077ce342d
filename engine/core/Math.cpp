/*
 * Builds, combines and reads back rotations held as quaternions. Euler chains three AngleAxis
 * turns through the product operator, and EulerAngles undoes that by normalising, forming the
 * rotation-matrix elements it needs and taking their arc functions. Rotate relies on unit length
 * and does not check it, so values that may have drifted go through Normalized first. Angles cross
 * this interface in degrees and are radians inside.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace eng {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  // The half angle is needed because Rotate applies the quaternion twice, once on each side of the
  // vector: 90 degrees about y gives w and y of about 0.707.
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {std::cos(h), n.x * s, n.y * s, n.z * s};
}

Quat Quat::Euler(float x, float y, float z) {
  return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

Quat Quat::operator*(Quat o) const {
  return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::Rotate(Vec3 v) const {
  Vec3 u{x, y, z};
  // Shortened form of q * v * inverse(q); it holds for unit quaternions only.
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
  float l = std::sqrt(w * w + x * x + y * y + z * z);
  if (l <= 0) return Identity();
  return {w / l, x / l, y / l, z / l};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  // q and -q are the same rotation, so flipping one input makes the blend take the shorter arc.
  if (d < 0) { b = {-b.w, -b.x, -b.y, -b.z}; d = -d; }
  // For nearly equal inputs sin(th) approaches zero and the division below loses precision, so
  // blend linearly and renormalise.
  if (d > 0.9995f) {
    Quat r{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    return r.Normalized();
  }
  float th = std::acos(std::min(d, 1.0f));
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb};
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign, so -90 becomes 270. A tiny negative value can round up to exactly 360
  // here, which the next test turns into 0.
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 Quat::EulerAngles() const {
  // R = Ry * Rx * Rz; element names follow the rotation matrix of the normalised quaternion.
  Quat q = Normalized();
  float m12 = 2 * (q.y * q.z - q.w * q.x);  // row 1, column 2
  // In this order m12 is -sin(x). Rounding can push it slightly past 1, where asin would return
  // NaN.
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.9999f) {
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: fold all of the turn about the vertical into y.
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    // With x at about 90 degrees either way, y and z turn about the same line and only their
    // combination is known; with z set to 0, these two elements give y.
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

}  // namespace eng
