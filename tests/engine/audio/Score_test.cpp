#include "engine/audio/Score.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using eng::Score;
using eng::ScoreWriter;

// (onset beat, length in beats, MIDI note) of every note, in writing order.
std::vector<std::tuple<double, double, int>> Notes(const Score& s) {
  std::vector<std::tuple<double, double, int>> out;
  for (auto& n : s.notes) out.emplace_back(n.beat, n.beats, n.midi);
  return out;
}

Score Blank(std::array<int, 7> scale = eng::Scale::kMajor, int bars = 2) {
  Score s;
  s.bars = bars;
  s.scale = scale;
  return s;
}

TEST(Score, LineReadsDegreesAccidentalsOctavesHoldsAndRests) {
  Score s = Blank();
  ScoreWriter w(s);
  int v = w.Voice({});
  // C major from middle C, eighth-note steps; bar lines take no time, even glued to a note.
  w.Line(v, "1 3 - . #4 |b7, 5' -|- 2", 60, 0.5);
  using T = std::tuple<double, double, int>;
  EXPECT_EQ(Notes(s), (std::vector<T>{{0, 0.5, 60}, {0.5, 1.0, 64}, {2.0, 0.5, 66}, {2.5, 0.5, 58},
                                      {3.0, 1.5, 79}, {4.5, 0.5, 62}}));
}

TEST(Score, DegreesFollowTheScale) {
  Score s = Blank(eng::Scale::kHarmonicMinor);
  ScoreWriter w(s);
  int v = w.Voice({});
  w.Line(v, "1 2 3 4 5 6 7 1'", 57, 0.5);  // A harmonic minor: the raised seventh is G sharp
  std::vector<int> midi;
  for (auto& n : s.notes) midi.push_back(n.midi);
  EXPECT_EQ(midi, (std::vector<int>{57, 59, 60, 62, 64, 65, 68, 69}));
}

TEST(Score, PatternsFollowEachBarsChordAndApproachTheNextRoot) {
  Score s = Blank(eng::Scale::kMajor, 2);
  ScoreWriter w(s);
  int v = w.Voice({});
  w.Chords("1 4");
  w.Pattern(v, "R 3 5 A", 48, 1);
  // C: C E G, then a half step under F; F: F A C, then a half step under C (the loop's start).
  std::vector<int> midi;
  for (auto& n : s.notes) midi.push_back(n.midi);
  EXPECT_EQ(midi, (std::vector<int>{48, 52, 55, 52, 53, 57, 60, 47}));
}

TEST(Score, ChordQualityCanBeForcedAndWholeChordsHeld) {
  Score s = Blank(eng::Scale::kMinor, 1);
  ScoreWriter w(s);
  int v = w.Voice({});
  w.Chords("5M");  // in A minor, the dominant with its raised third: E G# B
  EXPECT_EQ(w.ChordAt(0)[0], 7);
  EXPECT_EQ(w.ChordAt(0)[1], 11);
  EXPECT_EQ(w.ChordAt(0)[2], 14);
  w.Pattern(v, "c - 8' .", 57, 1);
  using T = std::tuple<double, double, int>;
  EXPECT_EQ(Notes(s), (std::vector<T>{{0, 2, 64}, {0, 2, 68}, {0, 2, 71}, {2, 1, 88}}));
}

TEST(Score, DrumsRepeatEveryBarWithSoftHitsAtHalfGain) {
  Score s = Blank(eng::Scale::kMajor, 3);
  ScoreWriter w(s);
  w.Drums(eng::Drum::Kick, "x.o.", 1, 0.8f, 0, 1, 3);
  ASSERT_EQ(s.hits.size(), 4u);
  EXPECT_EQ(s.hits[0].beat, 4);
  EXPECT_FLOAT_EQ(s.hits[0].gain, 0.8f);
  EXPECT_EQ(s.hits[1].beat, 6);
  EXPECT_FLOAT_EQ(s.hits[1].gain, 0.4f);
  EXPECT_EQ(s.hits[3].beat, 10);
}

TEST(Score, RendersExactlyItsBarsAndRepeatedNotesAlike) {
  // The renderer draws a repeated note once and mixes copies: the copies must land where the
  // notes are, as loud as the notes ask.
  Score s = Blank(eng::Scale::kMajor, 2);
  s.bpm = 120;
  ScoreWriter w(s);
  int v = w.Voice({.wave = eng::Wave::Sine, .env = {0.005f, 0.1f, 0.8f, 0.05f}});
  w.Line(v, "1 . . . . . . . | 1 . . . . . . .", 60, 0.5, 1.0f);
  s.notes[1].gain = 0.5f;
  eng::AudioClip c = eng::RenderScore(s, 0, 0.8f);
  ASSERT_EQ(c->samples.size(), 2u * 4 * 44100);  // two bars of 4 beats at 120: 4 s
  auto peak = [&](double from, double to) {
    int p = 0;
    for (size_t i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i)
      p = std::max(p, std::abs(static_cast<int>(c->samples[2 * i])));
    return p;
  };
  EXPECT_NEAR(peak(0, 0.5), 0.8 * 32767, 40);
  EXPECT_NEAR(peak(2, 2.5), 0.4 * 32767, 40);
  EXPECT_LT(peak(0.5, 2), 20);
}

}  // namespace
