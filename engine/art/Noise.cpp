/*
 * Builds repeatable value noise: an integer hash fills a small random lattice for each octave, and
 * the constructor interpolates and sums these into one float per pixel.
 */
#include "engine/art/Noise.h"

#include <algorithm>
#include <cmath>

namespace eng::art {

namespace {

// Each step is reversible, so two different inputs never give the same output.
uint32_t Mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float Hash01(int x, int y, uint32_t seed) {
  uint32_t h = Mix(static_cast<uint32_t>(x) * 0x9E3779B1U ^ Mix(static_cast<uint32_t>(y) * 0x85EBCA77U ^ seed));
  // Keeps 24 bits, which a float holds exactly, so the largest result stays just below 1.
  return (h >> 8) * (1.0f / 16777216.0f);
}

NoiseMap::NoiseMap(int width, int height, float cellX, float cellY, int octaves, uint32_t seed)
    : w_(std::max(0, width)), h_(std::max(0, height)), v_(static_cast<size_t>(w_) * h_, 0.0f) {
  float weight = 1, total = 0;
  std::vector<int> ix(w_);
  std::vector<float> tx(w_);
  for (int o = 0; o < octaves; ++o) {
    float cx = std::max(1.0f, cellX), cy = std::max(1.0f, cellY);
    // Two extra points give the last pixel a right and lower neighbour: 100 pixels in cells of 32
    // need 3 + 2 = 5 points, and pixel 99 reads points 3 and 4.
    int gw = static_cast<int>(w_ / cx) + 2, gh = static_cast<int>(h_ / cy) + 2;
    std::vector<float> lattice(static_cast<size_t>(gw) * gh);
    for (int j = 0; j < gh; ++j)
      for (int i = 0; i < gw; ++i) lattice[static_cast<size_t>(j) * gw + i] = Hash01(i, j, seed + 101U * o);
    for (int x = 0; x < w_; ++x) {
      float gx = x / cx;
      ix[x] = std::min(static_cast<int>(gx), gw - 2);
      tx[x] = Smooth(gx - ix[x]);
    }
    for (int y = 0; y < h_; ++y) {
      float gy = y / cy;
      int iy = std::min(static_cast<int>(gy), gh - 2);
      float ty = Smooth(gy - iy);
      const float* r0 = &lattice[static_cast<size_t>(iy) * gw];
      const float* r1 = r0 + gw;
      float* out = &v_[static_cast<size_t>(y) * w_];
      for (int x = 0; x < w_; ++x) {
        int i = ix[x];
        float top = r0[i] + (r0[i + 1] - r0[i]) * tx[x];
        float bottom = r1[i] + (r1[i + 1] - r1[i]) * tx[x];
        out[x] += (top + (bottom - top) * ty) * weight;
      }
    }
    total += weight;
    weight *= 0.5f;
    cellX *= 0.5f;
    cellY *= 0.5f;
  }
  // Dividing by the summed weights, 1.75 for three octaves, keeps values in 0..1; with no octaves
  // the map stays zero.
  if (total > 0)
    for (float& v : v_) v /= total;
}

}  // namespace eng::art
