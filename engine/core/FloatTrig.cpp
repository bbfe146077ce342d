// sinf, cosf and sincosf of our own, in place of the C library's. Dice land where the physics
// puts them, and the physics turns rotations through these every step; C libraries disagree in
// the last bit on about one input in a hundred, which is enough for one build's run to part from
// another's after a few throws. Defined in the program, they take the place of the C library's
// for our code and for the physics library's alike (see cmake/SameMath.cmake), so every platform
// plays the same run.
//
// Double arithmetic good to about 2^-52, one rounding to float at the end: the nearest float but
// for a true value within a hair of halfway between two. This file is built without contraction
// into fused multiply-adds, so the doubles are the same on every machine.
#include <cerrno>
#include <cstdint>

#include "engine/core/FloatBits.h"

namespace {

using namespace eng::float_bits;

// 2/pi's first 256 bits after the point, for reducing arguments of any size.
constexpr uint32_t kTwoOverPi[8] = {0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0,
                                    0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561};
constexpr double kTwoOverPiD = 0x1.45f306dc9c883p-1;
// pi/2 in three pieces; the first two have 33 bits, so k times them is exact for k < 2^20.
constexpr double kPio2A = 0x1.921fb54400000p+0;
constexpr double kPio2B = 0x1.0b4611a600000p-34;
constexpr double kPio2C = 0x1.3198a2e037073p-69;
constexpr double kPio2 = 0x1.921fb54442d18p+0;
// Up to this size the three pieces reduce exactly enough; beyond it, the bits of 2/pi.
constexpr float kFastReduceLimit = 1048576.0f;  // 2^20
constexpr double kRoundShift = 0x1.8p52;         // adding it rounds a double to an integer


// x = q * pi/2 + r with |r| <= about pi/4; returns r and q mod 4 in *quadrant.
double ReduceLarge(float x, int* quadrant) {
  const uint32_t bits = Bits(x) & 0x7fffffffu;
  const uint64_t m = (bits & 0x7fffffu) | 0x800000u;  // x = m * 2^e
  const int e = int(bits >> 23) - 127 - 23;
  // Bits of 2/pi before bit e-1 add whole multiples of 4 quadrants: skip them, keep 96 bits.
  const int first = e - 1 > 1 ? e - 1 : 1;  // bit `first` has weight 2^-first
  const int o = first - 1, j = o / 32, b = o % 32;
  auto word = [](int i) -> uint64_t { return i < 8 ? kTwoOverPi[i] : 0; };
  auto window = [&](int k) -> uint64_t {
    return uint32_t(((word(j + k) << 32) | word(j + k + 1)) >> (32 - b));
  };
  const uint64_t w0 = window(0), w1 = window(1), w2 = window(2);
  // P = m * (w0 w1 w2) as hi:lo, 120 bits, of which `shift` are after the point.
  const uint64_t p0 = m * w0, p1 = m * w1, p2 = m * w2;
  const uint64_t lo = p2 + (p1 << 32);
  const uint64_t carry = lo < p2 ? 1 : 0;
  const uint64_t hi = p0 + (p1 >> 32) + carry;
  const int shift = first + 95 - e;  // 94..99
  uint64_t q = hi >> (shift - 64);
  const uint64_t frac = (hi << (128 - shift)) | (lo >> (shift - 64));  // the next 64 bits
  const uint64_t frac2 = lo << (128 - shift);                          // and those after
  // Round to the nearest quadrant: a fraction of a half or more counts from the next one, as
  // the fraction less one (which the signed reading of its bits is).
  if (frac >> 63) q += 1;
  const double f = double(int64_t(frac)) * 0x1p-64 + double(frac2 >> 11) * 0x1p-117;
  double r = f * kPio2;
  int quad = int(q & 3);
  if (Bits(x) >> 31) {
    r = -r;
    quad = (4 - quad) & 3;
  }
  *quadrant = quad;
  return r;
}

double Reduce(float x, int* quadrant) {
  const float ax = x < 0 ? -x : x;
  if (!(ax < kFastReduceLimit)) return ReduceLarge(x, quadrant);
  const double xd = x;
  const double k = (xd * kTwoOverPiD + kRoundShift) - kRoundShift;
  *quadrant = int(int64_t(k) & 3);
  return ((xd - k * kPio2A) - k * kPio2B) - k * kPio2C;
}

// Taylor series on |r| <= pi/4 (plus a little): the first term left out is below 2^-53.
double SinPoly(double r) {
  const double z = r * r;
  const double p =
      -1.0 / 6.0 +
      z * (1.0 / 120.0 +
           z * (-1.0 / 5040.0 +
                z * (1.0 / 362880.0 +
                     z * (-1.0 / 39916800.0 +
                          z * (1.0 / 6227020800.0 +
                               z * (-1.0 / 1307674368000.0 +
                                    z * (1.0 / 355687428096000.0)))))));
  return r + r * z * p;
}

double CosPoly(double r) {
  const double z = r * r;
  const double p =
      1.0 / 24.0 +
      z * (-1.0 / 720.0 +
           z * (1.0 / 40320.0 +
                z * (-1.0 / 3628800.0 +
                     z * (1.0 / 479001600.0 +
                          z * (-1.0 / 87178291200.0 +
                               z * (1.0 / 20922789888000.0 +
                                    z * (-1.0 / 6402373705728000.0)))))));
  return 1.0 - 0.5 * z + z * z * p;
}

double SinOf(double r, int quadrant) {
  switch (quadrant) {
    case 0: return SinPoly(r);
    case 1: return CosPoly(r);
    case 2: return -SinPoly(r);
    default: return -CosPoly(r);
  }
}

double CosOf(double r, int quadrant) { return SinOf(r, (quadrant + 1) & 3); }

// NaN stays NaN (quieted); an infinity has no sine: NaN and a domain error.
float NotFinite(float x) {
  if (IsInf(x)) errno = EDOM;
  return x - x;
}

}  // namespace

extern "C" {

float sinf(float x) {
  if (!Finite(x)) return NotFinite(x);
  if (x == 0) return x;  // keeps -0
  int q;
  const double r = Reduce(x, &q);
  return float(SinOf(r, q));
}

float cosf(float x) {
  if (!Finite(x)) return NotFinite(x);
  int q;
  const double r = Reduce(x, &q);
  return float(CosOf(r, q));
}

// The same values as sinf and cosf: a compiler may turn either pair of calls into this one.
void sincosf(float x, float* s, float* c) {
  if (!Finite(x)) {
    *s = *c = NotFinite(x);
    return;
  }
  if (x == 0) {
    *s = x;
    *c = 1;
    return;
  }
  int q;
  const double r = Reduce(x, &q);
  *s = float(SinOf(r, q));
  *c = float(CosOf(r, q));
}

}  // extern "C"
