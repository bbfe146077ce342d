#pragma once
// Two short scores a program could hand the engine's clips, under ids of its own that are not
// their positions. Every engine test that plays music gives this same list.
#include <vector>

#include "engine/audio/Clips.h"
#include "engine/audio/Score.h"

namespace test_music {

inline eng::Score Walk() {
  eng::Score s;
  s.name = "music:test-walk";
  s.bpm = 180;
  s.bars = 2;
  s.noiseSeed = 3;
  eng::ScoreWriter w(s);
  int lead = w.Voice({.wave = eng::Wave::Triangle, .env = {0.01f, 0.2f, 0.6f, 0.1f}, .gain = 0.5f});
  w.Chords("1 5");
  w.Line(lead, "1 3 5 3 | 5 - 2 -", 60, 0.5);
  w.Drums(eng::Drum::Kick, "x.......", 0.25, 0.6f);
  return s;
}

inline eng::Score Run() {
  eng::Score s;
  s.name = "music:test-run";
  s.bpm = 240;
  s.bars = 2;
  s.tonic = 57;
  s.scale = eng::Scale::kMinor;
  s.noiseSeed = 5;
  eng::ScoreWriter w(s);
  int lead = w.Voice({.wave = eng::Wave::Square, .env = {0.005f, 0.1f, 0.5f, 0.05f}, .gain = 0.4f, .cutoffHz = 2000});
  w.Chords("1 4");
  w.Line(lead, "5 4 3 2 | 1 - 5, -", 57, 0.5);
  w.Drums(eng::Drum::Hat, "x.x.x.x.", 0.25, 0.3f);
  return s;
}

constexpr int kWalk = 7, kRun = 3;
inline const std::vector<eng::MusicScore> kMusic = {{kWalk, &Walk}, {kRun, &Run}};

inline void Give() { eng::Clips::SetMusic(kMusic); }

}  // namespace test_music
