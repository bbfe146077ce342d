/*
 * Turns lines of text into timed notes and drum hits, then draws them into a looping stereo
 * buffer. ScoreWriter appends to the Score it was given, resolving each token to a beat and a
 * pitch at once, so scale, bars and beatsPerBar must be set before any part is written. Voices
 * come before the parts that use them, and Chords before Pattern. Tempo matters only at drawing
 * time, when beats become seconds.
 */
#include "engine/audio/Score.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <tuple>

namespace eng {

namespace {

// Bar lines separate like spaces: they are there for the reader.
bool Separator(char c) { return c == ' ' || c == '|' || c == '\n' || c == '\t'; }

// The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && Separator(text[i])) ++i;
    size_t j = i;
    while (j < text.size() && !Separator(text[j])) ++j;
    // Trailing separators leave i and j both at the end, and this test keeps them from yielding an
    // empty token.
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

// Octave marks after a note: ' up, , down.
int Octaves(std::string_view marks) {
  int o = 0;
  for (char c : marks) {
    assert((c == '\'' || c == ',') && "unknown mark in a score line");
    o += c == '\'' ? 1 : -1;
  }
  return o;
}

// The notes sounding from the last onset, so that - can hold them.
struct Held {
  // Indices rather than pointers, because s.notes may reallocate as it grows. After a rest the
  // list is empty, so a following - only lets time pass.
  std::vector<size_t> notes;
  void Hold(Score& s, double beats) {
    for (size_t i : notes) s.notes[i].beats += beats;
  }
};

}  // namespace

size_t Score::frames() const { return static_cast<size_t>(std::llround(seconds() * AudioClipData::kRate)); }

int ScoreWriter::Voice(const Instrument& instrument) {
  score_.voices.push_back(instrument);
  return static_cast<int>(score_.voices.size()) - 1;
}

int ScoreWriter::Degree(int degree) const {
  int d = degree - 1;
  // Division truncates toward zero, so degrees below 1 need their own rounding down: degree 0
  // gives d = -1, octave -1 and index 6, the seventh just under the tonic. Degree 9 gives octave 1
  // and index 1, which is 14 semitones in major.
  int octave = d >= 0 ? d / 7 : -((6 - d) / 7);
  int index = d - octave * 7;
  return score_.scale[static_cast<size_t>(index)] + 12 * octave;
}

void ScoreWriter::Chords(std::string_view chords) {
  // Replaces the progression for later patterns; notes already written keep their pitches.
  chords_.clear();
  for (auto t : Split(chords)) chords_.emplace_back(t);
  assert(!chords_.empty());
}

std::array<int, 4> ScoreWriter::ChordAt(int bar) const {
  assert(!chords_.empty() && "Chords before Pattern");
  const std::string& c = chords_[static_cast<size_t>(bar) % chords_.size()];
  assert(!c.empty() && c[0] >= '1' && c[0] <= '7' && "a chord is a scale degree");
  int d = c[0] - '0';
  int root = Degree(d);
  // Stacked in scale steps, so the scale decides the chord's quality. In kMinor, "5" has root 7
  // and third 10; "5M" raises that third to 11. The fifth and seventh are unaffected by the
  // suffix.
  int third = Degree(d + 2), fifth = Degree(d + 4), seventh = Degree(d + 6);
  if (c.size() > 1 && c[1] == 'M') third = root + 4;
  if (c.size() > 1 && c[1] == 'm') third = root + 3;
  return {root, third, fifth, seventh};
}

void ScoreWriter::Line(int voice, std::string_view tokens, int octave, double stepBeats, float gain, int startBar) {
  assert(voice >= 0 && voice < static_cast<int>(score_.voices.size()));
  double beat = static_cast<double>(startBar) * score_.beatsPerBar;
  Held held;
  for (auto t : Split(tokens)) {
    if (t == "-") {
      held.Hold(score_, stepBeats);
    } else if (t == ".") {
      held.notes.clear();
    } else {
      size_t i = 0;
      int accidental = 0;
      if (t[i] == '#') accidental = 1, ++i;
      else if (t[i] == 'b') accidental = -1, ++i;
      assert(i < t.size() && t[i] >= '1' && t[i] <= '7' && "a note is a scale degree 1..7");
      int degree = t[i] - '0';
      // With octave 60 in major, "#4" is 60 + 5 + 1 = 66 and "b7," is 60 + 11 - 1 - 12 = 58.
      int midi = octave + Degree(degree) + accidental + 12 * Octaves(t.substr(i + 1));
      held.notes = {score_.notes.size()};
      score_.notes.push_back({beat, stepBeats, midi, voice, gain});
    }
    beat += stepBeats;
  }
  // The small tolerance absorbs rounding from adding steps such as a third of a beat.
  assert(beat <= score_.beats() + 1e-9 && "a line longer than its score");
}

void ScoreWriter::Pattern(int voice, std::string_view perBar, int octave, double stepBeats, float gain, int fromBar,
                          int toBar) {
  assert(voice >= 0 && voice < static_cast<int>(score_.voices.size()));
  auto tokens = Split(perBar);
  assert(std::fabs(static_cast<double>(tokens.size()) * stepBeats - score_.beatsPerBar) < 1e-9 &&
         "a pattern fills exactly one bar");
  if (toBar < 0) toBar = score_.bars;
  // Lives outside the bar loop, so a - opening a bar extends the previous bar's notes, even across
  // a chord change.
  Held held;
  for (int bar = fromBar; bar < toBar; ++bar) {
    auto chord = ChordAt(bar);
    double beat = static_cast<double>(bar) * score_.beatsPerBar;
    for (auto t : tokens) {
      if (t == "-") {
        held.Hold(score_, stepBeats);
      } else if (t == ".") {
        held.notes.clear();
      } else {
        int shift = 12 * Octaves(t.substr(1));
        held.notes.clear();
        auto add = [&](int offset) {
          // The index is taken before the push, so it is the new note's own. A whole chord adds
          // three, and a later - lengthens them all.
          held.notes.push_back(score_.notes.size());
          score_.notes.push_back({beat, stepBeats, octave + offset + shift, voice, gain});
        };
        switch (t[0]) {
          case 'R': add(chord[0]); break;
          case '3': add(chord[1]); break;
          case '5': add(chord[2]); break;
          case '7': add(chord[3]); break;
          case '8': add(chord[0] + 12); break;
          // The last bar leads back to bar 0, since the loop restarts there, even when the chord
          // list does not divide the bar count.
          case 'A': add(ChordAt((bar + 1) % score_.bars)[0] - 1); break;
          case 'c': add(chord[0]), add(chord[1]), add(chord[2]); break;
          default: assert(false && "unknown pattern token");
        }
      }
      beat += stepBeats;
    }
  }
}

void ScoreWriter::Drums(Drum drum, std::string_view perBar, double stepBeats, float gain, float pan, int fromBar,
                        int toBar) {
  assert(std::fabs(static_cast<double>(perBar.size()) * stepBeats - score_.beatsPerBar) < 1e-9 &&
         "a drum line fills exactly one bar");
  if (toBar < 0) toBar = score_.bars;
  for (int bar = fromBar; bar < toBar; ++bar) {
    // Every character is a step here, with no splitting, so spaces and bar lines are not accepted:
    // 16 characters at 0.25 beats fill a bar of 4.
    for (size_t i = 0; i < perBar.size(); ++i) {
      char c = perBar[i];
      assert((c == 'x' || c == 'o' || c == '.') && "a drum step is x, o or .");
      if (c == '.') continue;
      double beat = static_cast<double>(bar) * score_.beatsPerBar + static_cast<double>(i) * stepBeats;
      score_.hits.push_back({beat, drum, c == 'x' ? gain : gain * 0.5f, pan});
    }
  }
}

SynthBuffer DrawScore(const Score& score) {
  SynthBuffer buffer(score.frames(), true, score.noiseSeed);
  const double spb = score.secondsPerBeat();
  const auto heldFrames = [&](const ScoreNote& n) { return std::llround(n.beats * spb * AudioClipData::kRate); };

  // A score repeats itself (a bass figure, an arpeggio, the chords of a chorus), so notes are
  // drawn once per voice, pitch and length and the drawing is mixed in at every onset.
  std::vector<const ScoreNote*> order;
  order.reserve(score.notes.size());
  for (const ScoreNote& n : score.notes) order.push_back(&n);
  // Length is compared in whole frames, so tiny differences in beats still share a drawing. Gain,
  // pan and echo are left out because Mix applies them at each onset.
  const auto key = [&](const ScoreNote* n) { return std::tuple(n->voice, n->midi, heldFrames(*n)); };
  // Sorting puts equal keys side by side, so a single `drawn` buffer is enough. It holds pointers
  // into score.notes, which stays unchanged throughout.
  std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
  std::vector<float> drawn;
  for (size_t i = 0; i < order.size(); ++i) {
    const ScoreNote& n = *order[i];
    const Instrument& in = score.voices[static_cast<size_t>(n.voice)];
    if (i == 0 || key(order[i - 1]) != key(order[i]))
      drawn = SynthBuffer::RenderNote(in, n.beats * spb, MidiHz(static_cast<float>(n.midi)));
    buffer.Mix(drawn, n.beat * spb, n.gain * in.gain, in.pan, in.echo);
  }

  // A drum machine's hits are the same sound every time; each drum is drawn once.
  std::vector<float> drums[kDrumCount];
  for (const ScoreHit& h : score.hits) {
    auto& d = drums[static_cast<size_t>(h.drum)];
    // An empty vector means not drawn yet. Drums draw on the buffer's own noise generator, so the
    // order in which they first appear in the hits affects their exact sound.
    if (d.empty()) d = buffer.RenderDrum(h.drum);
    buffer.Mix(d, h.beat * spb, h.gain, h.pan);
  }

  // Must follow all mixing, as it reads the echo sends Mix has gathered. Each of the three taps is
  // scaled by the feedback again: 0.35, then about 0.12, then 0.04.
  buffer.ApplyEcho(score.echoBeats * spb, score.echoFeedback, 3);
  return buffer;
}

// A targetRms above zero sets the level by loudness, with tall peaks rounded off below peakCap;
// zero would scale the highest peak to peakCap instead.
AudioClip RenderScore(const Score& score, float targetRms, float peakCap) {
  return DrawScore(score).ToClip(score.name, targetRms, peakCap);
}

}  // namespace eng
