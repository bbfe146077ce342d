#pragma once
// The game's one random generator. Our own generator (xoshiro256**) and our own mapping to
// ranges, so a seed replays the same game with any standard library.
#include <cstdint>

namespace eng {

class Rng {
 public:
  explicit Rng(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();
  // Integer in [a, b); a when b <= a.
  int Range(int a, int b);
  // Real in [a, b].
  float Range(float a, float b);
  // Uniform in [0, 1).
  double Unit();

 private:
  uint64_t s_[4];
};

// Global access for game code, like the engine's other services.
class Random {
 public:
  static void Seed(uint64_t seed) { rng_.Seed(seed); seed_ = seed; }
  static uint64_t seed() { return seed_; }
  static int Range(int a, int b) { return rng_.Range(a, b); }
  static float Range(float a, float b) { return rng_.Range(a, b); }
  static double value() { return rng_.Unit(); }
  static Rng& generator() { return rng_; }

 private:
  static inline Rng rng_{1};
  static inline uint64_t seed_ = 1;
};

}  // namespace eng
