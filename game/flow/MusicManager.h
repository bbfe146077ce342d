#pragma once
// One looping background track at a time; a change of track always passes through silence.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/model/GameTypes.h"

namespace eng {
class MusicSource;
}

class MusicManager : public eng::Component {
 public:
  static constexpr float kFadeOut = 0.8f;
  static constexpr float kFadeIn = 1.5f;
  static constexpr float kPlayVolume = 0.2f;

  eng::Ref<eng::MusicSource> musicSource;  // from this object, when the manager is created
  std::vector<eng::AudioClip> list_music;  // by enum_Music; a track is made when played, and
                                           // only the one playing is held

  // Takes the music source of its object.
  void Awake() override;
  // The track of `music`, made (or taken from the background preload) on first use.
  const eng::AudioClip& Track(enum_Music music);
  // Debug key: Q released this frame plays the death music.
  void Update() override;

  // Fades out over 0.8 s; then, if the track differs, switches and fades up to 0.2 over 1.5 s.
  // The same track stays silent: callers that want it back fade it up themselves.
  void PlayMusic(enum_Music music);
  void Setvolume(float volume);
  // Fades the music source's volume; node dispatch uses it for its own fades.
  eng::Tween FadeVolume(float volume, float seconds);
};
