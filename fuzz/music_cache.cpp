// Arbitrary bytes as a rendered track's file. The cache must not crash, hang or leak; a file it
// takes has the track's length; a file it does not take is replaced by the next store with one
// that reads back as the track.
//
// Build and run as docs/testing.md's fuzzing section says, with the corpus:
//   build-fuzz/fuzz_music_cache -close_fd_mask=2 fuzz/corpus/music_cache
// (its stderr carries the line a bad file earns). The track is a hundredth of a second, so that
// a whole file (1796 bytes) is within the fuzzer's inputs; write the corpus' seed, a whole file of
// it, with FATEROLL_FUZZ_WRITE_SEED=1.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/audio/TrackCache.h"

#include "FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

fs::path gFolder;
eng::Score gScore;
eng::AudioClip gMade;

void Check(bool ok, const char* what) { fuzz::Check("music_cache", ok, what); }

eng::Score Blip() {
  eng::Score s;
  s.name = "music:blip";
  s.bpm = 6000;
  s.beatsPerBar = 1;
  s.bars = 1;
  eng::ScoreWriter w(s);
  const int lead = w.Voice({.wave = eng::Wave::Square, .cutoffHz = 2000});
  w.Chords("1");
  w.Line(lead, "1", 60, 1);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = fuzz::ScratchFolder("music");
  gScore = Blip();
  gMade = eng::RenderScore(gScore);
  if (const char* seed = std::getenv("FATEROLL_FUZZ_WRITE_SEED"); seed && *seed) {
    eng::TrackCache cache(gFolder);
    if (!cache.Store(gScore, *gMade)) std::abort();
    fs::copy_file(cache.FileOf(gScore), "fuzz/corpus/music_cache/whole.pcm", fs::copy_options::overwrite_existing);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const eng::TrackCache cache(gFolder);
  const fs::path file = cache.FileOf(gScore);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (eng::AudioClip read = cache.Load(gScore)) {
    Check(read->frames == gScore.frames() && read->samples.size() == 2 * read->frames, "a track taken has another length");
    return 0;
  }
  Check(cache.Store(gScore, *gMade), "the track could not be stored");
  eng::AudioClip again = cache.Load(gScore);
  Check(again && again->samples == gMade->samples, "the stored track did not read back");
  return 0;
}
