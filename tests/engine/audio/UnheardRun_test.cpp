// Runs nobody hears open no sound device and make no sound, yet play their sounds through the
// same sources, volumes and fades as a run with one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/app/Platform.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/audio/MusicSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/audio/TestMusic.h"

namespace {

TEST(UnheardRun, OpensNoDeviceAndMakesNothingButPlaysTheSame) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // a device that always opens, were one asked for
  struct Case {
    const char* name;
    bool headless, mute;
  };
  for (Case c : {Case{"headless", true, false}, Case{"headless muted", true, true}, Case{"muted window", false, true}}) {
    SCOPED_TRACE(c.name);
    eng::AppOptions options;
    options.headless = c.headless;
    options.mute = c.mute;
    eng::App app(options);
    std::string error;
    auto platform = eng::Platform::Start(app, error);
    if (!platform && !c.headless) {
      std::printf("no window here (%s): the muted window case is not run\n", error.c_str());
      continue;
    }
    ASSERT_TRUE(platform) << error;
    const uint64_t made = eng::SynthBuffer::made();
    EXPECT_FALSE(eng::Clips::Preload());

    // What a scene does: its music fading in, and a die's roll.
    auto& object = app.scene().CreateObject("sounds");
    auto& music = object.AddComponent<eng::MusicSource>();
    music.SetVolume(0);
    test_music::Give();
    music.Play(eng::Clips::Music(test_music::kWalk));
    auto& roll = object.AddComponent<eng::AudioSource>();
    roll.clip = eng::Clips::Roll();
    roll.Play();
    music.SetVolume(0.2f);
    app.Step();

    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(roll.isPlaying());
    EXPECT_FLOAT_EQ(eng::Audio::ChannelVolume(eng::Audio::kMusicChannel), 0.2f);
    EXPECT_FALSE(eng::Audio::open());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(eng::SynthBuffer::made(), made);
  }
}

}  // namespace
