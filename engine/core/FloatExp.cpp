// powf, expf and exp2f of our own, in place of the C library's, for the same reason as
// FloatTrig.cpp: the physics library damps every body with powf each step, and a die's settling
// spin decays through expf, so their last bits must be the same on every platform (a C library
// may even pick a fused multiply-add variant by the CPU it runs on). Double arithmetic from
// series, one rounding to float at the end; built without fused multiply-adds.
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/core/FloatBits.h"

namespace {

using namespace eng::float_bits;

// ln 2 in two pieces; the first has 32 bits, so k times it is exact for |k| < 2^21.
constexpr double kLn2Hi = 0x1.62e42fee00000p-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;
constexpr double kRoundShift = 0x1.8p52;  // adding it rounds a double to an integer
// Beyond these, e^t overflows or underflows a float whatever the rounding.
constexpr double kOverflow = 89.0, kUnderflow = -104.0;
constexpr float kInf = __builtin_inff();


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

// 1/c and ln c for c = 1 + i/64, i = -19..27 (c covers [sqrt(1/2), sqrt(2)) in steps of 1/64).
constexpr double kInvC[47] = {
    0x1.6c16c16c16c17p+0, 0x1.642c8590b2164p+0, 0x1.5c9882b931057p+0, 0x1.5555555555555p+0,
    0x1.4e5e0a72f0539p+0, 0x1.47ae147ae147bp+0, 0x1.4141414141414p+0, 0x1.3b13b13b13b14p+0,
    0x1.3521cfb2b78c1p+0, 0x1.2f684bda12f68p+0, 0x1.29e4129e4129ep+0, 0x1.2492492492492p+0,
    0x1.1f7047dc11f70p+0, 0x1.1a7b9611a7b96p+0, 0x1.15b1e5f75270dp+0, 0x1.1111111111111p+0,
    0x1.0c9714fbcda3bp+0, 0x1.0842108421084p+0, 0x1.0410410410410p+0, 0x1.0000000000000p+0,
    0x1.f81f81f81f820p-1, 0x1.f07c1f07c1f08p-1, 0x1.e9131abf0b767p-1, 0x1.e1e1e1e1e1e1ep-1,
    0x1.dae6076b981dbp-1, 0x1.d41d41d41d41dp-1, 0x1.cd85689039b0bp-1, 0x1.c71c71c71c71cp-1,
    0x1.c0e070381c0e0p-1, 0x1.bacf914c1bad0p-1, 0x1.b4e81b4e81b4fp-1, 0x1.af286bca1af28p-1,
    0x1.a98ef606a63bep-1, 0x1.a41a41a41a41ap-1, 0x1.9ec8e951033d9p-1, 0x1.999999999999ap-1,
    0x1.948b0fcd6e9e0p-1, 0x1.8f9c18f9c18fap-1, 0x1.8acb90f6bf3aap-1, 0x1.8618618618618p-1,
    0x1.8181818181818p-1, 0x1.7d05f417d05f4p-1, 0x1.78a4c8178a4c8p-1, 0x1.745d1745d1746p-1,
    0x1.702e05c0b8170p-1, 0x1.6c16c16c16c17p-1, 0x1.6816816816817p-1,
};
constexpr double kLogC[47] = {
    -0x1.68ac83e9c6a14p-2, -0x1.522ae0738a3d8p-2, -0x1.3c25277333184p-2, -0x1.269621134db92p-2,
    -0x1.1178e8227e47cp-2, -0x1.f991c6cb3b379p-3, -0x1.d1037f2655e7bp-3, -0x1.a93ed3c8ad9e3p-3,
    -0x1.823c16551a3c2p-3, -0x1.5bf406b543db2p-3, -0x1.365fcb0159016p-3, -0x1.1178e8227e47cp-3,
    -0x1.da727638446a2p-4, -0x1.9335e5d594989p-4, -0x1.4d3115d207eacp-4, -0x1.08598b59e3a07p-4,
    -0x1.894aa149fb343p-5, -0x1.0415d89e74444p-5, -0x1.0205658935847p-6, 0x0.0p+0,
    0x1.fc0a8b0fc03e4p-7, 0x1.f829b0e783300p-6, 0x1.77458f632dcfcp-5, 0x1.f0a30c01162a6p-5,
    0x1.341d7961bd1d1p-4, 0x1.6f0d28ae56b4cp-4, 0x1.a926d3a4ad563p-4, 0x1.e27076e2af2e6p-4,
    0x1.0d77e7cd08e59p-3, 0x1.29552f81ff523p-3, 0x1.44d2b6ccb7d1ep-3, 0x1.5ff3070a793d4p-3,
    0x1.7ab890210d909p-3, 0x1.9525a9cf456b4p-3, 0x1.af3c94e80bff3p-3, 0x1.c8ff7c79a9a22p-3,
    0x1.e27076e2af2e6p-3, 0x1.fb9186d5e3e2bp-3, 0x1.0a324e27390e3p-2, 0x1.1675cababa60ep-2,
    0x1.22941fbcf7966p-2, 0x1.2e8e2bae11d31p-2, 0x1.3a64c556945eap-2, 0x1.4618bc21c5ec2p-2,
    0x1.51aad872df82dp-2, 0x1.5d1bdbf5809cap-2, 0x1.686c81e9b14afp-2,
};

// ln x for a positive finite x: x = m 2^e with m in [sqrt(1/2), sqrt(2)), m = c (1 + r) with c
// the nearest 1 + i/64 and |r| < 0.0112, and ln(1 + r)'s series (the first term left out is
// below 2^-55 of it). m - c is exact, and c = 1 (ln c = 0) keeps ln x near x = 1 accurate.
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
  const double fi = ((m - 1) * 64 + kRoundShift) - kRoundShift;
  const int i = int(fi) + 19;
  const double r = (m - (1 + fi * (1.0 / 64))) * kInvC[i];
  // Grouped in pairs, so that the terms do not wait on each other.
  const double z = r * r;
  const double q = (-1.0 / 2 + r * (1.0 / 3)) + z * ((-1.0 / 4 + r * (1.0 / 5)) +
                                                     z * ((-1.0 / 6 + r * (1.0 / 7)) + z * (-1.0 / 8)));
  const double log1p = r + z * q;
  return e * kLn2Hi + ((e * kLn2Lo + kLogC[i]) + log1p);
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

float Pow(float x, float y) {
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

// The physics damps every body by the same base to the power of the same step, many times a
// frame: the last answer of each thread, kept by its arguments' bits.
struct LastPow {
  uint32_t x = 0, y = 0;
  float result = 0;  // 0: nothing kept (a zero is never kept: it may set errno)
};
thread_local LastPow lastPow;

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
  LastPow& last = lastPow;
  if (last.result != 0 && last.x == Bits(x) && last.y == Bits(y)) return last.result;
  const float r = Pow(x, y);
  if (r != 0 && !IsInf(r) && !IsNan(r)) last = {Bits(x), Bits(y), r};
  return r;
}

}  // extern "C"
