#include "engine/audio/Clips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/Score.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/TrackCache.h"
#include "engine/core/Workers.h"

namespace eng {

namespace {

struct EffectRecipe {
  AudioClip (*make)();
  const char* name;
  double seconds;
};

// The worker's order: the effects first (a few ms in all), so no click waits for its sound,
// then the program's tracks.
enum EffectSlot : size_t { kRoll, kSelect, kHit, kBar };
constexpr std::array<EffectRecipe, 4> kEffects{{
    {&SoundEffects::Roll, "sfx:roll", SoundEffects::kRollSeconds},
    {&SoundEffects::Select, "sfx:select", SoundEffects::kSelectSeconds},
    {&SoundEffects::Hit, "sfx:hit", SoundEffects::kHitSeconds},
    {&SoundEffects::Bar, "sfx:bar", SoundEffects::kBarSeconds},
}};
bool IsTrack(size_t slot) { return slot >= kEffects.size(); }

using Composer = Score (*)();

AudioClip Silent(std::string name, size_t frames) {
  auto clip = std::make_shared<AudioClipData>();
  clip->name = std::move(name);
  clip->frames = frames;
  return clip;
}

// Every clip, made by whichever thread takes it in hand first: the worker in order, or a caller
// that wants one the worker has not reached. A track is read from the disk cache when it is
// there, and drawn (and written there) when it is not.
struct Slot {
  // Kept: the effects, and the tracks the disk cache could not take. The worker writes the
  // other tracks to disk and lets them go; a track asked for is lent (held here only while its
  // player holds it), and asked for again once let go, read back from disk.
  AudioClip kept, silent;
  std::weak_ptr<AudioClipData> lent;
  bool inHand = false;
  int waiting = 0;
};

struct Shelf {
  std::mutex mutex;  // guards the slots and the list of music; the making itself shares nothing
  std::condition_variable putDown;
  std::vector<MusicScore> music;  // the program's, in the worker's order after the effects
  std::vector<Slot> slots = std::vector<Slot>(kEffects.size());
  TrackCache disk{TrackCache::DefaultFolder()};
  std::thread worker;
  bool started = false;  // the clips are being made ahead, on the worker or in slices
  size_t next = 0;       // the next slot they come to
  bool stopping = false;

  ~Shelf() {
    {
      std::lock_guard lock(mutex);
      stopping = true;  // the clip in hand is finished, the rest are left
    }
    if (worker.joinable()) worker.join();
  }

  // How to write the score of a track's slot. With the mutex held: the list changes only
  // while no worker runs, and never while a clip is in hand.
  Composer ComposerOf(size_t slot) const { return music[slot - kEffects.size()].compose; }

  // The slot of the program's track `id`; none when it gave no such id.
  std::optional<size_t> SlotOf(int id) {
    std::lock_guard lock(mutex);
    auto it = std::find_if(music.begin(), music.end(), [id](const MusicScore& m) { return m.id == id; });
    if (it == music.end()) return std::nullopt;
    return kEffects.size() + static_cast<size_t>(it - music.begin());
  }

  bool SetMusic(std::vector<MusicScore> scores) {
    std::lock_guard lock(mutex);
    if (scores == music) return true;
    // The worker reads the list as it goes, and a clip in hand is made from it.
    if (started || std::any_of(slots.begin(), slots.end(), [](const Slot& s) { return s.inHand; }))
      return false;
    music = std::move(scores);
    slots.resize(kEffects.size());
    slots.resize(kEffects.size() + music.size());
    return true;
  }

  // For a caller: waits if another thread has the clip in hand, else makes it here.
  AudioClip Get(size_t slot) {
    std::unique_lock lock(mutex);
    ++slots[slot].waiting;
    putDown.wait(lock, [&] { return !slots[slot].inHand; });
    --slots[slot].waiting;
    if (slots[slot].kept) return slots[slot].kept;
    if (AudioClip held = slots[slot].lent.lock()) return held;
    slots[slot].inHand = true;
    Composer compose = IsTrack(slot) ? ComposerOf(slot) : nullptr;
    lock.unlock();
    AudioClip clip;
    bool onDisk = false;
    if (compose) {
      const Score score = compose();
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
      slots[slot].lent = clip;
    else
      slots[slot].kept = clip;
    slots[slot].inHand = false;
    putDown.notify_all();
    return clip;
  }

  // Makes the next clip nobody has made yet; false when none is left.
  bool WorkOne() {
    std::unique_lock lock(mutex);
    for (; next < slots.size() && !stopping; ++next) {
      const size_t slot = next;
      if (slots[slot].kept || slots[slot].inHand || !slots[slot].lent.expired()) continue;
      slots[slot].inHand = true;
      Composer compose = IsTrack(slot) ? ComposerOf(slot) : nullptr;
      lock.unlock();
      AudioClip clip;
      bool keep = true;
      if (compose) {
        const Score score = compose();
        if (!disk.Has(score)) {
          clip = RenderScore(score);
          keep = !disk.Store(score, *clip);
        }
      } else {
        clip = kEffects[slot].make();
      }
      lock.lock();
      slots[slot].inHand = false;
      if (clip && (keep || slots[slot].waiting > 0)) slots[slot].kept = std::move(clip);
      putDown.notify_all();
      ++next;
      return next < slots.size() && !stopping;
    }
    return false;
  }

  void Work() {
    while (WorkOne()) {
    }
  }

  // Without a device: the clip's length alone.
  AudioClip Length(size_t slot) {
    std::lock_guard lock(mutex);
    if (!slots[slot].silent) {
      if (IsTrack(slot)) {
        const Score score = ComposerOf(slot)();  // writing the notes down is quick
        slots[slot].silent = Silent(score.name, score.frames());
      } else {
        const EffectRecipe& e = kEffects[slot];
        slots[slot].silent = Silent(e.name, static_cast<size_t>(std::lround(e.seconds * AudioClipData::kRate)));
      }
    }
    return slots[slot].silent;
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
AudioClip Clips::Music(int id) {
  Shelf& s = shelf();
  const std::optional<size_t> slot = s.SlotOf(id);
  return slot ? s.Clip(*slot) : nullptr;
}

bool Clips::SetMusic(std::vector<MusicScore> scores) { return shelf().SetMusic(std::move(scores)); }

bool Clips::Preload() {
  if (!Audio::open()) return false;
  Shelf& s = shelf();
  std::lock_guard lock(s.mutex);
  if (s.started) return true;
  s.started = true;
  // Without a thread, a clip a frame between frames; one asked for sooner is made by the caller.
  if (!workers::Spawn(s.worker, [&s] { s.Work(); })) workers::AddSlices([&s] { return s.WorkOne(); });
  return true;
}

}  // namespace eng
