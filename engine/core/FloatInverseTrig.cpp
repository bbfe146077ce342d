// atan2f, atanf, asinf and acosf of our own, in place of the C library's, for the same reason as
// FloatTrig.cpp: the physics library and our rotations call them, and every platform's run must
// be the same. Double arithmetic from an arctangent series, one rounding to float at the end;
// built without fused multiply-adds.
#include <cerrno>
#include <cstdint>

#include "engine/core/FloatBits.h"

namespace {

using namespace eng::float_bits;

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kPio2 = 0x1.921fb54442d18p+0;
constexpr double kPio4 = 0x1.921fb54442d18p-1;
// atan(k/8) for k = 0..8.
constexpr double kAtanEighths[9] = {0.0,
                                    0x1.fd5ba9aac2f6ep-4,
                                    0x1.f5b75f92c80ddp-3,
                                    0x1.6f61941e4def1p-2,
                                    0x1.dac670561bb4fp-2,
                                    0x1.1e00babdefeb4p-1,
                                    0x1.4978fa3269ee1p-1,
                                    0x1.700a7c5784634p-1,
                                    0x1.921fb54442d18p-1};

double Abs(double x) { return x < 0 ? -x : x; }

// atan(t) for 0 <= t <= 1: from the nearest eighth c, atan(t) = atan(c) + atan((t-c)/(1+tc)),
// and the series for |u| <= 1/16 (the first term left out is below 2^-60).
double Atan01(double t) {
  const int k = int(t * 8.0 + 0.5);
  const double c = k * 0.125;
  const double u = (t - c) / (1.0 + t * c);
  const double z = u * u;
  const double p =
      -1.0 / 3.0 +
      z * (1.0 / 5.0 + z * (-1.0 / 7.0 + z * (1.0 / 9.0 + z * (-1.0 / 11.0 + z * (1.0 / 13.0)))));
  return kAtanEighths[k] + (u + u * z * p);
}

// atan2 of finite, not both zero, doubles, by octant.
double Atan2(double y, double x) {
  const double ay = Abs(y), ax = Abs(x);
  double a = ay <= ax ? Atan01(ay / ax) : kPio2 - Atan01(ax / ay);
  if (x < 0) a = kPi - a;
  return y < 0 ? -a : a;
}

}  // namespace

extern "C" {

float atan2f(float y, float x) {
  if (IsNan(x) || IsNan(y)) return x + y;
  const bool yneg = Negative(y);
  if (y == 0) {
    // +-0 keeps its sign towards the right, and is +-pi towards the left (x = -0 too).
    if (Negative(x)) return float(yneg ? -kPi : kPi);
    return y;
  }
  if (x == 0) return float(yneg ? -kPio2 : kPio2);
  if (IsInf(y)) {
    const double a = IsInf(x) ? (Negative(x) ? 3 * kPio4 : kPio4) : kPio2;
    return float(yneg ? -a : a);
  }
  if (IsInf(x)) {
    if (Negative(x)) return float(yneg ? -kPi : kPi);
    return yneg ? -0.0f : 0.0f;
  }
  const float a = float(Atan2(y, x));
  if (a == 0) errno = ERANGE;  // underflowed to nothing
  return a;
}

float atanf(float x) {
  if (IsNan(x)) return x + x;
  if (IsInf(x)) return float(Negative(x) ? -kPio2 : kPio2);
  if (x == 0) return x;  // keeps -0
  return float(Atan2(x, 1.0));
}

// asin and acos through atan2 with sqrt(1 - x^2), whose (1-x)(1+x) is exact in double for a
// float x; square roots round the same everywhere.
float asinf(float x) {
  if (IsNan(x)) return x + x;
  const double d = x;
  if (d > 1 || d < -1) {
    errno = EDOM;
    return (x - x) / (x - x);
  }
  if (x == 0) return x;
  return float(Atan2(d, __builtin_sqrt((1 - d) * (1 + d))));
}

float acosf(float x) {
  if (IsNan(x)) return x + x;
  const double d = x;
  if (d > 1 || d < -1) {
    errno = EDOM;
    return (x - x) / (x - x);
  }
  if (d == 1) return 0.0f;
  const double s = __builtin_sqrt((1 - d) * (1 + d));
  if (d == 0) return float(kPio2);
  return float(Atan2(s, d));
}

}  // extern "C"
