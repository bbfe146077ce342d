/*
 * Expands one 64-bit seed into four state words, then steps that state for each draw and maps the
 * raw bits to integer or real ranges. The order and number of draws are part of a replay, so an
 * added draw shifts every later result.
 */
#include "engine/core/Random.h"

namespace eng {

static uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be 1 to 63, because a shift by 64 is undefined.
static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void Rng::Seed(uint64_t seed) {
  uint64_t x = seed;
  // An all-zero state would yield zeros for ever; the mixer gives four different words even for
  // seed 0.
  for (auto& s : s_) s = SplitMix(x);
}

uint64_t Rng::Next() {
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Rng::Range(int a, int b) {
  if (b <= a) return a;
  // Widening first keeps b - a from overflowing int, even from INT_MIN to INT_MAX.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  // For a span of 10 the limit ends in 610 and the maximum in 615, so those top six values are
  // drawn again. One call may therefore use several draws.
  do r = Next(); while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

// The top 53 bits divided by 2^53 fit a double exactly and stay below 1.
double Rng::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

float Rng::Range(float a, float b) {
  // 24 bits over [0, 1] inclusive so both ends can come up.
  double u = static_cast<double>(Next() >> 40) / 16777215.0;
  return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

}  // namespace eng
