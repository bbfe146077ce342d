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

struct EffectRecipe {
  AudioClip (*make)();
  const char* name;
  double seconds;
};

// The worker's order: the effects first (a few ms in all), so no click waits for its sound,
// then the tracks.
enum EffectSlot : size_t { kRoll, kSelect, kHit, kBar };
constexpr std::array<EffectRecipe, 4> kEffects{{
    {&SoundEffects::Roll, "sfx:roll", SoundEffects::kRollSeconds},
    {&SoundEffects::Select, "sfx:select", SoundEffects::kSelectSeconds},
    {&SoundEffects::Hit, "sfx:hit", SoundEffects::kHitSeconds},
    {&SoundEffects::Bar, "sfx:bar", SoundEffects::kBarSeconds},
}};
constexpr size_t kClips = kEffects.size() + kMusicTracks.size();

size_t TrackSlot(MusicTrack track) { return kEffects.size() + static_cast<size_t>(track); }
bool IsTrack(size_t slot) { return slot >= kEffects.size(); }
MusicTrack TrackOf(size_t slot) { return kMusicTracks[slot - kEffects.size()]; }

AudioClip Silent(std::string name, size_t frames) {
  auto clip = std::make_shared<AudioClipData>();
  clip->name = std::move(name);
  clip->frames = frames;
  return clip;
}

// Every clip, made by whichever thread takes it in hand first: the worker in order, or a caller
// that wants one the worker has not reached. A track is read from the disk cache when it is
// there, and drawn (and written there) when it is not.
struct Shelf {
  std::mutex mutex;  // guards the slots; the making itself shares nothing
  std::condition_variable putDown;
  // Kept: the effects, and the tracks the disk cache could not take. The worker writes the
  // other tracks to disk and lets them go; a track asked for is lent (held here only while its
  // player holds it), and asked for again once let go, read back from disk.
  std::array<AudioClip, kClips> kept, silent;
  std::array<std::weak_ptr<AudioClipData>, kClips> lent;
  std::array<bool, kClips> inHand{};
  std::array<int, kClips> waiting{};
  TrackCache disk{TrackCache::DefaultFolder()};
  std::thread worker;
  bool stopping = false;

  ~Shelf() {
    {
      std::lock_guard lock(mutex);
      stopping = true;  // the clip in hand is finished, the rest are left
    }
    if (worker.joinable()) worker.join();
  }

  // For a caller: waits if another thread has the clip in hand, else makes it here.
  AudioClip Get(size_t slot) {
    std::unique_lock lock(mutex);
    ++waiting[slot];
    putDown.wait(lock, [&] { return !inHand[slot]; });
    --waiting[slot];
    if (kept[slot]) return kept[slot];
    if (AudioClip held = lent[slot].lock()) return held;
    inHand[slot] = true;
    lock.unlock();
    AudioClip clip;
    bool onDisk = false;
    if (IsTrack(slot)) {
      const Score score = ComposeTrack(TrackOf(slot));
      clip = disk.Load(score);
      onDisk = clip != nullptr;
      if (!clip) {
        clip = RenderScore(score);
        onDisk = disk.Store(score, *clip);
      }
    } else {
      clip = kEffects[slot].make();
    }
    lock.lock();
    if (onDisk)
      lent[slot] = clip;
    else
      kept[slot] = clip;
    inHand[slot] = false;
    putDown.notify_all();
    return clip;
  }

  void Work() {
    std::unique_lock lock(mutex);
    for (size_t slot = 0; slot < kClips && !stopping; ++slot) {
      if (kept[slot] || inHand[slot] || !lent[slot].expired()) continue;
      inHand[slot] = true;
      lock.unlock();
      AudioClip clip;
      bool keep = true;
      if (IsTrack(slot)) {
        const Score score = ComposeTrack(TrackOf(slot));
        if (!disk.Has(score)) {
          clip = RenderScore(score);
          keep = !disk.Store(score, *clip);
        }
      } else {
        clip = kEffects[slot].make();
      }
      lock.lock();
      inHand[slot] = false;
      if (clip && (keep || waiting[slot] > 0)) kept[slot] = std::move(clip);
      putDown.notify_all();
    }
  }

  // Without a device: the clip's length alone.
  AudioClip Length(size_t slot) {
    std::lock_guard lock(mutex);
    if (!silent[slot]) {
      if (IsTrack(slot)) {
        const Score score = ComposeTrack(TrackOf(slot));  // writing the notes down is quick
        silent[slot] = Silent(score.name, score.frames());
      } else {
        const EffectRecipe& e = kEffects[slot];
        silent[slot] = Silent(e.name, static_cast<size_t>(std::lround(e.seconds * AudioClipData::kRate)));
      }
    }
    return silent[slot];
  }

  AudioClip Clip(size_t slot) { return Audio::open() ? Get(slot) : Length(slot); }
};

Shelf& shelf() {
  static Shelf s;
  return s;
}

}  // namespace

AudioClip Clips::Roll() { return shelf().Clip(kRoll); }
AudioClip Clips::Select() { return shelf().Clip(kSelect); }
AudioClip Clips::Hit() { return shelf().Clip(kHit); }
AudioClip Clips::Bar() { return shelf().Clip(kBar); }
AudioClip Clips::Music(MusicTrack track) { return shelf().Clip(TrackSlot(track)); }

bool Clips::Preload() {
  if (!Audio::open()) return false;
  Shelf& s = shelf();
  std::lock_guard lock(s.mutex);
  if (s.worker.joinable()) return true;
  try {
    s.worker = std::thread([&s] { s.Work(); });
  } catch (const std::system_error&) {
    return false;  // no thread to be had: each clip is made by whoever first asks for it
  }
  return true;
}

}  // namespace eng
