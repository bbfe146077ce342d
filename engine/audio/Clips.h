#pragma once
// The clips the game plays, made in code once and kept.
//
// Nothing is made while no sound device is open (muted, headless, or a device that would not
// open): a clip then has its length and no samples, and the game takes the same paths with it.
// With a device, Preload makes every clip on a worker thread while the window opens and the
// scene loads: the effects first (a few ms in all), then the music tracks in order. A track
// costs 10-30 ms to draw, so tracks are kept on disk between runs (TrackCache) and read back in
// well under a millisecond; the worker only draws those the disk lacks. A caller that asks for
// a clip the worker has not reached makes it itself, so the track played first never waits
// behind the others. Of the tracks, only those a player holds stay in memory.
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicTracks.h"

namespace eng {

class Clips {
 public:
  static AudioClip Roll();
  static AudioClip Select();
  static AudioClip Hit();
  static AudioClip Bar();
  static AudioClip Music(MusicTrack track);

  // Starts making every clip on a worker thread and returns at once. True when they are being
  // made in the background, by this call or an earlier one; without a device nothing is made
  // and it is false.
  static bool Preload();
};

}  // namespace eng
