#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

// Plays a clip on a mixer channel of its own while it plays.
class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1;  // 0..1; changes apply to a playing clip at once
  bool loop = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  void Update() override;  // carries volume changes to the mixer
  void OnDestroy() override;

 private:
  int channel_ = -1;
  float appliedVolume_ = -1;
};

}  // namespace eng
