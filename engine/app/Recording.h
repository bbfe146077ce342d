#pragma once
// A run's input log: the seed, the speed it started at, every frame's length and every input
// event with its frame.
// Pointer positions are in world units, so a recording made in a window of any size replays
// the same frames anywhere.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace eng {

struct RecordedEvent {
  unsigned long long frame;
  InputEvent event;
};

struct Recording {
  static constexpr std::size_t kMaxFileBytes = 256u << 20;  // hours of play; stops a runaway read

  uint64_t seed = 0;
  std::string scene;              // the --scene the run started with
  float timeScale = 1;            // the game's speed as the first frame began
  std::vector<float> frameSeconds;  // index i: length of frame i + 1
  std::vector<RecordedEvent> events;

  // Written whole (see eng::WriteOutput); false when not, and `why` says what failed.
  bool Save(const std::string& path, std::string* why = nullptr) const;
  // Returns an empty string on success, else one line saying what is wrong.
  std::string Load(const std::string& path);
};

}  // namespace eng
