/*
 * Changes the music by way of volume fades on the source that Awake looks up. PlayMusic first
 * fades to silence, and the completion callback then starts the new clip and fades up again. Both
 * steps and Setvolume share FadeVolume, which returns an empty tween when there is no source.
 */
#include "game/front/MusicManager.h"

#include "engine/audio/Clips.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"

void MusicManager::Awake() {
  musicSource = GetComponent<eng::MusicSource>();
  // enum_Music and the engine's tracks share their order: map, battle, recruit, event, death.
  list_music.clear();
  for (eng::MusicTrack t : eng::kMusicTracks) list_music.push_back(eng::Clips::Music(t));
}

void MusicManager::Update() {
  if (eng::Input::GetKeyUp(SDLK_q)) PlayMusic(enum_Music::die);
}

eng::Tween MusicManager::FadeVolume(float volume, float seconds) {
  if (!musicSource) return {};
  eng::Ref<eng::MusicSource> source = musicSource;
  // The getter and setter run on later frames, so each tests the source again before using it.
  return scene().System<eng::TweenSystem>().Float(
      source->gameObject(), [source] { return source ? source->volume() : 0.0f; },
      [source](float v) {
        if (source) source->SetVolume(v);
      },
      volume, seconds);
}

void MusicManager::PlayMusic(enum_Music music) {
  int i = ToInt(music);
  // Keeps the index valid for the callback, which reads list_music without another check.
  if (i < 0 || i >= static_cast<int>(list_music.size())) return;
  eng::Ref<MusicManager> self(this);
  FadeVolume(0, kFadeOut).OnComplete([self, i] {
    if (!self || !self->musicSource) return;
    const eng::AudioClip& clip = self->list_music[i];
    if (self->musicSource->track() == clip) return;
    self->musicSource->Play(clip);
    self->FadeVolume(kPlayVolume, kFadeIn);
  });
}

void MusicManager::Setvolume(float volume) { FadeVolume(volume, kFadeIn); }
