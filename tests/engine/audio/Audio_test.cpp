/*
 * Checks playback from two sides at once: what Audio and its source components report, and what
 * SDL_mixer says about the same channel. One fixture opens a real mixer on SDL's dummy driver, so
 * sounds take real time but need no hardware; the other leaves the device to each test, which then
 * runs muted, with a driver that fails, or with no Init. Sources are components in an App's scene,
 * and app.Step() runs the frame that carries changed fields to the mixer. The mixer is shared by
 * the whole process, so both fixtures shut Audio down after each test.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/audio/MusicSource.h"

namespace {

using eng::Audio;
using eng::AudioClip;
using eng::AudioSource;
using eng::MusicSource;

// A clip of `seconds` of a quiet tone, made here so these tests do not wait for the music.
AudioClip Tone(double seconds, const char* name = "tone") {
  auto c = std::make_shared<eng::AudioClipData>();
  c->name = name;
  c->frames = static_cast<size_t>(seconds * eng::AudioClipData::kRate);
  for (size_t i = 0; i < c->frames; ++i) {
    // A step of 0.05 radians gives about 126 frames a cycle, and the peak of 2000 is far below the
    // 16-bit limit of 32767. The value is pushed twice because samples are interleaved left and
    // right, two per frame.
    auto v = static_cast<int16_t>(2000 * std::sin(static_cast<double>(i) * 0.05));
    c->samples.push_back(v);
    c->samples.push_back(v);
  }
  return c;
}

// Polls until `done` or two seconds pass; the dummy driver plays in real time.
template <class F>
bool Within2s(F done) {
  for (int i = 0; i < 200; ++i) {
    if (done()) return true;
    SDL_Delay(10);
  }
  // One last look, so that a change during the final sleep still counts.
  return done();
}

struct AudioDevice : ::testing::Test {
  void SetUp() override {
    // Has to come before Init, since SDL reads the variable when it opens audio. The final 0 keeps
    // a driver already named in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Audio::Init(false);
    ASSERT_TRUE(Audio::open()) << "the dummy audio driver should always open";
  }
  // Runs before the fixture's members are destroyed, so the components in `app` outlive the open
  // device and are destroyed after Shutdown.
  void TearDown() override { Audio::Shutdown(); }

  // Puts each source on an object of its own and returns a reference into the scene. Tests hold
  // several at once, so a component must stay at its address while more objects are added.
  AudioSource& Source(AudioClip clip, bool loop = false) {
    auto& s = app.scene().CreateObject("source").AddComponent<AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
  }

  eng::App app;
};

TEST_F(AudioDevice, OpensStereo44100WithAMusicChannelAndSixteenForEffects) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Mix_QuerySpec returns how many times the device has been opened, so 1 also rules out a second
  // open without a close.
  ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
  EXPECT_EQ(rate, 44100);
  EXPECT_EQ(channels, 2);
  // Passing -1 asks for the number of channels without changing it.
  EXPECT_EQ(Mix_AllocateChannels(-1), Audio::kChannels);
}

TEST_F(AudioDevice, SourcePlaysAndStops) {
  AudioClip clip = Tone(5);
  AudioSource& s = Source(clip);
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  ASSERT_TRUE(s.isPlaying());
  EXPECT_NE(s.channel(), Audio::kMusicChannel);
  EXPECT_TRUE(Mix_Playing(s.channel()));
  // The test keeps its own handle on the clip, so it can compare the chunk on the channel with the
  // one stored in the clip.
  EXPECT_EQ(Mix_GetChunk(s.channel()), clip->chunk);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(Mix_Playing(s.channel()));
}

TEST_F(AudioDevice, AOneShotEndsByItselfAndALoopCarriesOn) {
  AudioSource& once = Source(Tone(0.05));
  AudioSource& looped = Source(Tone(0.05), true);
  once.Play();
  looped.Play();
  EXPECT_TRUE(Within2s([&] { return !once.isPlaying(); }));
  EXPECT_TRUE(looped.isPlaying());
}

TEST_F(AudioDevice, VolumeReachesTheChannel) {
  AudioSource& s = Source(Tone(5), true);
  s.volume = 0.5f;
  s.Play();
  // -1 reads the volume and leaves it alone. The mixer counts from 0 to 128, so 0.5 becomes 64.
  EXPECT_EQ(Mix_Volume(s.channel(), -1), 64);
  // Written to the field, carried by the next Update; through SetVolume, at once.
  struct Case {
    float set;
    bool direct;
    int mixer;
  };
  // Both ways of setting clamp to the mixer's range: 0.25 * 128 = 32, while 2.0 stops at 128 and
  // -1.0 at 0.
  for (Case c : {Case{0.25f, false, 32}, Case{1.0f, true, 128}, Case{2.0f, false, 128}, Case{-1.0f, true, 0},
                 Case{0.75f, true, 96}}) {
    if (c.direct) {
      s.SetVolume(c.set);
    } else {
      s.volume = c.set;
      app.Step();
    }
    EXPECT_EQ(Mix_Volume(s.channel(), -1), c.mixer) << "volume " << c.set;
    // Audio reports the clamped volume on a scale of 0 to 1, so a field set to 2.0 reads back here
    // as 1.0.
    EXPECT_NEAR(Audio::ChannelVolume(s.channel()), c.mixer / 128.0f, 1e-6f);
  }
}

TEST_F(AudioDevice, EffectsNeverTakeTheMusicChannelAndTheOldestGivesWayWhenAllAreBusy) {
  auto& music = app.scene().CreateObject("music").AddComponent<MusicSource>();
  music.Play(Tone(5, "track"));
  std::vector<AudioSource*> sources;
  // One source more than there are effect channels, all looping so that none frees its channel by
  // ending. The last Play has to take a channel from another source.
  for (int i = 0; i < Audio::kEffectChannels + 1; ++i) {
    sources.push_back(&Source(Tone(5), true));
    sources.back()->Play();
    EXPECT_NE(sources.back()->channel(), Audio::kMusicChannel);
  }
  EXPECT_FALSE(sources.front()->isPlaying());  // its channel went to the seventeenth
  // The first source still reports the channel number it used to have, so a matching number does
  // not prove ownership; isPlaying() must tell the two plays apart.
  EXPECT_EQ(sources.back()->channel(), sources.front()->channel());
  for (size_t i = 1; i < sources.size(); ++i) EXPECT_TRUE(sources[i]->isPlaying()) << i;
  EXPECT_TRUE(music.isPlaying());
  sources.front()->Stop();  // stopping a play that lost its channel leaves the new owner alone
  EXPECT_TRUE(sources.back()->isPlaying());
}

TEST_F(AudioDevice, MusicSwitchesTracksAtOnceOnItsChannelAndFadesThroughItsVolume) {
  auto& music = app.scene().CreateObject("music").AddComponent<MusicSource>();
  AudioClip map = Tone(5, "map"), battle = Tone(5, "battle");
  music.Play(map);
  ASSERT_TRUE(music.isPlaying());
  EXPECT_EQ(Mix_GetChunk(Audio::kMusicChannel), map->chunk);
  music.Play(battle);
  EXPECT_TRUE(Mix_Playing(Audio::kMusicChannel));
  EXPECT_EQ(Mix_GetChunk(Audio::kMusicChannel), battle->chunk);
  EXPECT_EQ(music.track(), battle);
  // What a fade does: read the volume, write a new one every frame.
  for (float v : {1.0f, 0.6f, 0.3f, 0.0f}) {
    music.SetVolume(v);
    // volume() gives back the exact float, not the mixer's whole step: 0.3 * 128 is 38.4, yet 0.3
    // is read back. A fade that reads and rewrites the volume therefore gathers no rounding error.
    EXPECT_EQ(music.volume(), v);
    EXPECT_EQ(Mix_Volume(Audio::kMusicChannel, -1), Audio::MixerVolume(v));
  }
  EXPECT_TRUE(music.isPlaying());  // silent is not stopped
  // The volume carries over to the next track.
  music.Play(map);
  EXPECT_EQ(Mix_Volume(Audio::kMusicChannel, -1), 0);
}

TEST_F(AudioDevice, ASecondMusicSourceTakesOverTheChannel) {
  auto& first = app.scene().CreateObject("a").AddComponent<MusicSource>();
  auto& second = app.scene().CreateObject("b").AddComponent<MusicSource>();
  first.Play(Tone(5, "a"));
  second.Play(Tone(5, "b"));
  EXPECT_FALSE(first.isPlaying());
  EXPECT_TRUE(second.isPlaying());
  first.SetVolume(0.1f);  // no longer its channel: the other's volume stays
  // The second source was never given a volume, so it plays at the full 128; had the first one's
  // 0.1 got through, this would be about 12.
  EXPECT_EQ(Mix_Volume(Audio::kMusicChannel, -1), 128);
}

TEST_F(AudioDevice, DestroyingAnObjectStopsItsLoopsAndMusicButLetsAOneShotRingOut) {
  AudioSource& looped = Source(Tone(5), true);
  AudioSource& once = Source(Tone(5));
  auto& musicObject = app.scene().CreateObject("music");
  musicObject.AddComponent<MusicSource>().Play(Tone(5, "track"));
  looped.Play();
  once.Play();
  // Copied out while the components exist, because the references must not be used once their
  // objects are destroyed.
  const int loopChannel = looped.channel(), onceChannel = once.channel();
  app.scene().Destroy(looped.gameObject());
  app.scene().Destroy(once.gameObject());
  app.scene().Destroy(musicObject);
  app.Step();
  EXPECT_FALSE(Mix_Playing(loopChannel));
  EXPECT_FALSE(Mix_Playing(Audio::kMusicChannel));
  EXPECT_TRUE(Mix_Playing(onceChannel));
}

TEST_F(AudioDevice, ShutdownFreesTheMixersCopiesAndAudioReopens) {
  AudioClip clip = Tone(1);
  AudioSource& s = Source(clip);
  s.Play();
  EXPECT_NE(clip->chunk, nullptr);
  Audio::Shutdown();
  // The clip outlives the mixer, so its pointer must be cleared along with the chunk. The Play
  // after reopening uses this same clip and would otherwise find a stale pointer.
  EXPECT_EQ(clip->chunk, nullptr);
  EXPECT_FALSE(s.isPlaying());
  Audio::Init(false);
  ASSERT_TRUE(Audio::open());
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(Mix_Playing(s.channel()));
}

TEST_F(AudioDevice, AClipWithoutSamplesPlaysSilentForItsLengthAndCutsTheSoundBefore) {
  // Clips made while no device was open have their length and no samples.
  auto silent = std::make_shared<eng::AudioClipData>();
  silent->name = "silent";
  // A twentieth of a second, short enough for the one-shot below to run out well within the
  // two-second wait.
  silent->frames = eng::AudioClipData::kRate / 20;
  auto& music = app.scene().CreateObject("music").AddComponent<MusicSource>();
  music.Play(Tone(5, "track"));
  ASSERT_TRUE(Mix_Playing(Audio::kMusicChannel));
  music.Play(silent);
  EXPECT_TRUE(music.isPlaying());  // a looping track: until it is stopped
  // The earlier track must be halted even though no chunk replaces it, or it would sound on under
  // the silent one.
  EXPECT_FALSE(Mix_Playing(Audio::kMusicChannel));
  music.SetVolume(0.4f);
  EXPECT_FLOAT_EQ(music.volume(), 0.4f);

  AudioSource& once = Source(silent);
  once.Play();
  EXPECT_TRUE(once.isPlaying());
  // The source counts as playing while its mixer channel is idle, so its end has to come from the
  // clip's frame count and not from the mixer.
  EXPECT_FALSE(Mix_Playing(once.channel()));
  EXPECT_EQ(silent->chunk, nullptr);
  EXPECT_TRUE(Within2s([&] { return !once.isPlaying(); }));
}

TEST_F(AudioDevice, TheGamesOwnClipsPlay) {
  AudioSource& s = Source(eng::Clips::Roll());
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  // `alen` is in bytes and `samples` counts single 16-bit values, hence the sizeof. Equal sizes
  // mean the chunk covers the whole clip.
  EXPECT_EQ(Mix_GetChunk(s.channel())->alen, eng::Clips::Roll()->samples.size() * sizeof(int16_t));
}

// --- Without a device -----------------------------------------------------------------------

struct Silent : ::testing::Test {
  // There is no SetUp, as each test chooses its own Init. Shutdown must therefore also cope with
  // Audio that was never initialized.
  void TearDown() override { Audio::Shutdown(); }
  eng::App app;
};

TEST_F(Silent, MuteOpensNothingAndTheSameCallsWork) {
  // Names a driver that can open, unless the environment already names one, so that a closed mixer
  // is the result of muting and not of a failed open.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Audio::Init(true);
  EXPECT_TRUE(Audio::initialized());
  EXPECT_FALSE(Audio::open());
  int rate = 0, channels = 0;
  Uint16 format = 0;
  EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 0);  // the mixer was never opened

  auto& s = app.scene().CreateObject("s").AddComponent<AudioSource>();
  s.clip = Tone(0.05);
  s.Play();
  EXPECT_TRUE(s.isPlaying());  // for the clip's length, as on a device
  s.volume = 0.5f;
  app.Step();
  // With no mixer to ask, the volume has to come from Audio's own record of the channel.
  EXPECT_FLOAT_EQ(Audio::ChannelVolume(s.channel()), 0.5f);
  EXPECT_TRUE(Within2s([&] { return !s.isPlaying(); }));

  auto& music = app.scene().CreateObject("m").AddComponent<MusicSource>();
  music.Play(Tone(0.05));
  music.SetVolume(0.2f);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(Audio::ChannelVolume(Audio::kMusicChannel), 0.2f);
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(Silent, ADeviceThatWillNotOpenIsReportedOnceAndTheGameCarriesOn) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may invalidate the pointer from getenv. `before` still decides
  // the restore, which keeps a variable set to nothing apart from one not set.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  Audio::Init(false);
  std::string err = testing::internal::GetCapturedStderr();
  // Restored before any check can fail. Other tests set the driver without overwriting, so a bad
  // name left here would make their devices fail to open.
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");

  EXPECT_FALSE(Audio::open());
  // Each report ends in a newline, so one newline means one line; repeated messages would raise
  // the count.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("without sound"), std::string::npos) << err;

  auto& s = app.scene().CreateObject("s").AddComponent<AudioSource>();
  s.clip = Tone(1);
  s.loop = true;
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(Silent, WithoutInitSourcesStaySilentAndSafe) {
  auto& s = app.scene().CreateObject("s").AddComponent<AudioSource>();
  s.clip = Tone(1);
  // What isPlaying() says between Play and Stop is left open here: the calls only have to return,
  // and the source has to be stopped at the end.
  s.Play();
  s.SetVolume(0.3f);
  app.Step();
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
