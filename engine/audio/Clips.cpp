#include "engine/audio/Clips.h"

#include <array>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/Score.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/TrackCache.h"

namespace eng {

namespace {

AudioClip Silent(std::string name, size_t frames) {
  auto clip = std::make_shared<AudioClipData>();
  clip->name = std::move(name);
  clip->frames = frames;
  return clip;
}

// An effect as heard, and as its length alone for runs without a device.
struct Effect {
  AudioClip (*make)();
  const char* name;
  double seconds;
  AudioClip made, silent;

  AudioClip Get() {
    if (!Audio::open()) {
      if (!silent) silent = Silent(name, static_cast<size_t>(std::lround(seconds * AudioClipData::kRate)));
      return silent;
    }
    if (!made) made = make();
    return made;
  }
};

constexpr size_t kTracks = kMusicTracks.size();

// The tracks, each made by whichever thread takes it in hand first: the worker in order, or a
// caller that wants one the worker has not reached. A track is read from the disk cache when it
// is there, and drawn (and written there) when it is not.
struct MusicShelf {
  std::mutex mutex;  // guards the slots; the making itself shares nothing
  std::condition_variable putDown;
  // Kept: the tracks asked for, and those the disk cache could not take. The worker writes
  // the others to disk and lets them go; a scene that asks for one later reads it back.
  std::array<AudioClip, kTracks> tracks, silent;
  std::array<bool, kTracks> inHand{};
  std::array<int, kTracks> waiting{};
  TrackCache disk{TrackCache::DefaultFolder()};
  std::thread worker;
  bool stopping = false;

  ~MusicShelf() {
    {
      std::lock_guard lock(mutex);
      stopping = true;  // the track in hand is finished, the rest are left
    }
    if (worker.joinable()) worker.join();
  }

  AudioClip Get(size_t i) {
    std::unique_lock lock(mutex);
    ++waiting[i];
    putDown.wait(lock, [&] { return !inHand[i]; });
    --waiting[i];
    if (tracks[i]) return tracks[i];
    inHand[i] = true;
    lock.unlock();
    const Score score = ComposeTrack(kMusicTracks[i]);
    AudioClip clip = disk.Load(score);
    if (!clip) {
      clip = RenderScore(score);
      disk.Store(score, *clip);
    }
    lock.lock();
    tracks[i] = clip;
    inHand[i] = false;
    putDown.notify_all();
    return clip;
  }

  void Work() {
    std::unique_lock lock(mutex);
    for (size_t i = 0; i < kTracks && !stopping; ++i) {
      if (tracks[i] || inHand[i]) continue;
      inHand[i] = true;
      lock.unlock();
      const Score score = ComposeTrack(kMusicTracks[i]);
      AudioClip clip;
      bool stored = disk.Has(score);
      if (!stored) {
        clip = RenderScore(score);
        stored = disk.Store(score, *clip);
      }
      lock.lock();
      inHand[i] = false;
      if (clip && (!stored || waiting[i] > 0)) tracks[i] = std::move(clip);
      putDown.notify_all();
    }
  }
};

struct Cache {
  Effect roll{&SoundEffects::Roll, "sfx:roll", SoundEffects::kRollSeconds};
  Effect select{&SoundEffects::Select, "sfx:select", SoundEffects::kSelectSeconds};
  Effect hit{&SoundEffects::Hit, "sfx:hit", SoundEffects::kHitSeconds};
  Effect bar{&SoundEffects::Bar, "sfx:bar", SoundEffects::kBarSeconds};
  MusicShelf music;
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

AudioClip Clips::Roll() { return cache().roll.Get(); }
AudioClip Clips::Select() { return cache().select.Get(); }
AudioClip Clips::Hit() { return cache().hit.Get(); }
AudioClip Clips::Bar() { return cache().bar.Get(); }

AudioClip Clips::Music(MusicTrack track) {
  MusicShelf& m = cache().music;
  const auto i = static_cast<size_t>(track);
  if (Audio::open()) return m.Get(i);
  std::lock_guard lock(m.mutex);
  if (!m.silent[i]) {
    Score score = ComposeTrack(track);  // writing the notes down is quick; drawing them is not
    m.silent[i] = Silent(score.name, score.frames());
  }
  return m.silent[i];
}

void Clips::Preload() {
  Roll();
  Select();
  Hit();
  Bar();
}

bool Clips::PreloadMusic() {
  if (!Audio::open()) return false;
  MusicShelf& m = cache().music;
  std::lock_guard lock(m.mutex);
  if (m.worker.joinable()) return true;
  try {
    m.worker = std::thread([&m] { m.Work(); });
  } catch (const std::system_error&) {
    return false;  // no thread to be had: each track is made by whoever first asks for it
  }
  return true;
}

}  // namespace eng
