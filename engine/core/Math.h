/*
 * Vectors, quaternions and colours are plain values passed by copy, and their operations return
 * new values, apart from the adding assignment on Vec3. Short operations are inline here, while
 * the longer quaternion ones are defined in the source file. Vec3 supplies the dot, cross and
 * scaling steps that rotation is built from. Interpolation does not clamp its factor, so callers
 * who need to stay between the ends limit it first, for example with Clamp01.
 */
#pragma once
// Small value types for positions, rotations and colours. Euler angles are in degrees and
// apply z first, then x, then y (R = Ry * Rx * Rz).
#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Exact comparison without tolerance: values reached by different arithmetic may differ in the
  // last bit.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected and gets z = 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // A zero vector has no direction and comes back as zero instead of NaN, so callers can't assume
  // the result has length 1.
  Vec3 Normalized() const { float l = Length(); return l > 0 ? *this / l : Vec3{}; }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: x cross y gives +z, (1,0,0) and (0,1,0) making (0,0,1), and swapping the
  // arguments negates it.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Quat {
  // The default is the identity rotation, not all zeros; brace initialisers list w first.
  float w = 1, x = 0, y = 0, z = 0;
  static constexpr Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Degrees; z first, then x, then y.
  static Quat Euler(float x, float y, float z);
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  static Quat Slerp(Quat a, Quat b, float t);
  // Degrees in [0, 360), the decomposition that Euler() inverts.
  Vec3 EulerAngles() const;
  // a * b turns by b first and then by a, which is why a parent's rotation goes on the left.
  Quat operator*(Quat o) const;
  Vec3 Rotate(Vec3 v) const;
  // Negating the vector part gives the inverse only at unit length, as nothing is divided by the
  // squared length.
  Quat Inverse() const { return {w, -x, -y, -z}; }
  Quat Normalized() const;
  // Compares components, so q and -q are unequal although they rotate alike.
  bool operator==(const Quat&) const = default;
};

struct Color {
  // A default colour is opaque white; use Clear() for a fully transparent one.
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  bool operator==(const Color&) const = default;
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// NaN fails both comparisons and passes through unchanged.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace eng
