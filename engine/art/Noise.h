#pragma once
// Smooth value noise for soft textures (felt, sand, clouds). Deterministic: the same seed gives
// the same picture on every machine, so screenshots compare.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::art {

// A hash of integers to [0, 1), for scattering stars and specks.
float Hash01(int x, int y, uint32_t seed);

// Fractal value noise over a whole picture, in [0, 1]: octaves of smoothly interpolated random
// lattices, the first with cells of cellX x cellY pixels, each next one half the size and half
// the weight. Made a row at a time from small lattices, far cheaper than hashing every pixel.
class NoiseMap {
 public:
  NoiseMap(int width, int height, float cellX, float cellY, int octaves, uint32_t seed);
  float At(int x, int y) const { return v_[static_cast<size_t>(y) * w_ + x]; }

 private:
  int w_, h_;
  std::vector<float> v_;
};

}  // namespace eng::art
