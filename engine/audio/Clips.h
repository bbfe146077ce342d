#pragma once
// The clips the game plays, made in code once and kept.
//
// Nothing is made while no sound device is open (muted, headless, or a device that would not
// open): a clip then has its length and no samples, and the game takes the same paths with it.
// With a device, an effect is made when first asked for (a few ms). A music track costs 10-30 ms
// to draw, so tracks are kept on disk between runs (TrackCache) and read back in well under a
// millisecond. PreloadMusic draws the tracks missing from the disk one after another on a worker
// thread while the scene loads; a scene that asks for a track the worker has not reached makes it
// itself, so the track played first never waits behind the others. Only the tracks asked for
// stay in memory.
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicTracks.h"

namespace eng {

class Clips {
 public:
  static AudioClip Roll();
  static AudioClip Select();
  static AudioClip Hit();
  static AudioClip Bar();
  // Waits only for this track, if the worker has it in hand; makes it here if nobody has.
  static AudioClip Music(MusicTrack track);

  // Makes the effects now, so the first click does not wait for them.
  static void Preload();
  // Starts making every music track on a worker thread and returns at once. True when the
  // tracks are being made in the background, by this call or an earlier one; without a device
  // nothing is made and it is false.
  static bool PreloadMusic();
};

}  // namespace eng
