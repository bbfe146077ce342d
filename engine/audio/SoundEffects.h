#pragma once
// The game's sound effects, synthesized afresh on every call; Clips keeps the copies the game
// plays. Each is the same on every run: the randomness in the roll comes from a fixed seed.
#include "engine/audio/AudioClip.h"

namespace eng {

struct SoundEffects {
  static constexpr double kRollSeconds = 0.8;
  static constexpr double kSelectSeconds = 0.07;
  static constexpr double kHitSeconds = 0.4;
  static constexpr double kBarSeconds = 0.6;

  static AudioClip Roll();    // dice tumbling across the table, then settling
  static AudioClip Select();  // a short, soft click
  static AudioClip Hit();     // a low thud with a crunch on top
  static AudioClip Bar();     // a bright two-note chime for a filled cost bar
};

}  // namespace eng
