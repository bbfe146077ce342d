// The engine's own float math functions (engine/core/Float*.cpp), which every program linking the
// engine uses in place of the C library's: accurate, the C library's answers at the edges, and
// really the ones the physics library's calls reach.
#include <dlfcn.h>

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
float FromBits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// How far a float result is from the (double precision) true value, in units of the last place
// of a float there.
double UlpError(float got, double want) {
  if (std::isinf(got)) {  // right when the true value rounds past the largest float
    return (got > 0) == (want > 0) && std::fabs(want) >= 0x1.ffffffp+127 ? 0 : 1e9;
  }
  int e;
  std::frexp(want, &e);
  const double ulp = std::ldexp(1.0, std::max(e - 24, -149));
  return std::fabs(double(got) - want) / ulp;
}

// Floats from a to b (same sign, a <= b in size), every `stride`-th one.
template <typename F>
void EveryNth(float a, float b, uint32_t stride, F&& f) {
  for (uint64_t u = Bits(a); u <= Bits(b); u += stride) f(FromBits(uint32_t(u)));
}

struct Unary {
  const char* name;
  float (*ours)(float);
  double (*truth)(double);
  float lo, hi;  // the sweep covers [lo, hi] and [-hi, -lo] (lo >= 0)
  uint32_t stride;
};

double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Atan(double x) { return std::atan(x); }
double Asin(double x) { return std::asin(x); }
double Acos(double x) { return std::acos(x); }
double Exp(double x) { return std::exp(x); }
double Exp2(double x) { return std::exp2(x); }

// Each within a hair of half an ulp: rounded from a value good to far more than a float's bits,
// across the angles the game uses and far beyond (large arguments take the long reduction).
TEST(FloatMath, UnaryFunctionsRoundTheTrueValue) {
  const Unary cases[] = {
      {"sinf", ::sinf, Sin, 0, 3.3f, 251},           {"sinf", ::sinf, Sin, 0, 3.4e38f, 509},
      {"cosf", ::cosf, Cos, 0, 3.3f, 251},           {"cosf", ::cosf, Cos, 0, 3.4e38f, 509},
      {"atanf", ::atanf, Atan, 0, 3.4e38f, 509},     {"asinf", ::asinf, Asin, 0, 1, 211},
      {"acosf", ::acosf, Acos, 0, 1, 211},           {"expf", ::expf, Exp, 0, 88.7f, 199},
      {"expf", ::expf, Exp, 88.7f, 103.9f, 1},       {"exp2f", ::exp2f, Exp2, 0, 127.9f, 199},
      {"exp2f", ::exp2f, Exp2, 125.0f, 149.9f, 1},
  };
  for (const Unary& c : cases) {
    double worst = 0;
    float worstAt = 0;
    auto check = [&](float x) {
      const double e = UlpError(c.ours(x), c.truth(x));
      if (e > worst) worst = e, worstAt = x;
    };
    EveryNth(c.lo, c.hi, c.stride, check);
    EveryNth(c.lo, c.hi, c.stride, [&](float x) { check(-x); });
    EXPECT_LT(worst, 0.501) << c.name << " over [" << c.lo << ", " << c.hi << "], worst at " << worstAt;
    RecordProperty(std::string(c.name) + "_worst_ulp", std::to_string(worst));
  }
}

// sincosf gives exactly sinf's and cosf's values: a compiler may join or split the calls.
TEST(FloatMath, SincosIsSinAndCos) {
  EveryNth(0, 3.4e38f, 4099, [](float x) {
    for (float v : {x, -x}) {
      float s, c;
      ::sincosf(v, &s, &c);
      ASSERT_EQ(Bits(s), Bits(::sinf(v))) << v;
      ASSERT_EQ(Bits(c), Bits(::cosf(v))) << v;
    }
  });
}

TEST(FloatMath, BinaryFunctionsRoundTheTrueValue) {
  uint64_t state = 12345;
  auto next = [&] {  // a small generator of our own: the sweep must not depend on the library
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(state >> 32);
  };
  double worstAtan2 = 0, worstPow = 0;
  for (int i = 0; i < 2000000; ++i) {
    // atan2 of any two finite floats.
    const float y = FromBits(next() % 0x7f800000u | (next() & 0x80000000u));
    const float x = FromBits(next() % 0x7f800000u | (next() & 0x80000000u));
    worstAtan2 = std::max(worstAtan2, UlpError(::atan2f(y, x), std::atan2(double(y), double(x))));
    // pow over bases near 1 and far from it, with exponents of either sign.
    const float b = FromBits(0x3c000000u + next() % 0x0a000000u);  // 2^-7 .. 2^13
    const float p = FromBits(next() % 0x42c80000u | (next() & 0x80000000u));  // |p| < 100
    const double want = std::pow(double(b), double(p));
    if (want < 1e38) worstPow = std::max(worstPow, UlpError(::powf(b, p), want));
  }
  EXPECT_LT(worstAtan2, 0.501);
  EXPECT_LT(worstPow, 0.501);
  RecordProperty("atan2f_worst_ulp", std::to_string(worstAtan2));
  RecordProperty("powf_worst_ulp", std::to_string(worstPow));
}

// powf keeps its last answer: calls that share one argument, or come back to earlier ones, each
// still get their own.
TEST(FloatMath, PowRepeatedArgumentsKeepTheirOwnAnswers) {
  struct Call { float x, y; } calls[] = {{0.5f, 1 / 120.0f}, {0.5f, 1 / 120.0f}, {0.5f, 1 / 60.0f}, {0.9f, 1 / 60.0f},
                                         {0.5f, 1 / 120.0f}, {-0.5f, 1 / 120.0f}, {-0.5f, 3}, {0.0f, -1},
                                         {-0.5f, 3}, {0.5f, 3}, {3, 0.5f}, {0.5f, 3}};
  for (const Call& c : calls) {
    const float want = float(std::pow(double(c.x), double(c.y)));
    const float got = ::powf(c.x, c.y);
    EXPECT_TRUE(Bits(got) == Bits(want) || (std::isnan(got) && std::isnan(want))) << c.x << "^" << c.y;
  }
}

// At the edges (NaN, infinities, signed zeros, poles, domain errors, overflow, underflow to zero)
// ours answer as the C library's do, and set errno where it does (for a subnormal result that is
// the library's choice).
TEST(FloatMath, EdgesAnswerAsTheCLibrary) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float tiny = std::numeric_limits<float>::denorm_min(), big = std::numeric_limits<float>::max();
  const std::vector<float> values = {0.0f, -0.0f, inf, -inf, nan, tiny, -tiny, 1.0f, -1.0f, 0.5f, -0.5f,
                                     2.0f, -2.0f, 3.0f, -3.0f, big, -big, 1e-20f, 1.5f, -1.5f, 1.0000001f};
  struct Named1 { const char* name; float (*ours)(float); };
  struct Named2 { const char* name; float (*ours)(float, float); };
  const Named1 unary[] = {{"sinf", ::sinf}, {"cosf", ::cosf}, {"atanf", ::atanf}, {"asinf", ::asinf},
                          {"acosf", ::acosf}, {"expf", ::expf}, {"exp2f", ::exp2f}};
  const Named2 binary[] = {{"atan2f", ::atan2f}, {"powf", ::powf}};
  // Zeros, infinities and NaNs exactly; other answers within an ulp (the C library's are not
  // always the nearest float).
  auto same = [](float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    if (a == 0 || b == 0 || std::isinf(a) || std::isinf(b)) return Bits(a) == Bits(b);
    return std::fabs(double(a) - double(b)) <= std::fabs(double(std::nextafter(b, 0.0f)) - double(b));
  };
  auto Subnormal = [](float f) { return f != 0 && std::fabs(f) < std::numeric_limits<float>::min(); };
  for (const Named1& f : unary) {
    auto libm = reinterpret_cast<float (*)(float)>(dlsym(RTLD_NEXT, f.name));
    ASSERT_NE(libm, nullptr) << f.name;
    for (float x : values) {
      errno = 0;
      const float want = libm(x);
      const int wantErrno = errno;
      errno = 0;
      const float got = f.ours(x);
      EXPECT_TRUE(same(got, want)) << f.name << "(" << x << ") = " << got << ", the C library's " << want;
      if (!Subnormal(want)) {
        EXPECT_EQ(errno, wantErrno) << f.name << "(" << x << ")";
      }
    }
  }
  for (const Named2& f : binary) {
    auto libm = reinterpret_cast<float (*)(float, float)>(dlsym(RTLD_NEXT, f.name));
    ASSERT_NE(libm, nullptr) << f.name;
    for (float a : values) {
      for (float b : values) {
        errno = 0;
        const float want = libm(a, b);
        const int wantErrno = errno;
        errno = 0;
        const float got = f.ours(a, b);
        EXPECT_TRUE(same(got, want)) << f.name << "(" << a << ", " << b << ") = " << got << ", the C library's " << want;
        if (!Subnormal(want)) {
          EXPECT_EQ(errno, wantErrno) << f.name << "(" << a << ", " << b << ")";
        }
      }
    }
  }
}

// The shared libraries' calls (the physics library's above all) find ours: the program exports
// them, first in the lookup order.
TEST(FloatMath, SharedLibrariesCallOurs) {
  struct Fn { const char* name; void* ours; };
  const Fn fns[] = {{"sinf", reinterpret_cast<void*>(::sinf)},     {"cosf", reinterpret_cast<void*>(::cosf)},
                    {"sincosf", reinterpret_cast<void*>(::sincosf)}, {"atan2f", reinterpret_cast<void*>(::atan2f)},
                    {"atanf", reinterpret_cast<void*>(::atanf)},   {"asinf", reinterpret_cast<void*>(::asinf)},
                    {"acosf", reinterpret_cast<void*>(::acosf)},   {"powf", reinterpret_cast<void*>(::powf)},
                    {"expf", reinterpret_cast<void*>(::expf)},     {"exp2f", reinterpret_cast<void*>(::exp2f)}};
  for (const Fn& f : fns) EXPECT_EQ(dlsym(RTLD_DEFAULT, f.name), f.ours) << f.name;

  // And in deed: the physics library turns a spinning body through sin and cos in its own code;
  // the same step compiled here (from its header, calling ours) gives the same bits, including
  // at angles where the C library's sinf or cosf would answer differently.
  auto libmSin = reinterpret_cast<float (*)(float)>(dlsym(RTLD_NEXT, "sinf"));
  auto libmCos = reinterpret_cast<float (*)(float)>(dlsym(RTLD_NEXT, "cosf"));
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
  btRigidBody body(info);
  int parted = 0;
  for (int i = 1; i <= 4000; ++i) {
    const btScalar spin = 0.01f + 0.0002f * i;  // radians a step, on the sine branch
    const btVector3 w(spin, 0.5f * spin, 0.25f * spin);
    const btScalar half = w.length() * btScalar(0.5);
    if (libmSin(half) != ::sinf(half) || libmCos(half) != ::cosf(half)) ++parted;
    body.setAngularVelocity(w);
    btTransform theirs, here;
    body.predictIntegratedTransform(1, theirs);
    btTransformUtil::integrateTransform(body.getWorldTransform(), body.getLinearVelocity(), w, 1, here);
    const btQuaternion a = theirs.getRotation(), b = here.getRotation();
    ASSERT_TRUE(a.x() == b.x() && a.y() == b.y() && a.z() == b.z() && a.w() == b.w()) << "spin " << spin;
  }
  RecordProperty("angles_where_the_c_library_differs", parted);
}

}  // namespace
