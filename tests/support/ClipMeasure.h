#pragma once
// What the audio tests measure of a clip: its loudness, its peak, its length in frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/AudioClip.h"

namespace clip_measure {

inline double Rms(const eng::AudioClip& c) {
  double sum = 0;
  for (int16_t s : c->samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(c->samples.size())) / 32767.0;
}

inline int Peak(const eng::AudioClip& c) {
  int p = 0;
  for (int16_t s : c->samples) p = std::max(p, std::abs(static_cast<int>(s)));
  return p;
}

// Clipping shows as samples pinned at full scale; our clips keep a margin below it.
inline void ExpectNotClipped(const eng::AudioClip& c) {
  EXPECT_LT(Peak(c), static_cast<int>(0.95 * 32767)) << c->name;
}

inline size_t Frames(const eng::AudioClip& c) { return c->samples.size() / 2; }

}  // namespace clip_measure
