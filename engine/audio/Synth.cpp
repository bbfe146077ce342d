#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cmath>

namespace eng {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kRate = static_cast<float>(SynthBuffer::kRate);

// A sine table with linear interpolation: minutes of music are drawn at start-up, and this is
// several times cheaper than std::sin with an error far below 16-bit resolution.
constexpr int kTable = 4096;
const std::array<float, kTable + 1>& SineTable() {
  static const std::array<float, kTable + 1> table = [] {
    std::array<float, kTable + 1> t{};
    for (int i = 0; i <= kTable; ++i) t[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kTable));
    return t;
  }();
  return table;
}

// Sine of a phase given in turns, [0, 1).
inline float SinTurns(const std::array<float, kTable + 1>& t, float phase) {
  float x = phase * kTable;
  int i = static_cast<int>(x);
  float f = x - static_cast<float>(i);
  return t[i] + (t[i + 1] - t[i]) * f;
}

inline float Wrap(float phase) { return phase - std::floor(phase); }

// Band-limited step correction (polyBLEP): rounds off the corners of square and saw waves that
// would otherwise fold back as harsh, out-of-tune whistles.
inline float Blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// The oscillator, shaped by the envelope already in `out`, then low-passed. One instantiation
// per wave and option keeps the loop free of per-sample decisions.
template <Wave W, bool kDetune, bool kVibrato, bool kLowpass>
void Oscillate(const Instrument& in, float hz, float* out, long count) {
  const auto& table = SineTable();
  const float dt = hz / kRate;
  const float dt2 = kDetune ? dt * std::exp2(in.detuneCents / 1200.0f) : 0;
  const float lowpass = kLowpass ? 1 - std::exp(-kTwoPi * in.cutoffHz / kRate) : 1, keep = 1 - lowpass;
  const float vibratoDepth = in.vibratoCents * 0.000577623f;  // ln 2 / 1200: cents to a rate factor
  const long vibratoStart = std::lround(in.vibratoDelay * kRate);
  const float vibratoRamp = 1.0f / (0.3f * kRate);
  const float vibratoStep = in.vibratoHz / kRate;
  const float duty = in.duty, offset = 1 - in.duty, bias = 2 * in.duty - 1;

  auto wave = [&](float p, float d) -> float {
    if constexpr (W == Wave::Sine) {
      return SinTurns(table, p);
    } else if constexpr (W == Wave::Triangle) {
      return 4 * std::fabs(p - 0.5f) - 1;
    } else if constexpr (W == Wave::Square) {
      float q = p + offset;
      if (q >= 1) q -= 1;
      return (p < duty ? 1.0f : -1.0f) + Blep(p, d) - Blep(q, d) - bias;  // bias: a narrow pulse is lopsided
    } else {
      return 2 * p - 1 - Blep(p, d);
    }
  };

  float p1 = 0, p2 = 0.25f, lfo = 0;  // the second oscillator starts a quarter turn on: no doubled onset
  [[maybe_unused]] float y = 0;       // the low-pass's state
  for (long i = 0; i < count; ++i) {
    float d1 = dt, d2 = dt2;
    if constexpr (kVibrato) {
      if (i > vibratoStart) {
        float depth = std::min(1.0f, static_cast<float>(i - vibratoStart) * vibratoRamp);
        float rate = 1 + vibratoDepth * depth * SinTurns(table, lfo);
        d1 *= rate;
        d2 *= rate;
        lfo += vibratoStep;
        if (lfo >= 1) lfo -= 1;
      }
    }
    float v = wave(p1, d1);
    p1 += d1;
    if (p1 >= 1) p1 -= 1;
    if constexpr (kDetune) {
      v = 0.5f * (v + wave(p2, d2));
      p2 += d2;
      if (p2 >= 1) p2 -= 1;
    }
    if constexpr (kLowpass) {
      y = keep * y + lowpass * v;  // written so the chain through y is one multiply and one add
      v = y;
    }
    out[i] *= v;
  }
}

template <Wave W, bool kDetune, bool kVibrato>
void OscillateFiltered(const Instrument& in, float hz, float* out, long count) {
  if (in.cutoffHz > 0) Oscillate<W, kDetune, kVibrato, true>(in, hz, out, count);
  else Oscillate<W, kDetune, kVibrato, false>(in, hz, out, count);
}

template <Wave W>
void OscillateWave(const Instrument& in, float hz, float* out, long count) {
  const bool detune = in.detuneCents != 0, vibrato = in.vibratoHz > 0 && in.vibratoCents > 0;
  if (detune && vibrato) OscillateFiltered<W, true, true>(in, hz, out, count);
  else if (detune) OscillateFiltered<W, true, false>(in, hz, out, count);
  else if (vibrato) OscillateFiltered<W, false, true>(in, hz, out, count);
  else OscillateFiltered<W, false, false>(in, hz, out, count);
}

inline long Frames(double seconds) { return static_cast<long>(std::lround(seconds * kRate)); }

std::atomic<uint64_t> gBuffersMade{0};

}  // namespace

float MidiHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

SynthBuffer::SynthBuffer(size_t frames, bool loops, uint32_t noiseSeed)
    : frames_(frames), loops_(loops), noise_(noiseSeed), data_(frames * 2, 0.0f), echo_(frames, 0.0f) {
  assert(frames > 0);
  gBuffersMade.fetch_add(1, std::memory_order_relaxed);
}

uint64_t SynthBuffer::made() { return gBuffersMade.load(std::memory_order_relaxed); }

void SynthBuffer::Add(long frame, float left, float right, float echo) {
  const long n = static_cast<long>(frames_);
  if (loops_) {
    frame %= n;
    if (frame < 0) frame += n;
  } else if (frame < 0 || frame >= n) {
    return;
  }
  size_t i = static_cast<size_t>(frame);
  data_[2 * i] += left;
  data_[2 * i + 1] += right;
  echo_[i] += echo;
}

std::vector<float> SynthBuffer::RenderNote(const Instrument& in, double length, float hz) {
  const long held = std::max(1L, Frames(length));
  const long release = std::max(1L, Frames(in.env.release));
  const long attack = std::max(1L, Frames(in.env.attack));
  std::vector<float> out(static_cast<size_t>(held + release));

  // The envelope first; the oscillator multiplies into it.
  const float sustain = in.env.sustain;
  const float decayStep = std::exp(-1.0f / (std::max(in.env.decay, 1e-4f) * kRate));
  const float fadeStep = std::exp(-in.fade / kRate);
  float decayLevel = 1, fadeLevel = 1, level = 0;
  for (long i = 0; i < held; ++i) {
    float shape = sustain + (1 - sustain) * decayLevel;
    if (i < attack) {
      level = shape * static_cast<float>(i) / static_cast<float>(attack);
    } else {
      level = shape;
      decayLevel *= decayStep;
    }
    level *= fadeLevel;
    fadeLevel *= fadeStep;
    out[static_cast<size_t>(i)] = level;
  }
  const float from = level, step = 1.0f / static_cast<float>(release);
  for (long i = 0; i < release; ++i) {
    float r = 1 - static_cast<float>(i) * step;
    out[static_cast<size_t>(held + i)] = from * r * r;
  }

  float* data = out.data();
  const long count = held + release;
  switch (in.wave) {
    case Wave::Sine: OscillateWave<Wave::Sine>(in, hz, data, count); break;
    case Wave::Triangle: OscillateWave<Wave::Triangle>(in, hz, data, count); break;
    case Wave::Square: OscillateWave<Wave::Square>(in, hz, data, count); break;
    case Wave::Saw: OscillateWave<Wave::Saw>(in, hz, data, count); break;
  }
  return out;
}

std::vector<float> SynthBuffer::RenderDrum(Drum drum) {
  const auto& table = SineTable();
  double seconds = 0.1;
  switch (drum) {
    case Drum::Kick: seconds = 0.4; break;
    case Drum::Snare: seconds = 0.25; break;
    case Drum::Hat: seconds = 0.06; break;
    case Drum::OpenHat: seconds = 0.3; break;
    case Drum::Shaker: seconds = 0.1; break;
    case Drum::Block: seconds = 0.09; break;
    case Drum::Tom: seconds = 0.9; break;
  }
  const long length = Frames(seconds);
  const long taper = std::max(1L, length / 5);  // the last fifth falls to silence: no step at the end
  std::vector<float> out(static_cast<size_t>(length));

  float phase = 0, phase2 = 0, low = 0, prev = 0;
  for (long i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0;
    switch (drum) {
      case Drum::Kick: {
        float hz = 48 + 110 * std::exp(-t / 0.035f);
        phase = Wrap(phase + hz / kRate);
        v = SinTurns(table, phase) * std::exp(-t / 0.16f) + noise_.Next() * 0.25f * std::exp(-t / 0.003f);
        break;
      }
      case Drum::Snare: {
        float n = noise_.Next();
        low += 0.25f * (n - low);
        float hz = 185 + 40 * std::exp(-t / 0.01f);
        phase = Wrap(phase + hz / kRate);
        v = (n - low) * 0.9f * std::exp(-t / 0.07f) + SinTurns(table, phase) * 0.5f * std::exp(-t / 0.04f);
        break;
      }
      case Drum::Hat:
      case Drum::OpenHat: {
        float n = noise_.Next();
        float high = n - prev;  // a difference keeps only the hiss
        prev = n;
        v = high * 0.5f * std::exp(-t / (drum == Drum::Hat ? 0.012f : 0.08f));
        break;
      }
      case Drum::Shaker: {
        float n = noise_.Next();
        low += 0.35f * (n - low);
        float env = t < 0.015f ? t / 0.015f : std::exp(-(t - 0.015f) / 0.03f);
        v = (n - low) * 0.6f * env;
        break;
      }
      case Drum::Block: {
        phase = Wrap(phase + 1250 / kRate);
        phase2 = Wrap(phase2 + 2680 / kRate);
        v = SinTurns(table, phase) * std::exp(-t / 0.018f) + SinTurns(table, phase2) * 0.4f * std::exp(-t / 0.008f);
        break;
      }
      case Drum::Tom: {
        float hz = 70 + 25 * std::exp(-t / 0.08f);
        phase = Wrap(phase + hz / kRate);
        phase2 = Wrap(phase2 + 1.5f * hz / kRate);
        float n = noise_.Next();
        low += 0.08f * (n - low);
        v = (SinTurns(table, phase) + 0.3f * SinTurns(table, phase2) * std::exp(-t / 0.1f)) * std::exp(-t / 0.3f) +
            low * 0.8f * std::exp(-t / 0.02f);
        break;
      }
    }
    if (i > length - taper) v *= static_cast<float>(length - i) / static_cast<float>(taper);
    out[static_cast<size_t>(i)] = v;
  }
  return out;
}

void SynthBuffer::Mix(const std::vector<float>& mono, double start, float gain, float pan, float echo) {
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;  // equal power
  const float gl = std::cos(angle) * gain, gr = std::sin(angle) * gain, ge = gain * echo;
  const long n = static_cast<long>(frames_);
  long at = Frames(start);
  long from = 0, count = static_cast<long>(mono.size());
  if (loops_) {
    at %= n;
    if (at < 0) at += n;
  } else {
    if (at < 0) {
      from = -at;
      at = 0;
    }
    count = std::min(count, from + (n - at));
  }
  // Contiguous runs: the loop wraps between them.
  float* out = data_.data();
  float* send = echo_.data();
  while (from < count) {
    const long run = std::min(count - from, n - at);
    const float* __restrict src = mono.data() + from;
    float* __restrict dst = out + 2 * at;
    for (long i = 0; i < run; ++i) {
      dst[2 * i] += src[i] * gl;
      dst[2 * i + 1] += src[i] * gr;
    }
    if (ge != 0) {
      float* __restrict e = send + at;
      for (long i = 0; i < run; ++i) e[i] += src[i] * ge;
    }
    from += run;
    at = 0;
  }
}

void SynthBuffer::ApplyEcho(double delay, float feedback, int taps) {
  const size_t n = frames_;
  const size_t d = static_cast<size_t>(std::max(1L, Frames(delay)));
  float g = 1;
  for (int k = 1; k <= taps; ++k) {
    g *= feedback;
    const size_t offset = d * static_cast<size_t>(k);
    if (!loops_ && offset >= n) break;
    const size_t side = (k % 2) ? 0 : 1;  // odd taps answer on the left, even on the right
    const size_t shift = offset % n;
    // Source frame i lands on i + shift: a run up to the end, then (looping) the rest from 0.
    const float* __restrict src = echo_.data();
    float* __restrict dst = data_.data() + side;
    for (size_t i = 0; i + shift < n; ++i) dst[2 * (i + shift)] += src[i] * g;
    if (loops_)
      for (size_t i = n - shift; i < n; ++i) dst[2 * (i + shift - n)] += src[i] * g;
  }
}

void SynthBuffer::FadeOut(double seconds) {
  const long n = static_cast<long>(frames_);
  const long fade = std::min(n, std::max(1L, Frames(seconds)));
  for (long i = n - fade; i < n; ++i) {
    float g = static_cast<float>(n - 1 - i) / static_cast<float>(fade);
    data_[2 * static_cast<size_t>(i)] *= g;
    data_[2 * static_cast<size_t>(i) + 1] *= g;
  }
}

// Four running values apiece so the loops are not one long chain of dependent adds.
float SynthBuffer::Peak() const {
  float m[4] = {0, 0, 0, 0};
  const size_t n = data_.size();
  size_t i = 0;
  for (; i + 4 <= n; i += 4)
    for (size_t k = 0; k < 4; ++k) m[k] = std::max(m[k], std::fabs(data_[i + k]));
  for (; i < n; ++i) m[0] = std::max(m[0], std::fabs(data_[i]));
  return std::max(std::max(m[0], m[1]), std::max(m[2], m[3]));
}

float SynthBuffer::Rms() const {
  double sum[4] = {0, 0, 0, 0};
  const size_t n = data_.size();
  size_t i = 0;
  for (; i + 4 <= n; i += 4)
    for (size_t k = 0; k < 4; ++k) sum[k] += static_cast<double>(data_[i + k]) * data_[i + k];
  for (; i < n; ++i) sum[0] += static_cast<double>(data_[i]) * data_[i];
  return static_cast<float>(std::sqrt((sum[0] + sum[1] + sum[2] + sum[3]) / static_cast<double>(n)));
}

AudioClip SynthBuffer::ToClip(std::string name, float targetRms, float peakCap) const {
  const float peak = Peak();
  float gain = peak > 0 ? peakCap / peak : 0;
  // Music is brought to a common loudness so tracks match when one fades into the next. Plucked
  // and struck parts have tall, brief peaks; the few samples above the knee are rounded off
  // smoothly toward the cap rather than letting them set the level of the whole track.
  const float knee = 0.7f * peakCap;
  bool limit = false;
  if (targetRms > 0 && peak > 0) {
    const float loud = targetRms / std::max(Rms(), 1e-9f);
    gain = std::min(loud, 1.6f * peakCap / peak);  // squash no peak by more than this
    limit = peak * gain > knee;
  }
  auto clip = std::make_shared<AudioClipData>();
  clip->name = std::move(name);
  clip->frames = frames_;
  clip->samples.resize(data_.size());
  const float* __restrict src = data_.data();
  int16_t* __restrict dst = clip->samples.data();
  const float room = peakCap - knee;
  for (size_t i = 0; i < data_.size(); ++i) {
    float v = src[i] * gain;
    if (limit && std::fabs(v) > knee) v = std::copysign(knee + room * std::tanh((std::fabs(v) - knee) / room), v);
    v = v < -1.0f ? -1.0f : v;
    v = v > 1.0f ? 1.0f : v;
    // Rounds to nearest by truncating a value made positive: no branch on the sign.
    dst[i] = static_cast<int16_t>(static_cast<int32_t>(v * 32767.0f + 32768.5f) - 32768);
  }
  return clip;
}

}  // namespace eng
