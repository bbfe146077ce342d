#pragma once
// The clips the program plays, made in code once and kept: the engine's sound effects, and the
// music the program hands over as scores under its own ids.
//
// Nothing is made while no sound device is open (muted, headless, or a device that would not
// open): a clip then has its length and no samples, and the game takes the same paths with it.
// With a device, Preload makes every clip on a worker thread while the window opens and the
// scene loads: the effects first (a few ms in all), then the music tracks in the program's
// order. A track costs 10-30 ms to draw, so tracks are kept on disk between runs (TrackCache)
// and read back in well under a millisecond; the worker only draws those the disk lacks. A
// caller that asks for a clip the worker has not reached makes it itself, so the track played
// first never waits behind the others. Of the tracks, only those a player holds stay in memory.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Score.h"

namespace eng {

// A music track of the program: its own id, and how to write its score down (quick: the notes
// only; the drawing is what costs). The cache files are named by the score itself.
struct MusicScore {
  int id;
  Score (*compose)();
  bool operator==(const MusicScore&) const = default;
};

class Clips {
 public:
  static AudioClip Roll();
  static AudioClip Select();
  static AudioClip Hit();
  static AudioClip Bar();
  // The track the program gave under `id`; null for an id it did not give.
  static AudioClip Music(int id);

  // The program's music, in the order the worker makes it: given before Preload (the platform
  // starts it) and before the first Music. While no worker has started a new list replaces the
  // old; after, only the same list is taken again. False when the list was refused.
  static bool SetMusic(std::vector<MusicScore> scores);

  // Starts making every clip on a worker thread (in a build without threads: a clip at a time
  // between frames) and returns at once. True when they are being made in the background, by
  // this call or an earlier one; without a device nothing is made and it is false.
  static bool Preload();
};

}  // namespace eng
