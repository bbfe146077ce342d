#pragma once
// The clips the game plays, made in code once and kept. Effects are made at start-up
// (Preload, about 10 ms); a music track costs 15-50 ms, so each is made the first time it is
// asked for, or all five at once on worker threads by PreloadMusic while the title is up.
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicTracks.h"

namespace eng {

class Clips {
 public:
  static AudioClip Roll();
  static AudioClip Select();
  static AudioClip Hit();
  static AudioClip Bar();
  // Waits for the track if PreloadMusic has it in hand; makes it here if nobody has.
  static AudioClip Music(MusicTrack track);

  // Makes the effects now, so the first click does not wait for them.
  static void Preload();
  // Starts making every music track in the background and returns at once.
  static void PreloadMusic();
};

}  // namespace eng
