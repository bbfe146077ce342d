#include "engine/audio/SoundEffects.h"

#include <cmath>

#include "engine/audio/Synth.h"

namespace eng {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kRate = SynthBuffer::kRate;

size_t FramesOf(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// One knock of a die on the table: a click of hiss and a few quickly damped ringing partials,
// pitched at random within a plastic-on-wood range so no two knocks are the same.
void Knock(SynthBuffer& b, double at, float amp, float pan, Noise& rng) {
  const double hi = 1900 + 2300 * rng.Unit(), lo = 650 + 500 * rng.Unit(), top = hi * (1.41 + 0.1 * rng.Unit());
  const double dHi = 0.005 + 0.006 * rng.Unit(), dLo = 0.01 + 0.008 * rng.Unit();
  const float gl = amp * std::sqrt(0.5f * (1 - pan)), gr = amp * std::sqrt(0.5f * (1 + pan));
  const long first = std::lround(at * kRate), length = std::lround(0.045 * kRate);
  float prev = 0;
  for (long i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kRate;
    float n = b.noise().Next();
    float hiss = (n - prev) * static_cast<float>(std::exp(-t / 0.0012));
    prev = n;
    double ring = 0.5 * std::sin(kTwoPi * hi * t) * std::exp(-t / dHi) + 0.4 * std::sin(kTwoPi * lo * t) * std::exp(-t / dLo) +
                  0.2 * std::sin(kTwoPi * top * t) * std::exp(-t / (dHi * 0.6));
    float v = 0.5f * hiss + static_cast<float>(ring);
    b.Add(first + i, v * gl, v * gr);
  }
}

// One die: tumbling knocks at uneven gaps while it has energy, then a few quicker and fainter
// ones as it rocks to rest.
void Tumble(SynthBuffer& b, double start, float pan, Noise& rng) {
  double t = start;
  float amp = 1;
  while (t < 0.45) {
    Knock(b, t, amp, pan + 0.2f * (rng.Unit() - 0.5f), rng);
    t += 0.028 + 0.055 * rng.Unit();
    amp *= 0.84f + 0.12f * rng.Unit();
  }
  double gap = 0.06;
  for (int i = 0; i < 5 && t < 0.72; ++i) {
    Knock(b, t, amp, pan, rng);
    t += gap;
    gap *= 0.65;
    amp *= 0.7f;
  }
}

}  // namespace

AudioClip SoundEffects::Roll() {
  SynthBuffer b(FramesOf(kRollSeconds), false, 0xD1CEu);
  Noise rng(0x5EEDD1CEu);
  Tumble(b, 0.005, -0.35f, rng);
  Tumble(b, 0.03, 0.35f, rng);
  // The faint rumble of the dice sliding, under the knocks.
  float low = 0;
  const size_t n = b.frames();
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    low += 0.04f * (b.noise().Next() - low);
    float env = static_cast<float>(std::min(1.0, t / 0.01) * std::exp(-t / 0.25));
    b.Add(static_cast<long>(i), low * env * 0.6f, low * env * 0.6f);
  }
  b.FadeOut(0.02);
  return b.ToClip("sfx:roll", 0, 0.8f);
}

AudioClip SoundEffects::Select() {
  SynthBuffer b(FramesOf(kSelectSeconds), false, 0x5E1Eu);
  const size_t n = b.frames();
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 1300 + 700 * std::exp(-t / 0.005);  // a quick downward chirp reads as a click, not a beep
    phase += hz / kRate;
    double attack = std::min(1.0, t / 0.0005);  // half a millisecond: sharp, but not a step
    double tone = (std::sin(kTwoPi * phase) + 0.3 * std::sin(2 * kTwoPi * phase)) * std::exp(-t / 0.012);
    double tick = b.noise().Next() * std::exp(-t / 0.0008) * 0.3;
    float v = static_cast<float>(attack * (tone + tick));
    b.Add(static_cast<long>(i), v, v);
  }
  b.FadeOut(0.01);
  return b.ToClip("sfx:select", 0, 0.55f);
}

AudioClip SoundEffects::Hit() {
  SynthBuffer b(FramesOf(kHitSeconds), false, 0x417u);
  const size_t n = b.frames();
  double phase = 0;
  float low = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += (45 + 120 * std::exp(-t / 0.03)) / kRate;
    double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.09);
    low += 0.12f * (b.noise().Next() - low);
    double impact = low * 2.5 * std::exp(-t / 0.02);
    double attack = std::min(1.0, t / 0.001);
    float v = static_cast<float>(std::tanh(1.8 * attack * (body + impact)));  // saturation gives the crunch
    b.Add(static_cast<long>(i), v, v);
  }
  b.FadeOut(0.03);
  return b.ToClip("sfx:hit", 0, 0.9f);
}

AudioClip SoundEffects::Bar() {
  SynthBuffer b(FramesOf(kBarSeconds), false, 0xBA2u);
  // A struck bell: partials a little off the harmonic series, the higher ones dying first.
  auto bell = [&](double at, double hz, float amp, float pan) {
    const float gl = amp * std::sqrt(0.5f * (1 - pan)), gr = amp * std::sqrt(0.5f * (1 + pan));
    const long first = std::lround(at * kRate);
    const size_t n = b.frames();
    for (long i = 0; first + i < static_cast<long>(n); ++i) {
      const double t = static_cast<double>(i) / kRate;
      double v = std::sin(kTwoPi * hz * t) * std::exp(-t / 0.22) + 0.4 * std::sin(kTwoPi * 2.0 * hz * t) * std::exp(-t / 0.1) +
                 0.2 * std::sin(kTwoPi * 3.01 * hz * t) * std::exp(-t / 0.05) +
                 0.1 * std::sin(kTwoPi * 4.17 * hz * t) * std::exp(-t / 0.025);
      v *= std::min(1.0, t / 0.001);
      b.Add(first + i, static_cast<float>(v) * gl, static_cast<float>(v) * gr);
    }
  };
  bell(0.0, 1318.51, 0.8f, -0.2f);  // E6
  bell(0.07, 1975.53, 1.0f, 0.2f);  // B6
  b.FadeOut(0.05);
  return b.ToClip("sfx:bar", 0, 0.7f);
}

}  // namespace eng
