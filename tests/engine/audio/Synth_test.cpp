#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

using eng::Instrument;
using eng::SynthBuffer;
using eng::Wave;

constexpr int kRate = SynthBuffer::kRate;

// Rising zero crossings per second of one channel of an interleaved buffer.
double RisingCrossingsPerSecond(const std::vector<float>& stereo, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (stereo[2 * (i - 1)] < 0 && stereo[2 * i] >= 0) ++n;
  return n * static_cast<double>(kRate) / static_cast<double>(to - from);
}

double Energy(const std::vector<float>& v, size_t from, size_t to) {
  double e = 0;
  for (size_t i = from; i < to; ++i) e += static_cast<double>(v[i]) * v[i];
  return e;
}

TEST(Synth, EveryWaveSoundsAtItsPitch) {
  for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
    for (float midi : {57.0f, 69.0f, 81.0f}) {
      SynthBuffer b(kRate * 2, false);
      Instrument in{.wave = w, .env = {0.001f, 0.1f, 1.0f, 0.01f}};
      if (w == Wave::Saw) in.cutoffHz = 3000;  // a saw's edge crosses zero twice on the way down unfiltered
      b.Note(in, 0.0, 1.5, eng::MidiHz(midi), 1);
      double hz = RisingCrossingsPerSecond(b.data(), kRate / 4, kRate);
      EXPECT_NEAR(hz, eng::MidiHz(midi), 4.5) << "wave " << static_cast<int>(w) << " midi " << midi;
    }
  }
}

TEST(Synth, NoteRisesHoldsAndReleasesToSilence) {
  Instrument in{.wave = Wave::Sine, .env = {0.01f, 0.05f, 0.5f, 0.1f}};
  std::vector<float> note = SynthBuffer::RenderNote(in, 0.3, 440);
  ASSERT_EQ(note.size(), static_cast<size_t>(std::lround(0.3 * kRate) + std::lround(0.1 * kRate)));
  EXPECT_EQ(note.front(), 0.0f);
  EXPECT_LT(std::fabs(note.back()), 1e-4f);
  auto peakIn = [&](double a, double b) {
    float p = 0;
    for (size_t i = static_cast<size_t>(a * kRate); i < static_cast<size_t>(b * kRate); ++i) p = std::max(p, std::fabs(note[i]));
    return p;
  };
  EXPECT_GT(peakIn(0.005, 0.03), 0.8f);            // the attack reaches near full
  EXPECT_NEAR(peakIn(0.25, 0.3), 0.5f, 0.05f);     // then settles at the sustain level
  EXPECT_LT(peakIn(0.38, 0.4), 0.05f);             // and the release dies away
}

TEST(Synth, LoopBufferCarriesATailOverTheEndToTheStart) {
  // The same note near the end of a loop and of a one-shot: the loop keeps all of it, wrapping
  // the part past the end to the start; the one-shot loses that part.
  Instrument in{.wave = Wave::Triangle, .env = {0.005f, 0.1f, 0.8f, 0.05f}};
  const size_t frames = kRate;
  SynthBuffer loop(frames, true), once(frames, false), roomy(frames * 2, false);
  for (SynthBuffer* b : {&loop, &once, &roomy}) b->Note(in, 0.9, 0.3, 300, 1);
  const size_t spill = 2 * static_cast<size_t>(0.1 * kRate);
  EXPECT_GT(Energy(loop.data(), 0, spill), 1.0);
  EXPECT_EQ(Energy(once.data(), 0, spill), 0.0);
  const double whole = Energy(roomy.data(), 0, roomy.data().size());
  EXPECT_NEAR(Energy(loop.data(), 0, loop.data().size()), whole, whole * 1e-6);
  EXPECT_LT(Energy(once.data(), 0, once.data().size()), whole * 0.7);
}

TEST(Synth, EchoOnALoopWrapsToo) {
  Instrument in{.wave = Wave::Sine, .env = {0.002f, 0.05f, 0.5f, 0.02f}, .echo = 1};
  SynthBuffer b(kRate, true);
  b.Note(in, 0.8, 0.05, 600, 1);
  b.ApplyEcho(0.3, 0.5f, 1);  // one tap, 0.3 s later: at 1.1 s, which is 0.1 s into the loop
  EXPECT_GT(Energy(b.data(), 2 * static_cast<size_t>(0.09 * kRate), 2 * static_cast<size_t>(0.2 * kRate)), 1.0);
}

TEST(Synth, ToClipReachesTheLoudnessWithoutPassingTheCap) {
  // A quiet tone with one spike four times its height: scaled by its peak it would be too
  // quiet, so the spike is rounded off instead.
  SynthBuffer b(kRate, true);
  b.Note({.wave = Wave::Sine, .env = {0.01f, 0.1f, 1.0f, 0.01f}}, 0, 0.98, 220, 0.1f);
  b.Add(kRate / 2, 0.3f, -0.3f);
  eng::AudioClip c = b.ToClip("t", 0.16f, 0.89f);
  double sum = 0;
  int peak = 0;
  for (int16_t s : c->samples) {
    sum += static_cast<double>(s) * s;
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  double rms = std::sqrt(sum / static_cast<double>(c->samples.size())) / 32767.0;
  EXPECT_LE(peak, static_cast<int>(0.89 * 32767) + 1);
  EXPECT_NEAR(rms, 0.16, 0.01);
}

TEST(Synth, SilenceStaysSilent) {
  SynthBuffer b(1000, false);
  eng::AudioClip c = b.ToClip("quiet", 0.16f, 0.89f);
  ASSERT_EQ(c->samples.size(), 2000u);
  for (int16_t s : c->samples) ASSERT_EQ(s, 0);
}

}  // namespace
