#pragma once
// A sound made in code: 16-bit signed stereo samples at 44,100 Hz, interleaved.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClipData {
  static constexpr int kRate = 44100;
  std::string name;
  size_t frames = 0;             // the clip's length, whether or not its samples were made
  std::vector<int16_t> samples;  // L, R, L, R, ...: 2 * frames of them, or none when no device
                                 // was there to play the clip, so nothing was made
  double seconds() const { return static_cast<double>(frames) / kRate; }
  bool hasSamples() const { return !samples.empty(); }
  void* chunk = nullptr;         // the mixer back end's copy, made on first play
};

using AudioClip = std::shared_ptr<AudioClipData>;

}  // namespace eng
