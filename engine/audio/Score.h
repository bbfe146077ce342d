#pragma once
// Music as notes on a beat grid, the way our tracks are written, and its rendering to a
// seamless loop.
//
// Melodies are written in scale degrees, one token per step:
//   "1 3 5 1' - . #4 b7,"   degree 1..7, # or b in front for a half step up or down,
//                           ' for each octave up and , for each octave down,
//                           - holds the note before for another step, . is a rest, | is a bar
//                           line for the reader and takes no time.
// Accompaniment is written once per bar against that bar's chord:
//   "R . 5 . 8 . A ."       R the chord's root, 3 and 5 its third and fifth, 7 its seventh,
//                           8 the root an octave up, A a half step below the next bar's root
//                           (a walking bass's approach), c the whole chord at once; octave
//                           marks, - and . as above.
// Chords are scale degrees, one per bar: "1 6 4 5M" (M forces a major third, m a minor one).
// Drums are one character per step, repeated every bar: x a full hit, o a soft one, . nothing.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace eng {

struct ScoreNote {
  double beat;   // onset, in beats from the start of the loop
  double beats;  // held for
  int midi;
  int voice;     // index into Score::voices
  float gain;
};

struct ScoreHit {
  double beat;
  Drum drum;
  float gain;
  float pan;
};

struct Scale {
  static constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
  static constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
  static constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};
  static constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
};

struct Score {
  std::string name;
  double bpm = 120;
  int beatsPerBar = 4;
  int bars = 8;
  int tonic = 60;                          // MIDI note of the key's tonic
  std::array<int, 7> scale = Scale::kMajor;  // semitones of the degrees above the tonic
  std::vector<Instrument> voices;
  std::vector<ScoreNote> notes;
  std::vector<ScoreHit> hits;
  double echoBeats = 0.75;  // echo tap spacing
  float echoFeedback = 0.35f;
  uint32_t noiseSeed = 1;

  double beats() const { return static_cast<double>(bars) * beatsPerBar; }
  double secondsPerBeat() const { return 60.0 / bpm; }
  double seconds() const { return beats() * secondsPerBeat(); }
  size_t frames() const;
  bool minor() const { return scale[2] == 3; }
};

// Writes parts into a score in the notation above. A malformed line is a mistake in our own
// code and asserts.
class ScoreWriter {
 public:
  explicit ScoreWriter(Score& score) : score_(score) {}

  int Voice(const Instrument& instrument);
  // One chord per bar; lines shorter than the score repeat.
  void Chords(std::string_view chords);
  // A melody line from `startBar`; `octave` is the MIDI note that degree 1 stands for.
  void Line(int voice, std::string_view tokens, int octave, double stepBeats, float gain = 1, int startBar = 0);
  // An accompaniment pattern repeated over bars [fromBar, toBar), toBar -1 for the end.
  void Pattern(int voice, std::string_view perBar, int octave, double stepBeats, float gain = 1, int fromBar = 0,
               int toBar = -1);
  void Drums(Drum drum, std::string_view perBar, double stepBeats, float gain = 1, float pan = 0, int fromBar = 0,
             int toBar = -1);

  // The chord of a bar as MIDI offsets from the tonic: root, third, fifth, seventh.
  std::array<int, 4> ChordAt(int bar) const;

 private:
  int Degree(int degree) const;  // semitones above the tonic of a degree counted from 1
  Score& score_;
  std::vector<std::string> chords_;
};

// Draws every note and hit into one seamless loop of the score's length, in floats.
SynthBuffer DrawScore(const Score& score);
// The drawn loop brought to a common loudness and rounded to 16 bits.
AudioClip RenderScore(const Score& score, float targetRms = 0.16f, float peakCap = 0.89f);

}  // namespace eng
