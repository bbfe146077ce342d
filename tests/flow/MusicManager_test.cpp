/*
 * Plays a game scene frame by frame and reads track and volume off the source that the manager
 * drives. A change of track is a sequence: the volume falls to 0, the track is swapped, the volume
 * climbs back, so the checks sit on both sides of the swap. A step is a sixtieth of a second.
 */
#include "game/flow/MusicManager.h"

#include <gtest/gtest.h>

#include "engine/audio/MusicSource.h"
#include "engine/input/Input.h"
#include "support/GameScene.h"

namespace {

struct Music {
  GameScene g;
  MusicManager& music = g.music();
  eng::MusicSource& source = *music.musicSource;
  // Returns a reference to the slot, so a later check sees it when the manager empties it.
  const eng::AudioClip& Track(enum_Music m) { return music.list_music[ToInt(m)]; }
};

TEST(MusicManager, HoldsTheFiveTracksAndOpensOnTheMapTrack) {
  Music m;
  ASSERT_EQ(m.music.list_music.size(), 5u);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(m.music.Track(static_cast<enum_Music>(i)));
  EXPECT_NE(m.Track(enum_Music::map), m.Track(enum_Music::die));
  EXPECT_EQ(m.source.track(), m.Track(enum_Music::map));
  EXPECT_FLOAT_EQ(m.source.volume(), 0.2f);
}

TEST(MusicManager, NewTrackStartsAfterTheFadeOutAndFadesUp) {
  Music m;
  m.g.Step();
  m.music.PlayMusic(enum_Music::node);
  // 47 frames are 0.783 s, one short of the 48 that make 0.8 s, so the old track must still be
  // audible.
  m.g.Step(47);
  EXPECT_EQ(m.source.track(), m.Track(enum_Music::map));
  EXPECT_GT(m.source.volume(), 0);
  m.g.Step();  // 0.8 s: silent, and the new track is set
  EXPECT_EQ(m.source.track(), m.Track(enum_Music::node));
  EXPECT_FALSE(m.Track(enum_Music::map)) << "the track left is let go: only the one playing is held";
  EXPECT_FLOAT_EQ(m.source.volume(), 0);
  m.g.StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(m.source.volume(), 0.2f);
}

TEST(MusicManager, SameTrackFadesOutAndStaysSilent) {
  Music m;
  m.g.Step();
  m.music.PlayMusic(enum_Music::map);
  m.g.StepSeconds(3);
  EXPECT_EQ(m.source.track(), m.Track(enum_Music::map));
  EXPECT_FLOAT_EQ(m.source.volume(), 0);
  // The volume has stayed at 0 since the fade-out; setting a level brings the sound back within
  // 1.5 s.
  m.music.Setvolume(0.5f);
  m.g.StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(m.source.volume(), 0.5f);
}

TEST(MusicManager, ReleasingQPlaysTheDeathTrack) {
  Music m;
  m.g.Step();
  m.g.app().InjectNextFrame(eng::InputEvent::KeyPress(SDLK_q));
  m.g.StepSeconds(1);
  EXPECT_EQ(m.source.track(), m.Track(enum_Music::map));  // a press alone does nothing
  m.g.app().InjectNextFrame(eng::InputEvent::KeyRelease(SDLK_q));
  m.g.StepSeconds(1);
  EXPECT_EQ(m.source.track(), m.Track(enum_Music::die));
}

}  // namespace
