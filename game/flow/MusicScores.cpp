/*
 * Composes the game's looping music as data. Each track function fills in a Score's tempo, length,
 * key and scale, then a ScoreWriter made from that Score adds voices, chords, a melody, repeating
 * patterns and drums. RegisterMusic hands the functions themselves to the engine's clips, while
 * ComposeMusic runs one of them directly. The tracks share no state, so one can be changed without
 * touching the others, but the pairing of ids and tracks is written in both places and must agree.
 */
#include "game/flow/MusicScores.h"

#include <cassert>

#include "engine/audio/Clips.h"

namespace {

using eng::Drum;
using eng::Scale;
using eng::Score;
using eng::ScoreWriter;
using eng::Wave;

// Step lengths in beats. A four-beat bar takes 4 / 0.5 = 8 steps of an eighth-note line, or 4 /
// 0.25 = 16 characters of a drum string.
constexpr double kEighth = 0.5, kSixteenth = 0.25, kQuarter = 1;

// The map: a calm walk. F major at 96 beats a minute; a walking bass under a soft flute, a
// plucked arpeggio, and only a shaker and a light kick to keep the steps.
Score MapTrack() {
  Score s;
  s.name = "music:map";
  s.bpm = 96;
  // Twelve bars are 48 beats, at 96 a minute a loop of 30 seconds. The chord list and the melody
  // below are written for twelve bars too, so a new length has to be carried into both.
  s.bars = 12;
  // Counted in semitones as MIDI does, so taking off 12 drops an octave: the bass at key - 24 is
  // 65 - 24 = 41, F2.
  const int key = 65;  // F4
  s.tonic = key;
  s.scale = Scale::kMajor;
  s.noiseSeed = 11;
  // The writer adds to s itself, which is what the function returns. The numbers Voice gives back
  // choose the instrument for the lines and patterns.
  ScoreWriter w(s);
  int flute = w.Voice({.wave = Wave::Triangle, .env = {0.03f, 0.3f, 0.75f, 0.15f}, .gain = 0.55f, .cutoffHz = 2500,
                       .vibratoHz = 5, .vibratoCents = 12, .pan = 0.1f, .echo = 0.3f});
  int bass = w.Voice({.wave = Wave::Triangle, .env = {0.005f, 0.25f, 0.5f, 0.08f}, .gain = 0.8f, .cutoffHz = 900});
  int pad = w.Voice({.wave = Wave::Saw, .env = {0.4f, 1.0f, 0.9f, 0.6f}, .gain = 0.1f, .cutoffHz = 800,
                     .detuneCents = 8});
  int pluck = w.Voice({.wave = Wave::Square, .env = {0.002f, 0.15f, 0.2f, 0.06f}, .gain = 0.14f, .duty = 0.3f,
                       .cutoffHz = 1800, .fade = 4, .pan = -0.3f, .echo = 0.2f});
  w.Chords("1 6 4 5 | 1 3 4 5 | 6 4 1 5");
  // Digits are degrees of the scale, not semitones; a prime lifts one by an octave and a dash
  // holds the note before it. The string pieces are joined with nothing between them, so the bar
  // sign closing a piece also keeps its last step apart from the next piece's first.
  w.Line(flute,
         "5 - 3 - 1 - 3 5 | 6 - - 5 6 - 1' - | 4 - 6 - 1' - 6 - | 5 - - - 4 3 2 - |"
         "1 - 3 - 5 - 1' - | 7 - 1' 7 5 - 3 - | 4 - 6 - 1' - 2' - | 1' - 7 - 5 - - - |"
         "6 - 1' - 6 5 3 - | 4 - 3 - 4 6 - - | 5 - 3 - 1 - 3 - | 2 - - - 3 - 4 -",
         key, kEighth);
  w.Pattern(bass, "R 3 5 A", key - 24, kQuarter);
  w.Pattern(pad, "c - - -", key - 12, kQuarter);  
  w.Pattern(pluck, "R 5 8 5 3' 5 8 5", key - 12, kEighth);
  w.Drums(Drum::Kick, "x.......o.......", kSixteenth, 0.5f);
  w.Drums(Drum::Snare, "....o.......o...", kSixteenth, 0.22f);
  w.Drums(Drum::Shaker, "o.x.o.x.o.x.o.x.", kSixteenth, 0.3f, 0.25f);
  return s;
}

// Battle: fast and driving. E minor at 150; a square lead over eighth-note saw bass, a
// sixteenth arpeggio, four-on-the-floor kick and a snare fill closing each half.
Score BattleTrack() {
  Score s;
  s.name = "music:battle";
  s.bpm = 150;
  s.bars = 16;
  const int key = 64;  // E4
  s.tonic = key;
  s.scale = Scale::kMinor;
  s.noiseSeed = 23;
  s.echoBeats = 0.5;
  s.echoFeedback = 0.25f;
  ScoreWriter w(s);
  int lead = w.Voice({.wave = Wave::Square, .env = {0.005f, 0.15f, 0.6f, 0.05f}, .gain = 0.4f, .cutoffHz = 2800,
                      .detuneCents = 7, .echo = 0.15f});
  int bass = w.Voice({.wave = Wave::Saw, .env = {0.003f, 0.1f, 0.6f, 0.03f}, .gain = 0.6f, .cutoffHz = 700});
  int arp = w.Voice({.wave = Wave::Square, .env = {0.002f, 0.08f, 0.3f, 0.03f}, .gain = 0.13f, .duty = 0.25f,
                     .cutoffHz = 2000, .fade = 6, .pan = -0.35f});
  // In natural minor the chord on 5 would be minor, so M asks for the major one. The lead matches
  // it in bars 8 and 16 with #7, which is 64 + 11 = 75, D sharp.
  w.Chords("1 6 7 1 | 1 4 7 5M");
  w.Line(lead,
         // The theme: stated, then answered higher and busier.
         "5 - 1' - 3' - 2' 1' | 4' - 3' 2' 1' - 6 - | 7 - 1' 2' 3' - 2' - | 1' - - - 5 - 1' - |"
         "5 - 1' - 3' - 5' - | 4' - 3' 2' 3' - 1' - | 2' - 3' 2' 1' - 7 - | #7 - 2' - 5 - . . |"
         "1' 1' 5 1' 3' 3' 1' 3' | 4' 4' 3' 4' 6' - 4' - | 2' 2' 7 2' 4' - 2' - | 3' - 2' - 1' - 5 - |"
         "1' 2' 3' 5' 3' 2' 1' 2' | 4' - 6' - 5' 4' 3' 4' | 2' - 7 - 2' 3' 4' - | 5 - #7 - 2' - #7 -",
         key, kEighth);
  w.Pattern(bass, "R R 8 R R R 8 R", key - 24, kEighth);
  // Sixteen steps grouped 6 + 6 + 4: the root falls on steps 0, 6 and 12, pulling against the
  // beat, yet the figure still ends with the bar.
  w.Pattern(arp, "R 3 5 8 5 3 R 3 5 8 5 3 R 3 5 3", key - 12, kSixteenth);
  w.Drums(Drum::Kick, "x...x...x...x..x", kSixteenth, 0.9f);
  // The last two arguments are a range of bars, counted from 0 with the end left out: the plain
  // beat takes 0 to 6 and 8 to 14, the fills 7 and 15. The four ranges must meet exactly, or a bar
  // gets two snare parts or none.
  w.Drums(Drum::Snare, "....x.......x...", kSixteenth, 0.6f, 0, 0, 7);
  w.Drums(Drum::Snare, "....x...x.x.xxxx", kSixteenth, 0.6f, 0, 7, 8);
  w.Drums(Drum::Snare, "....x.......x...", kSixteenth, 0.6f, 0, 8, 15);
  w.Drums(Drum::Snare, "....x...x.x.xxxx", kSixteenth, 0.6f, 0, 15, 16);
  w.Drums(Drum::Hat, "xoxoxoxoxoxoxoxo", kSixteenth, 0.35f, 0.3f);
  return s;
}

// Recruiting: bright and bouncing. E major at 126; a narrow square lead, octave-hopping bass,
// off-beat chord stabs and a bell arpeggio above.
Score RecruitTrack() {
  Score s;
  s.name = "music:recruit";
  s.bpm = 126;
  s.bars = 12;
  const int key = 64;  // E4
  s.tonic = key;
  s.scale = Scale::kMajor;
  s.noiseSeed = 37;
  ScoreWriter w(s);
  int lead = w.Voice({.wave = Wave::Square, .env = {0.004f, 0.12f, 0.55f, 0.06f}, .gain = 0.35f, .duty = 0.25f,
                      .cutoffHz = 4000, .vibratoHz = 6, .vibratoCents = 10, .vibratoDelay = 0.15f, .echo = 0.2f});
  int bell = w.Voice({.wave = Wave::Sine, .env = {0.002f, 0.2f, 0.2f, 0.1f}, .gain = 0.12f, .fade = 8, .pan = 0.4f,
                      .echo = 0.3f});
  int bass = w.Voice({.wave = Wave::Triangle, .env = {0.003f, 0.15f, 0.4f, 0.05f}, .gain = 0.8f});
  int stab = w.Voice({.wave = Wave::Saw, .env = {0.003f, 0.08f, 0.2f, 0.05f}, .gain = 0.1f, .cutoffHz = 1500,
                      .pan = -0.3f});
  w.Chords("1 5 6 4 | 1 5 4 5 | 6 4 2 5");
  // A comma lowers a degree by an octave, so 7, is the semitone under the key note, 64 - 1 = 63.
  w.Line(lead,
         "1 3 5 3 1' - 5 - | 7, 2 5 2 7 - 5 - | 6, 1 3 1 6 - 3 - | 4 - 6 - 1' - 6 - |"
         "5 - 1' - 3' - 1' 5 | 7 - 5 - 2' - 7 - | 6 - 4 - 1' - 6 - | 5 - - 7 2' - - - |"
         "3 - 6 - 1' 7 6 - | 4 - 6 - 1' - 2' - | 2 - 4 - 6 - 4 - | 5 - 7 - 2' - 7 5",
         key, kEighth);
  w.Pattern(bell, "R' 5' 3' 5' R' 5' 3' 8'", key, kEighth);
  w.Pattern(bass, "R . 8 . R . 8 5", key - 24, kEighth);
  w.Pattern(stab, ". c . c . c . c", key - 12, kEighth);
  w.Drums(Drum::Kick, "x.......x.x.....", kSixteenth, 0.75f);
  w.Drums(Drum::Snare, "....x.......x...", kSixteenth, 0.5f);
  w.Drums(Drum::Hat, "x.o.x.o.x.o.x.o.", kSixteenth, 0.3f, 0.2f);
  // Hits on sixteenths 2, 6, 10 and 14 are the eighths 1, 3, 5 and 7 where the stab plays, so both
  // mark the same off-beats.
  w.Drums(Drum::OpenHat, "..o...o...o...o.", kSixteenth, 0.3f, -0.2f);
  return s;
}

// An event: curious, on tiptoe. E flat dorian at 100; plucked staccato notes with chromatic
// neighbours, a pizzicato bass, a bell answering, and a woodblock ticking.
Score EventTrack() {
  Score s;
  s.name = "music:event";
  s.bpm = 100;
  s.bars = 12;
  const int key = 63;  // E flat 4
  s.tonic = key;
  // Dorian is natural minor with a raised sixth: 6 is 63 + 9 = 72, C natural, and the chord on 4
  // comes out major.
  s.scale = Scale::kDorian;
  s.noiseSeed = 41;
  // At 100 beats a minute this is 0.45 seconds, or three sixteenths, so a first echo lands between
  // the eighth-note steps of the tune.
  s.echoBeats = 0.75;
  s.echoFeedback = 0.4f;
  ScoreWriter w(s);
  int pizz = w.Voice({.wave = Wave::Triangle, .env = {0.002f, 0.12f, 0.15f, 0.08f}, .gain = 0.6f, .cutoffHz = 3000,
                      .fade = 7, .pan = 0.15f, .echo = 0.35f});
  int bell = w.Voice({.wave = Wave::Sine, .env = {0.002f, 0.3f, 0.1f, 0.2f}, .gain = 0.2f, .fade = 5, .pan = -0.4f,
                      .echo = 0.4f});
  int bass = w.Voice({.wave = Wave::Triangle, .env = {0.003f, 0.2f, 0.2f, 0.08f}, .gain = 0.8f, .fade = 5});
  int pad = w.Voice({.wave = Wave::Triangle, .env = {0.5f, 1.0f, 1.0f, 0.8f}, .gain = 0.1f, .cutoffHz = 700});
  w.Chords("1 4 1 4 | 3 7 4 1 | 2 3 7 5");
  // Dots are rests, which keep the notes short where a dash would hold them. #4 is 63 + 6 = 69, a
  // semitone under the 5 it leans on.
  w.Line(pizz,
         "1 . 3 . 5 #4 5 . | 6 . 1' . 6 5 #4 . | 5 . . 3 2 . 1 . | 2 3 4 . 6 . . . |"
         "3 . 5 . 7 . 5 . | 7 . 6 . 4 . 2 . | 1 . #4 . 5 . 6 . | 1' . 7 . 5 . . . |"
         "2 . 4 . 6 . 4 . | 3 . 5 . 7 . 1' . | 7 6 7 . 2' . 7 . | 5 . #4 . 4 . 2 .",
         key, kEighth);
  w.Pattern(bell, ". . . 5' . . 3' .", key, kEighth);
  w.Pattern(bass, "R . . . 5 . R .", key - 24, kEighth);
  w.Pattern(pad, "c - - -", key - 12, kQuarter);
  w.Drums(Drum::Block, "x...o...x...o...", kSixteenth, 0.25f, 0.3f);
  w.Drums(Drum::Shaker, "..o...o...o...o.", kSixteenth, 0.25f, -0.2f);
  w.Drums(Drum::Kick, "x.......x.......", kSixteenth, 0.35f);
  return s;
}

// Death: slow and minor. C harmonic minor at 66; a sine voice sighing downward over a dark
// pad, a bell tolling each bar and a muffled drum.
Score DeathTrack() {
  Score s;
  s.name = "music:death";
  s.bpm = 66;
  // At 66 beats a minute, 32 beats already last about 29 seconds, close to the map's loop with its
  // twelve bars.
  s.bars = 8;
  const int key = 72;  // C5
  s.tonic = key;
  // The seventh is already raised in this scale: a plain 7, is 72 - 1 = 71, and the melody has to
  // write b7, to get 70 on its way down to 6,. The battle's natural minor works the other way
  // round and needs #7.
  s.scale = Scale::kHarmonicMinor;
  s.noiseSeed = 53;
  s.echoBeats = 1.5;
  s.echoFeedback = 0.35f;
  ScoreWriter w(s);
  int voice = w.Voice({.wave = Wave::Sine, .env = {0.08f, 0.6f, 0.7f, 0.5f}, .gain = 0.45f, .vibratoHz = 4.5f,
                       .vibratoCents = 15, .vibratoDelay = 0.3f, .echo = 0.4f});
  int pad = w.Voice({.wave = Wave::Saw, .env = {0.8f, 1.0f, 0.9f, 1.2f}, .gain = 0.12f, .cutoffHz = 600,
                     .detuneCents = 10});
  int bass = w.Voice({.wave = Wave::Triangle, .env = {0.05f, 0.8f, 0.6f, 0.6f}, .gain = 0.7f});
  int bell = w.Voice({.wave = Wave::Sine, .env = {0.002f, 1.5f, 0.0f, 0.5f}, .gain = 0.12f, .fade = 1.5f,
                      .pan = 0.3f, .echo = 0.3f});
  w.Chords("1 6 4 5M | 1 4 1 5M");
  w.Line(voice,
         "3 - 2 1 | 1 - b7, 6, | 6, - 5, 4, | 7, - 2 - |"
         "3 - 5 - | 6 - 4 3 | 3 - 2 1 | 2 - 7, -",
         key, kQuarter);
  w.Pattern(pad, "c - - -", key - 12, kQuarter); 
  w.Pattern(bass, "R - 5, -", key - 24, kQuarter);
  w.Pattern(bell, "8 . . .", key - 12, kQuarter);
  w.Drums(Drum::Tom, "x.......o.......", kSixteenth, 0.55f);
  return s;
}

}  // namespace

// Builds the score afresh at each call. With no default in the switch, a compiler can warn when
// enum_Music gains a member that has no case here.
Score ComposeMusic(enum_Music music) {
  switch (music) {
    case enum_Music::map: return MapTrack();
    case enum_Music::battle: return BattleTrack();
    case enum_Music::newMenber: return RecruitTrack();
    // One track for two kinds of node: GameManager's dispatch plays it for both changeDice and
    // buffCha.
    case enum_Music::node: return EventTrack();
    case enum_Music::die: return DeathTrack();
  }
  // Reached only by a number cast to enum_Music that names no track, such as 5. A debug build
  // stops here; with NDEBUG the caller gets the map's score.
  assert(false && "unknown music");
  return MapTrack();
}

// Function addresses are passed, so registering composes nothing yet. The ids have to be the ones
// MusicManager::Track asks for, ToInt of the enum. A new track needs a pair here, a case in
// ComposeMusic and a larger kMusicCount, which sizes list_music: PlayMusic ignores an id past its
// end.
bool RegisterMusic() {
  // enum_Music's order: the map first, which the title plays; the worker makes them in turn.
  return eng::Clips::SetMusic({{ToInt(enum_Music::map), &MapTrack},
                               {ToInt(enum_Music::battle), &BattleTrack},
                               {ToInt(enum_Music::newMenber), &RecruitTrack},
                               {ToInt(enum_Music::node), &EventTrack},
                               {ToInt(enum_Music::die), &DeathTrack}});
}
