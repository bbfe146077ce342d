#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

// Plays a clip on an effect channel of its own while it plays. A looping clip stops with the
// object; a one-shot rings out, so the click of a button that closes its panel is still heard.
class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1;  // 0..1; changes apply to a playing clip at once
  bool loop = false; // read by Play

  // Starts the clip from the beginning, cutting this source's previous play.
  void Play();
  void Stop();
  bool isPlaying() const;
  int channel() const { return channel_; }  // the mixer channel of the latest play; -1 before any
  // Sets `volume` and applies it to the playing channel now rather than in the next Update.
  void SetVolume(float v);
  void Update() override;  // carries volume changes to the mixer
  void OnDestroy() override;

 private:
  int channel_ = -1;
  float appliedVolume_ = -1;
  uint64_t serial_ = 0;  // which play on channel_ is ours
};

}  // namespace eng
