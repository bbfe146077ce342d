// powf, expf and exp2f of our own, in place of the C library's, for the same reason as
// FloatTrig.cpp: the physics library damps every body with powf each step, and a die's settling
// spin decays through expf, so their last bits must be the same on every platform (a C library
// may even pick a fused multiply-add variant by the CPU it runs on). Double arithmetic from
// series, one rounding to float at the end; built without fused multiply-adds.
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// ln 2 in two pieces; the first has 32 bits, so k times it is exact for |k| < 2^21.
constexpr double kLn2Hi = 0x1.62e42fee00000p-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;
constexpr double kRoundShift = 0x1.8p52;  // adding it rounds a double to an integer
// Beyond these, e^t overflows or underflows a float whatever the rounding.
constexpr double kOverflow = 89.0, kUnderflow = -104.0;
constexpr float kInf = __builtin_inff();

uint32_t Bits(float x) {
  uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}
bool IsNan(float x) { return (Bits(x) & 0x7fffffffu) > 0x7f800000u; }
bool IsInf(float x) { return (Bits(x) & 0x7fffffffu) == 0x7f800000u; }

double Pow2(int k) {  // 2^k for a normal double's range
  const uint64_t u = uint64_t(k + 1023) << 52;
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

// 2^(j/32) for j = 0..31.
constexpr double kExp2Thirtyseconds[32] = {
    0x1.0000000000000p+0, 0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0, 0x1.11301d0125b51p+0,
    0x1.172b83c7d517bp+0, 0x1.1d4873168b9aap+0, 0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0,
    0x1.306fe0a31b715p+0, 0x1.371a7373aa9cbp+0, 0x1.3dea64c123422p+0, 0x1.44e086061892dp+0,
    0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0, 0x1.6247eb03a5585p+0,
    0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0, 0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0,
    0x1.8ace5422aa0dbp+0, 0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f090p+0, 0x1.a5503b23e255dp+0,
    0x1.ae89f995ad3adp+0, 0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0, 0x1.cb720dcef9069p+0,
    0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0, 0x1.ea4afa2a490dap+0, 0x1.f50765b6e4540p+0,
};
// ln2/32 in two pieces; the first has 32 bits, so k times it is exact for |k| < 2^21.
constexpr double kLn2By32Hi = 0x1.62e42fee00000p-6;
constexpr double kLn2By32Lo = 0x1.a39ef35793c76p-38;
constexpr double kInvLn2By32 = 0x1.71547652b82fep+5;

// e^t for kUnderflow <= t <= kOverflow: t = (32k + j) ln2/32 + r with |r| <= ln2/64, and the
// Taylor series of e^r (the first term left out is below 2^-58).
double Exp(double t) {
  const double n = (t * kInvLn2By32 + kRoundShift) - kRoundShift;
  const double r = (t - n * kLn2By32Hi) - n * kLn2By32Lo;
  const int ni = int(n);
  const double p =
      1.0 + r * (1.0 + r * (1.0 / 2.0 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0 + r * (1.0 / 720.0))))));
  return kExp2Thirtyseconds[ni & 31] * p * Pow2(ni >> 5);  // >> rounds down, also below zero
}

// ln x for a positive finite x: x = m 2^e with m in [sqrt(1/2), sqrt(2)), and
// ln m = 2 atanh(s), s = (m-1)/(m+1), |s| < 0.172 (the series' first term left out is < 2^-57).
double Log(double x) {
  uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  int e = int(u >> 52) - 1023;
  u = (u & 0x000fffffffffffffull) | 0x3ff0000000000000ull;
  double m;
  std::memcpy(&m, &u, sizeof m);
  if (m > kSqrt2) {
    m *= 0.5;
    e += 1;
  }
  const double s = (m - 1) / (m + 1);  // m-1 and m+1 are exact for a float's m
  const double z = s * s;
  const double p =
      1.0 / 3.0 +
      z * (1.0 / 5.0 +
           z * (1.0 / 7.0 +
                z * (1.0 / 9.0 +
                     z * (1.0 / 11.0 +
                          z * (1.0 / 13.0 +
                               z * (1.0 / 15.0 +
                                    z * (1.0 / 17.0 + z * (1.0 / 19.0 + z * (1.0 / 21.0 + z * (1.0 / 23.0))))))))));
  const double logm = 2 * s + 2 * s * z * p;
  return e * kLn2Hi + (logm + e * kLn2Lo);
}

// e^t rounded to float, with the C library's range errors.
float ExpToFloat(double t, bool negate) {
  const float f = t > kOverflow ? kInf : t < kUnderflow ? 0.0f : float(Exp(t));
  if (f == 0 || IsInf(f)) errno = ERANGE;  // a subnormal result is no range error here
  return negate ? -f : f;
}

// 0: not a whole number, 1: odd, 2: even. Floats of 2^24 and more are all even.
int WholeKind(float y) {
  const float a = y < 0 ? -y : y;
  if (a >= 0x1p24f) return 2;
  const int64_t n = int64_t(a);
  if (float(n) != a) return 0;
  return (n & 1) ? 1 : 2;
}

}  // namespace

extern "C" {

float expf(float x) {
  if (IsNan(x)) return x + x;
  if (IsInf(x)) return x > 0 ? x : 0.0f;
  return ExpToFloat(x, false);
}

float exp2f(float x) {
  if (IsNan(x)) return x + x;
  if (IsInf(x)) return x > 0 ? x : 0.0f;
  if (x > 128.0f || x < -150.0f) return ExpToFloat(x > 0 ? kOverflow + 1 : kUnderflow - 1, false);
  const float f = float(Exp(double(x) * kLn2));
  if (f == 0 || IsInf(f)) errno = ERANGE;  // a subnormal result is no range error here
  return f;
}

float powf(float x, float y) {
  if (y == 0) return 1.0f;  // even for a NaN x
  if (x == 1) return 1.0f;  // even for a NaN y
  if (IsNan(x) || IsNan(y)) return x + y;
  const int kind = WholeKind(y);
  const bool xneg = Bits(x) >> 31;
  if (x == 0) {
    const bool odd = kind == 1 && xneg;
    if (y < 0) {
      if (!IsInf(y)) errno = ERANGE;  // a pole
      return odd ? -kInf : kInf;
    }
    return odd ? -0.0f : 0.0f;
  }
  if (IsInf(y)) {
    const float ax = xneg ? -x : x;
    if (ax == 1) return 1.0f;
    return (ax < 1) == (y < 0) ? kInf : 0.0f;
  }
  if (IsInf(x)) {
    const bool odd = kind == 1 && xneg;
    const float r = y < 0 ? 0.0f : kInf;
    return odd ? -r : r;
  }
  bool negate = false;
  double ax = x;
  if (xneg) {
    if (kind == 0) {
      errno = EDOM;
      return (x - x) / (x - x);
    }
    negate = kind == 1;
    ax = -ax;
  }
  return ExpToFloat(double(y) * Log(ax), negate);
}

}  // extern "C"
