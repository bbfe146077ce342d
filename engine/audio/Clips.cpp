#include "engine/audio/Clips.h"

#include <array>
#include <future>
#include <mutex>
#include <system_error>

#include "engine/audio/Score.h"
#include "engine/audio/SoundEffects.h"

namespace eng {

namespace {

struct Cache {
  AudioClip roll, select, hit, bar;
  std::mutex musicMutex;  // guards the slots; the rendering itself shares nothing
  std::array<std::shared_future<AudioClip>, kMusicTracks.size()> music;
};

Cache& cache() {
  static Cache c;
  return c;
}

AudioClip& Made(AudioClip& slot, AudioClip (*make)()) {
  if (!slot) slot = make();
  return slot;
}

AudioClip MakeTrack(MusicTrack track) { return RenderScore(ComposeTrack(track)); }

std::shared_future<AudioClip> Track(MusicTrack track, std::launch how) {
  Cache& c = cache();
  std::lock_guard lock(c.musicMutex);
  auto& slot = c.music[static_cast<size_t>(track)];
  if (!slot.valid()) {
    try {
      slot = std::async(how, MakeTrack, track).share();
    } catch (const std::system_error&) {
      // No thread to be had: the track is made by whoever first asks for it.
      slot = std::async(std::launch::deferred, MakeTrack, track).share();
    }
  }
  return slot;
}

}  // namespace

AudioClip Clips::Roll() { return Made(cache().roll, &SoundEffects::Roll); }
AudioClip Clips::Select() { return Made(cache().select, &SoundEffects::Select); }
AudioClip Clips::Hit() { return Made(cache().hit, &SoundEffects::Hit); }
AudioClip Clips::Bar() { return Made(cache().bar, &SoundEffects::Bar); }

AudioClip Clips::Music(MusicTrack track) { return Track(track, std::launch::deferred).get(); }

void Clips::Preload() {
  Roll();
  Select();
  Hit();
  Bar();
}

void Clips::PreloadMusic() {
  for (MusicTrack t : kMusicTracks) Track(t, std::launch::async);
}

}  // namespace eng
