#include "engine/audio/Clips.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Score.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/Synth.h"
#include "engine/audio/TrackCache.h"
#include "engine/core/Program.h"
#include "engine/audio/TestMusic.h"
#include "support/ClipMeasure.h"

namespace {

using eng::AudioClip;

constexpr int kRate = eng::AudioClipData::kRate;

// The tracks these tests make go to a cache folder of this process's own, never the user's, in
// the folder of a program named for the test.
struct OwnCacheFolder : ::testing::Environment {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("fateroll-clips-test-cache-" + std::to_string(getpid()));
  void SetUp() override {
    std::filesystem::remove_all(folder);
    setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    eng::SetProgramIdentity({.name = "clips-test", .title = "ClipsTest"});
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};
auto* const gCacheFolder = static_cast<OwnCacheFolder*>(::testing::AddGlobalTestEnvironment(new OwnCacheFolder));

using clip_measure::ExpectNotClipped;
using clip_measure::Frames;
using clip_measure::Peak;
using clip_measure::Rms;

struct Effect {
  const char* name;
  AudioClip (*make)();
  AudioClip (*cached)();
  double seconds;
};

const Effect kEffects[] = {
    {"roll", &eng::SoundEffects::Roll, &eng::Clips::Roll, eng::SoundEffects::kRollSeconds},
    {"select", &eng::SoundEffects::Select, &eng::Clips::Select, eng::SoundEffects::kSelectSeconds},
    {"hit", &eng::SoundEffects::Hit, &eng::Clips::Hit, eng::SoundEffects::kHitSeconds},
    {"bar", &eng::SoundEffects::Bar, &eng::Clips::Bar, eng::SoundEffects::kBarSeconds},
};

TEST(Clips, EffectsAreAudibleUnclippedOfTheirLengthAndStartAndEndSilent) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.name);
    AudioClip c = e.make();
    EXPECT_EQ(Frames(c), static_cast<size_t>(std::lround(e.seconds * kRate)));
    EXPECT_GT(Rms(c), 0.02);
    ExpectNotClipped(c);
    // A sound that starts or stops on a step clicks.
    EXPECT_LT(std::abs(c->samples[0]), 300);
    EXPECT_LT(std::abs(c->samples[c->samples.size() - 1]), 300);
    EXPECT_LT(std::abs(c->samples[c->samples.size() - 2]), 300);
  }
}

// The game's clips as a run with a sound device gets them.
struct ClipsOnADevice : ::testing::Test {
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Audio::Init(false);
    ASSERT_TRUE(eng::Audio::open()) << "the dummy audio driver should always open";
  }
  void TearDown() override { eng::Audio::Shutdown(); }
};

TEST_F(ClipsOnADevice, EffectsAreTheSameEveryTimeAndCachedOnce) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.make()->samples, e.make()->samples);
    AudioClip a = e.cached();
    EXPECT_EQ(a, e.cached());
    EXPECT_EQ(a->samples, e.make()->samples);
  }
}

TEST(Clips, TheRollRattlesAsManySeparateKnocks) {
  // Count onsets: 5 ms windows whose level jumps well above the window before.
  AudioClip c = eng::SoundEffects::Roll();
  const size_t w = kRate / 200;
  std::vector<double> level;
  for (size_t i = 0; i + w <= Frames(c); i += w) {
    double sum = 0;
    for (size_t k = i; k < i + w; ++k) sum += std::abs(static_cast<double>(c->samples[2 * k]));
    level.push_back(sum / static_cast<double>(w));
  }
  int knocks = 0;
  for (size_t i = 1; i < level.size(); ++i)
    if (level[i] > 2.0 * level[i - 1] && level[i] > 300) ++knocks;
  EXPECT_GE(knocks, 12);
}

TEST_F(ClipsOnADevice, EveryClipIsMadeOnceAndTheSameWhetherTheWorkerOrTheCallerMakesIt) {
  // The worker goes through the effects and then the program's tracks in its order; asking from
  // the last, the caller makes what it has not reached and waits for what it has in hand. Once
  // the caller holds every clip, the worker has nothing left to make or write.
  EXPECT_TRUE(eng::Clips::SetMusic(test_music::kMusic));
  EXPECT_TRUE(eng::Clips::Preload());
  EXPECT_TRUE(eng::Clips::SetMusic(test_music::kMusic)) << "the same list again is taken";
  EXPECT_FALSE(eng::Clips::SetMusic({{test_music::kWalk, &test_music::Run}})) << "the worker reads the list given";
  for (auto e = std::rbegin(kEffects); e != std::rend(kEffects); ++e) {
    AudioClip cached = e->cached();
    EXPECT_EQ(cached, e->cached()) << e->name;
    EXPECT_EQ(cached->samples, e->make()->samples) << e->name;
  }
  for (auto it = test_music::kMusic.rbegin(); it != test_music::kMusic.rend(); ++it) {
    SCOPED_TRACE(it->id);
    AudioClip cached = eng::Clips::Music(it->id);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached, eng::Clips::Music(it->id));
    EXPECT_EQ(cached->name, it->compose().name) << "under the program's id, not its place";
    EXPECT_EQ(cached->samples, eng::RenderScore(it->compose())->samples);
  }
  EXPECT_FALSE(eng::Clips::Music(1)) << "an id the program did not give";
  EXPECT_TRUE(eng::Clips::Preload());  // still: one worker, started once

  // Each was written to the cache as made, in the program's folder: the next run reads the
  // same samples back.
  eng::TrackCache disk(gCacheFolder->folder / "ClipsTest" / "music");
  EXPECT_EQ(eng::TrackCache::DefaultFolder(), gCacheFolder->folder / "ClipsTest" / "music");
  for (const eng::MusicScore& m : test_music::kMusic) {
    AudioClip read = disk.Load(m.compose());
    ASSERT_TRUE(read) << m.id;
    EXPECT_EQ(read->samples, eng::Clips::Music(m.id)->samples) << m.id;
  }
}

// --- Without a device ------------------------------------------------------------------------

TEST(ClipsWithoutADevice, EveryClipHasItsLengthAndNoSamplesAndNothingIsMade) {
  enum class How { NeverOpened, Muted, DeviceWillNotOpen };
  for (How how : {How::NeverOpened, How::Muted, How::DeviceWillNotOpen}) {
    SCOPED_TRACE(static_cast<int>(how));
    if (how == How::Muted) eng::Audio::Init(true);
    if (how == How::DeviceWillNotOpen) {
      setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
      testing::internal::CaptureStderr();  // its one line is tested with Audio
      eng::Audio::Init(false);
      testing::internal::GetCapturedStderr();
      setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ASSERT_FALSE(eng::Audio::open());
    const uint64_t made = eng::SynthBuffer::made();
    EXPECT_FALSE(eng::Clips::Preload());
    std::vector<AudioClip> clips;
    for (const Effect& e : kEffects) {
      AudioClip c = e.cached();
      EXPECT_FALSE(c->hasSamples()) << e.name;
      EXPECT_EQ(c->frames, static_cast<size_t>(std::lround(e.seconds * kRate))) << e.name;
      EXPECT_EQ(c, e.cached()) << e.name;
      clips.push_back(c);
    }
    test_music::Give();
    for (const eng::MusicScore& m : test_music::kMusic) {
      AudioClip c = eng::Clips::Music(m.id);
      ASSERT_TRUE(c) << m.id;
      EXPECT_FALSE(c->hasSamples()) << c->name;
      EXPECT_EQ(c->frames, m.compose().frames()) << c->name;
      EXPECT_EQ(c, eng::Clips::Music(m.id)) << c->name;
      clips.push_back(c);
    }
    for (size_t i = 0; i < clips.size(); ++i)
      for (size_t j = i + 1; j < clips.size(); ++j) EXPECT_NE(clips[i], clips[j]);  // a track change is seen
    EXPECT_EQ(eng::SynthBuffer::made(), made);
    eng::Audio::Shutdown();
  }
}

}  // namespace
