#include "game/flow/MusicManager.h"

#include "engine/audio/Clips.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/MusicScores.h"

void MusicManager::Awake() {
  musicSource = GetComponent<eng::MusicSource>();
  // Making all five tracks takes longer than the rest of start-up together, so each is made
  // when it is first played (the program preloads them on other threads meanwhile). The
  // program hands the scores over before that; a scene built without it (tests) does it here.
  RegisterMusic();
  list_music.assign(kMusicCount, nullptr);
}

const eng::AudioClip& MusicManager::Track(enum_Music music) {
  // The engine keeps the tracks under enum_Music's own ids.
  size_t i = static_cast<size_t>(ToInt(music));
  if (!list_music[i]) list_music[i] = eng::Clips::Music(ToInt(music));
  return list_music[i];
}

void MusicManager::Update() {
  if (eng::Input::GetKeyUp(SDLK_q)) PlayMusic(enum_Music::die);
}

eng::Tween MusicManager::FadeVolume(float volume, float seconds) {
  if (!musicSource) return {};
  eng::Ref<eng::MusicSource> source = musicSource;
  return scene().System<eng::TweenSystem>().Float(
      source->gameObject(), [source] { return source ? source->volume() : 0.0f; },
      [source](float v) {
        if (source) source->SetVolume(v);
      },
      volume, seconds);
}

void MusicManager::PlayMusic(enum_Music music) {
  int i = ToInt(music);
  if (i < 0 || i >= static_cast<int>(list_music.size())) return;
  eng::Ref<MusicManager> self(this);
  FadeVolume(0, kFadeOut).OnComplete([self, i] {
    if (!self || !self->musicSource) return;
    const eng::AudioClip& clip = self->Track(static_cast<enum_Music>(i));
    if (self->musicSource->track() == clip) return;
    self->musicSource->Play(clip);
    // Only the track playing stays in memory; another is read back from the disk cache.
    for (size_t j = 0; j < self->list_music.size(); ++j)
      if (j != static_cast<size_t>(i)) self->list_music[j] = nullptr;
    self->FadeVolume(kPlayVolume, kFadeIn);
  });
}

void MusicManager::Setvolume(float volume) { FadeVolume(volume, kFadeIn); }
