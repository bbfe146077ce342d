// The game's five loops as the engine renders them: long, loud alike, seamless, in key, each
// its own, and handed to the engine under enum_Music's ids.
#include "game/flow/MusicScores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Clips.h"
#include "engine/audio/Score.h"
#include "engine/audio/Synth.h"
#include "support/ClipMeasure.h"

namespace {

using eng::AudioClip;

constexpr int kRate = eng::AudioClipData::kRate;

using clip_measure::ExpectNotClipped;
using clip_measure::Frames;
using clip_measure::Peak;
using clip_measure::Rms;

TEST(MusicScores, TheEngineHoldsEachUnderTheGamesOwnId) {
  ASSERT_FALSE(eng::Audio::open());  // no device: each clip is its score's length alone
  ASSERT_TRUE(RegisterMusic());
  EXPECT_TRUE(RegisterMusic()) << "again changes nothing";
  for (int i = 0; i < kMusicCount; ++i) {
    const eng::Score score = ComposeMusic(static_cast<enum_Music>(i));
    const AudioClip clip = eng::Clips::Music(i);
    ASSERT_TRUE(clip) << score.name;
    EXPECT_EQ(clip->name, score.name);
    EXPECT_EQ(clip->frames, score.frames()) << score.name;
  }
  EXPECT_EQ(eng::Clips::Music(ToInt(enum_Music::map))->name, "music:map");
  EXPECT_EQ(eng::Clips::Music(ToInt(enum_Music::die))->name, "music:death");
}

struct Analysis {
  eng::Score score;
  AudioClip clip;
  std::array<double, 12> chroma{};  // energy by pitch class, summed over four octaves
};

// Energy of the audio at each pitch class from C3 to B6: Goertzel filters over windows of a
// mono, 4:1 decimated copy. Windows keep notes at different times from cancelling each other.
std::array<double, 12> Chroma(const AudioClip& c) {
  const int factor = 4;
  const double rate = static_cast<double>(kRate) / factor;
  std::vector<float> mono;
  mono.reserve(Frames(c) / factor);
  for (size_t i = 0; i + factor <= Frames(c); i += factor) {
    float s = 0;
    for (int k = 0; k < factor; ++k) s += c->samples[2 * (i + k)] + c->samples[2 * (i + k) + 1];
    mono.push_back(s);
  }
  std::array<double, 12> chroma{};
  const size_t window = 4096;
  for (int midi = 48; midi < 96; ++midi) {
    const double coeff = 2 * std::cos(2 * 3.14159265358979 * eng::MidiHz(static_cast<float>(midi)) / rate);
    double energy = 0;
    for (size_t start = 0; start + window <= mono.size(); start += window) {
      double s1 = 0, s2 = 0;
      for (size_t i = start; i < start + window; ++i) {
        double s0 = mono[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
      }
      energy += s1 * s1 + s2 * s2 - coeff * s1 * s2;
    }
    chroma[static_cast<size_t>(midi % 12)] += energy;
  }
  return chroma;
}

const std::vector<Analysis>& Tracks() {
  static const std::vector<Analysis> tracks = [] {
    std::vector<Analysis> out;
    for (int i = 0; i < kMusicCount; ++i) {
      eng::Score score = ComposeMusic(static_cast<enum_Music>(i));
      Analysis a{score, eng::RenderScore(score), {}};
      a.chroma = Chroma(a.clip);
      out.push_back(std::move(a));
    }
    return out;
  }();
  return tracks;
}

bool InScale(const eng::Score& s, int pitchClass) {
  for (int step : s.scale)
    if ((s.tonic + step) % 12 == pitchClass) return true;
  return false;
}

TEST(Music, EveryTrackIsAtLeastTwentySecondsOfWholeBarsAudibleAndUnclipped) {
  for (const Analysis& a : Tracks()) {
    SCOPED_TRACE(a.score.name);
    EXPECT_GE(a.clip->seconds(), 20.0);
    EXPECT_EQ(Frames(a.clip), a.score.frames());
    EXPECT_NEAR(Rms(a.clip), 0.16, 0.02);  // alike in loudness, so one can fade into another
    ExpectNotClipped(a.clip);
  }
}

// The score played twice over, as one loop of double length.
eng::Score Twice(const eng::Score& s) {
  eng::Score t = s;
  t.bars *= 2;
  for (auto n : s.notes) n.beat += s.beats(), t.notes.push_back(n);
  for (auto h : s.hits) h.beat += s.beats(), t.hits.push_back(h);
  return t;
}

TEST(Music, TheLoopJoinsWithoutAStep) {
  for (const Analysis& a : Tracks()) {
    SCOPED_TRACE(a.score.name);
    const auto& s = a.clip->samples;
    const size_t n = s.size();
    for (size_t ch = 0; ch < 2; ++ch) EXPECT_LT(std::abs(s[ch] - s[n - 2 + ch]), 3277) << "channel " << ch;
    // Across the loop point the clip must be the music carrying on: the rings, releases and
    // echoes of the end sound on into the start, as they do in the middle of the track played
    // twice over. (The same signal twice has the same level, so it scales alike.)
    AudioClip twice = eng::RenderScore(Twice(a.score));
    ASSERT_EQ(twice->samples.size(), 2 * n);
    int worst = 0;
    for (size_t i = 0; i < 2 * kRate; ++i) {  // a second either side of the join
      worst = std::max(worst, std::abs(twice->samples[n - 2 * kRate + i] - s[n - 2 * kRate + i]));
      worst = std::max(worst, std::abs(twice->samples[n + i] - s[i]));
    }
    EXPECT_LE(worst, 2);  // rounding: the doubled loop adds the same notes in another order
  }
}

TEST(Music, TheSixteenBitTrackIsTheFloatDrawingRoundedToTheNearestStep) {
  // Below the limiter's knee a track is the drawing times one gain, rounded; above it the
  // limiter only ever brings a peak down, never past the cap, never across zero.
  const double knee = 0.7 * 0.89 * 32767, cap = 0.89 * 32767;
  for (enum_Music m : {enum_Music::battle, enum_Music::die}) {  // the busiest and the sparest
    const eng::Score score = ComposeMusic(m);
    SCOPED_TRACE(score.name);
    const eng::SynthBuffer drawn = eng::DrawScore(score);
    const AudioClip clip = eng::RenderScore(score);
    const std::vector<float>& x = drawn.data();
    const std::vector<int16_t>& q = clip->samples;
    ASSERT_EQ(q.size(), x.size());
    double xq = 0, xx = 0;
    for (size_t i = 0; i < q.size(); ++i)
      if (std::abs(q[i]) < knee) xq += static_cast<double>(x[i]) * q[i], xx += static_cast<double>(x[i]) * x[i];
    const double gain = xq / xx;
    double worst = 0;
    size_t limited = 0;
    for (size_t i = 0; i < q.size(); ++i) {
      const double exact = gain * x[i];
      if (std::abs(q[i]) < knee) {
        worst = std::max(worst, std::abs(q[i] - exact));
      } else {
        ++limited;
        EXPECT_LE(std::abs(q[i]), cap + 1) << "sample " << i;
        EXPECT_LE(std::abs(q[i]), std::abs(exact) + 1) << "sample " << i;
        EXPECT_GT(q[i] * exact, 0) << "sample " << i;
      }
    }
    EXPECT_LE(worst, 0.6);  // half a step of rounding, and the float arithmetic's own error
    EXPECT_LT(limited, q.size() / 100);
  }
}

TEST(Music, TheAudioIsInTheTracksKey) {
  // The three strongest pitch classes heard all belong to the track's scale, and the tonic is
  // among the four strongest: the rendering plays the notes that were written.
  for (const Analysis& a : Tracks()) {
    SCOPED_TRACE(a.score.name);
    std::array<int, 12> order;
    for (int i = 0; i < 12; ++i) order[static_cast<size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&](int x, int y) { return a.chroma[static_cast<size_t>(x)] > a.chroma[static_cast<size_t>(y)]; });
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(InScale(a.score, order[static_cast<size_t>(i)])) << "pitch class " << order[static_cast<size_t>(i)];
    EXPECT_NE(std::find(order.begin(), order.begin() + 4, a.score.tonic % 12), order.begin() + 4);
  }
}

TEST(Music, TracksSoundDistinctFromEachOther) {
  const auto& tracks = Tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    for (size_t j = i + 1; j < tracks.size(); ++j) {
      const auto& x = tracks[i].chroma;
      const auto& y = tracks[j].chroma;
      double dot = 0, nx = 0, ny = 0;
      for (size_t k = 0; k < 12; ++k) {
        dot += x[k] * y[k];
        nx += x[k] * x[k];
        ny += y[k] * y[k];
      }
      double cosine = dot / std::sqrt(nx * ny);
      EXPECT_LT(cosine, 0.9) << tracks[i].score.name << " and " << tracks[j].score.name;
      EXPECT_NE(tracks[i].score.bpm, tracks[j].score.bpm);
    }
  }
}

TEST(Music, EachTrackKeepsItsMood) {
  // Battle drives fastest and death drags slowest, in a minor key; the map, recruiting and
  // event music stay in between. Every track has a tune, a bass under it and percussion.
  const auto& tracks = Tracks();
  auto bpm = [&](enum_Music m) { return tracks[static_cast<size_t>(ToInt(m))].score.bpm; };
  for (const Analysis& a : tracks) {
    SCOPED_TRACE(a.score.name);
    EXPECT_LE(a.score.bpm, bpm(enum_Music::battle));
    EXPECT_GE(a.score.bpm, bpm(enum_Music::die));
    int low = 127, high = 0;
    for (auto& n : a.score.notes) low = std::min(low, n.midi), high = std::max(high, n.midi);
    EXPECT_LT(low, 52);
    EXPECT_GT(high, 72);
    EXPECT_FALSE(a.score.hits.empty());
  }
  EXPECT_GE(bpm(enum_Music::battle), 140);
  EXPECT_LE(bpm(enum_Music::die), 70);
  EXPECT_TRUE(tracks[static_cast<size_t>(ToInt(enum_Music::die))].score.minor());
  EXPECT_FALSE(tracks[static_cast<size_t>(ToInt(enum_Music::newMenber))].score.minor());
}

}  // namespace
