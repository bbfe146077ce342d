#pragma once
// A sound made in code: 16-bit signed stereo samples at 44,100 Hz, interleaved.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClipData {
  static constexpr int kRate = 44100;
  std::string name;
  std::vector<int16_t> samples;  // L, R, L, R, ...
  double seconds() const { return samples.size() / 2.0 / kRate; }
  void* chunk = nullptr;         // the mixer back end's copy, made on first play
};

using AudioClip = std::shared_ptr<AudioClipData>;

}  // namespace eng
