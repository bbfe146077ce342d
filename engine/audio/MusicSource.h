#pragma once
// The scene's music: one looping track at a time on the mixer's music channel. Its volume is a
// getter and setter pair so a float tween can fade it:
//   tweens.Float(obj, [&] { return music.volume(); }, [&](float v) { music.SetVolume(v); }, 0, 1);
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class MusicSource : public Component {
 public:
  // Switches to `track` at once, looping. The track already playing carries on where it is,
  // so a scene can ask for its music without restarting it.
  void Play(const AudioClip& track);
  void Stop();
  bool isPlaying() const;
  const AudioClip& track() const { return track_; }

  float volume() const { return volume_; }
  void SetVolume(float v);  // 0..1, applied at once

  void OnDestroy() override;  // the music stops with the scene that owns it

 private:
  AudioClip track_;
  float volume_ = 1;
  int channel_ = -1;
  uint64_t serial_ = 0;
};

}  // namespace eng
