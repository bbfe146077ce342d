#pragma once
// The sound device and its mixer channels. Channel 0 is kept for the scene's music; effects mix
// on the 16 channels after it.
//
// Without a device (muted, headless, or the device would not open, or Init never ran) every call
// takes the same path and keeps the same channel books; only the mixer calls are skipped, and a
// play counts as playing for the clip's length of wall time, as it would on a real device. A clip
// without samples plays that way on an open device too.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace eng {

// One play of a clip. The serial tells it apart from later plays on the same channel, so a
// source whose channel was taken by another sound no longer reads as playing.
struct Voice {
  int channel = -1;
  uint64_t serial = 0;  // 0: never played
};

class Audio {
 public:
  static constexpr int kRate = AudioClipData::kRate;
  static constexpr int kMusicChannel = 0;
  static constexpr int kEffectChannels = 16;
  static constexpr int kChannels = 1 + kEffectChannels;

  // Opens SDL audio and the mixer at 44,100 Hz stereo S16. A device that does not open is
  // reported in one line and the game carries on silent; `mute` is silent from the start.
  static void Init(bool mute);
  // Halts every channel, frees the mixer's copies of the clips and closes the device.
  static void Shutdown();
  static bool initialized() { return initialized_; }
  // True when a device is mixing our channels.
  static bool open() { return open_; }

  // Starts `clip` on the music channel, or on a free effect channel; with all 16 busy, the
  // effect that started longest ago is cut. `volume` is clamped to 0..1.
  static Voice Play(const AudioClip& clip, bool loop, float volume, bool music = false);
  static void Stop(Voice v);
  static bool IsPlaying(Voice v);
  // Sets the channel's volume at once, if `v` still owns it.
  static void SetVolume(Voice v, float volume);
  // The player's music and effects volumes (0..1): every play's volume is multiplied by its
  // kind's, at once for the sounds already playing.
  static void SetMasterVolumes(float music, float effects);
  static float MasterVolume(bool music);
  // The channel's volume as the mixer holds it (0..1, in the mixer's 1/128 steps when open).
  static float ChannelVolume(int channel);

  // Mixer volume for a 0..1 volume.
  static int MixerVolume(float volume);

 private:
  static inline bool initialized_ = false;
  static inline bool open_ = false;
};

}  // namespace eng
