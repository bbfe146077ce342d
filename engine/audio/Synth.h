#pragma once
// The instruments every clip is made of: oscillators with envelopes, and noise drums, drawn
// into a stereo float buffer that becomes an AudioClip.
//
// A loop buffer wraps: whatever rings past its end (a release, a drum's tail, an echo) carries
// on from its start, so the clip is one period of a seamless signal and loops without a click.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

enum class Wave : unsigned char { Sine, Triangle, Square, Saw };

struct Envelope {
  float attack = 0.005f;  // seconds from silence to full
  float decay = 0.1f;     // seconds for the fall toward sustain to cover two thirds of the way
  float sustain = 0.7f;   // level held while the note is down
  float release = 0.05f;  // seconds to silence after the note ends
};

struct Instrument {
  Wave wave = Wave::Sine;
  Envelope env;
  float gain = 1;
  float duty = 0.5f;         // Square: share of the period spent high
  float cutoffHz = 0;        // one-pole low-pass; 0 leaves the tone open
  float vibratoHz = 0, vibratoCents = 0;
  float vibratoDelay = 0.2f; // seconds before vibrato sets in, as a player would
  float detuneCents = 0;     // a second oscillator this far sharp thickens the tone; 0: one
  float fade = 0;            // per second while held: plucked and struck sounds die away
  float pan = 0;             // -1 left .. 1 right
  float echo = 0;            // share sent to the echo
};

enum class Drum : unsigned char { Kick, Snare, Hat, OpenHat, Shaker, Block, Tom };
inline constexpr int kDrumCount = 7;

// A small deterministic noise source: xorshift32, the same on every platform.
struct Noise {
  uint32_t state = 0x9E3779B9u;
  explicit Noise(uint32_t seed = 0x9E3779B9u) : state(seed ? seed : 1u) {}
  float Next() {  // uniform in [-1, 1)
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(static_cast<int32_t>(state)) * (1.0f / 2147483648.0f);
  }
  float Unit() { return Next() * 0.5f + 0.5f; }  // [0, 1)
};

class SynthBuffer {
 public:
  static constexpr int kRate = AudioClipData::kRate;

  SynthBuffer(size_t frames, bool loops, uint32_t noiseSeed = 1);

  // Buffers made so far in this process, on any thread: every sound drawn starts with one, so a
  // run that plays nothing can show it made nothing.
  static uint64_t made();

  size_t frames() const { return frames_; }
  bool loops() const { return loops_; }
  double seconds() const { return static_cast<double>(frames_) / kRate; }
  Noise& noise() { return noise_; }

  // Adds to one frame; on a loop buffer frames wrap, on a one-shot those past the end are lost.
  void Add(long frame, float left, float right, float echo = 0);

  // A note of `instrument` held for `length` seconds, then released, as mono samples before its
  // gain and pan. Identical notes sound identical, so a score draws each once and mixes copies.
  static std::vector<float> RenderNote(const Instrument& instrument, double length, float hz);
  // One drum hit at full gain, mono.
  std::vector<float> RenderDrum(Drum drum);
  // Mixes mono samples in from `start` seconds; `echo` is the share sent to the echo.
  void Mix(const std::vector<float>& mono, double start, float gain, float pan, float echo = 0);

  void Note(const Instrument& instrument, double start, double length, float hz, float gain) {
    Mix(RenderNote(instrument, length, hz), start, gain * instrument.gain, instrument.pan, instrument.echo);
  }
  void Hit(Drum drum, double start, float gain, float pan = 0) { Mix(RenderDrum(drum), start, gain, pan); }

  // Mixes the echo send back in: taps every `delay` seconds, alternating sides, each `feedback`
  // times the one before.
  void ApplyEcho(double delay, float feedback, int taps);
  // A fade to silence over the last `seconds` of a one-shot, so it never ends on a step.
  void FadeOut(double seconds);

  float Peak() const;
  float Rms() const;
  // Scales to `targetRms`, rounding peaks off softly so none passes `peakCap`; with a target of
  // 0, scales the peak to `peakCap`. Rounds to 16 bits.
  AudioClip ToClip(std::string name, float targetRms, float peakCap) const;

  const std::vector<float>& data() const { return data_; }  // interleaved L, R

 private:
  size_t frames_;
  bool loops_;
  Noise noise_;
  std::vector<float> data_;
  std::vector<float> echo_;  // mono send
};

// Equal-temperament frequency of a MIDI note number (69 = A 440 Hz).
float MidiHz(float midi);

}  // namespace eng
