/*
 * Checks the disk store of rendered music tracks: a score goes in with its samples, into a file
 * whose name starts with the score's name and differs from recipe to recipe, and comes back
 * without any synthesis. The tests on files share a fixture that gives each its own cache folder
 * and a neighbour folder to guard. They render a tiny score, store it, then damage, age or crowd
 * the files before asking again. A file's write time stands for its last use, so the ageing tests
 * set it by hand. The last test works on the process's environment and program identity instead,
 * and puts both back.
 */
#include "engine/audio/TrackCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Program.h"
#include "engine/save/CacheFiles.h"
#include "support/FolderTree.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using eng::Score;
using eng::TrackCache;

// A short loop with a voice, a chord line and a drum: every part of a recipe, drawn in a moment.
Score Little(const char* name = "music:little") {
  // One bar of four beats at 240 beats a minute lasts one second, so rendering it many times over
  // stays cheap. The lead is written before the bass, so notes 0 to 3 are the lead's and the
  // bass's follow; the recipe test below picks notes and voices by these positions.
  Score s;
  s.name = name;
  s.bpm = 240;
  s.bars = 1;
  eng::ScoreWriter w(s);
  int lead = w.Voice({.wave = eng::Wave::Square, .cutoffHz = 2000, .echo = 0.2f});
  int bass = w.Voice({.wave = eng::Wave::Triangle});
  w.Chords("1");
  w.Line(lead, "1 3 5 1'", 60, 1);
  w.Pattern(bass, "R 5", 36, 2);
  w.Drums(eng::Drum::Kick, "x.o.", 1, 0.6f);
  return s;
}

// A cache folder in a scratch folder of the test's own, beside a folder outside the cache that
// nothing may change.
struct TrackCacheFolder : ::testing::Test {
  // Declared first because members are initialised in order, and the paths and the cache below are
  // built from it.
  ScratchFolder scratch;
  fs::path dir = scratch / "music";
  fs::path outside = scratch / "outside";
  TrackCache cache{dir};
  void SetUp() override { fs::create_directories(outside); }
  // Sorted because a directory is listed in no fixed order. The iterator throws if the folder does
  // not exist, so call this only after a store has made it.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(TrackCacheFolder, ATrackStoredIsReadBackAsMadeWithoutDrawingIt) {
  const Score score = Little();
  const eng::AudioClip made = eng::RenderScore(score);
  EXPECT_FALSE(cache.Has(score));
  EXPECT_FALSE(cache.Load(score));
  ASSERT_TRUE(cache.Store(score, *made));
  EXPECT_TRUE(cache.Has(score));
  EXPECT_EQ(cache.FileOf(score).parent_path(), dir);
  // The colon of "music:little" becomes a dash in the file name. Searching backwards from position
  // 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(cache.FileOf(score).filename().string().rfind("music-little-", 0), 0u);

  // Counted after the render above, which makes buffers of its own; from here on, any synthesis
  // during the load would raise the count.
  const uint64_t drawn = eng::SynthBuffer::made();
  eng::AudioClip read = cache.Load(score);
  ASSERT_TRUE(read);
  EXPECT_EQ(eng::SynthBuffer::made(), drawn);
  EXPECT_EQ(read->name, made->name);
  EXPECT_EQ(read->frames, made->frames);
  EXPECT_EQ(read->samples, made->samples);
  EXPECT_EQ(Files().size(), 1u);  // nothing left over from the writing
}

TEST(TrackCache, AnyChangeToTheRecipeNamesAnotherFile) {
  const uint64_t base = TrackCache::RecipeHash(Little());
  EXPECT_EQ(TrackCache::RecipeHash(Little()), base);  // the same recipe, written again
  struct Change {
    const char* what;
    std::function<void(Score&)> apply;
  };
  // Each entry alters one thing, to a value other than the one Little gives. Note 2 is the lead's
  // third, the "5", which belongs to voice 0, so giving it voice 1 is a real change; voice 1 is
  // the bass.
  const Change changes[] = {
      {"name", [](Score& s) { s.name = "music:other"; }},
      {"tempo", [](Score& s) { s.bpm = 241; }},
      {"bars", [](Score& s) { s.bars = 2; }},
      {"metre", [](Score& s) { s.beatsPerBar = 3; }},
      {"key", [](Score& s) { s.tonic = 61; }},
      {"scale", [](Score& s) { s.scale = eng::Scale::kMinor; }},
      {"an instrument's filter", [](Score& s) { s.voices[0].cutoffHz = 2001; }},
      {"an instrument's release", [](Score& s) { s.voices[1].env.release = 0.06f; }},
      {"an instrument's wave", [](Score& s) { s.voices[1].wave = eng::Wave::Sine; }},
      {"a note's pitch", [](Score& s) { s.notes[2].midi += 1; }},
      {"a note's length", [](Score& s) { s.notes[2].beats += 0.5; }},
      {"a note's loudness", [](Score& s) { s.notes[2].gain = 0.9f; }},
      {"a note's voice", [](Score& s) { s.notes[2].voice = 1; }},
      {"one note more", [](Score& s) { s.notes.push_back(s.notes[0]); }},
      {"a drum hit's place", [](Score& s) { s.hits[0].beat = 0.5; }},
      {"a drum hit's pan", [](Score& s) { s.hits[0].pan = 0.1f; }},
      {"a drum hit's drum", [](Score& s) { s.hits[0].drum = eng::Drum::Tom; }},
      {"the echo", [](Score& s) { s.echoBeats = 1; }},
      {"the echo's feedback", [](Score& s) { s.echoFeedback = 0.3f; }},
      {"the noise", [](Score& s) { s.noiseSeed = 2; }},
  };
  for (const Change& c : changes) {
    // A fresh score each time, so that changes don't pile up and each hash differs from the base
    // by its own change alone.
    Score s = Little();
    c.apply(s);
    EXPECT_NE(TrackCache::RecipeHash(s), base) << c.what;
  }
}

// Whatever stands in a track's place that is not the whole track of its recipe is named in one
// line and never played; the next store replaces it, without writing through a link.
TEST_F(TrackCacheFolder, ABadFileIsNamedOnceNeverPlayedAndTheNextStoreReplacesIt) {
  // The good copy is stored through a second cache on the outside folder. The link case points at
  // it, so a store that wrote through the link would show up as a change there.
  const Score score = Little();
  const eng::AudioClip made = eng::RenderScore(score);
  ASSERT_TRUE(TrackCache(outside).Store(score, *made));
  const fs::path whole = TrackCache(outside).FileOf(score);  // a whole track, outside the cache
  struct Damage {
    const char* what;
    std::function<void(const fs::path&)> apply;
  };
  // Flips one bit of the byte at the given offset, so the byte is sure to change while the file
  // keeps its size. Opening for both reading and writing does not truncate, and the second seek is
  // needed both to return to the byte and to switch the stream from reading to writing.
  const auto flip = [](const fs::path& f, std::streamoff at) {
    std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
    io.seekg(at);
    const char c = static_cast<char>(io.get() ^ 0x10);
    io.seekp(at);
    io.put(c);
  };
  const auto size = [](const fs::path& f) { return static_cast<std::streamoff>(fs::file_size(f)); };
  // The order matters: the loop at the end of this test picks the FIFO, the link and the folder as
  // entries 7, 8 and 9.
  const Damage damages[] = {
      {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 2); }},
      {"emptied", [](const fs::path& f) { fs::resize_file(f, 0); }},
      {"not ours", [](const fs::path& f) {
         // Overwrites the first eight bytes in place; the length stays right, so size alone cannot
         // give the file away.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.write("WAVEfile", 8);
       }},
      {"another recipe's file under this name", [](const fs::path& f) {
         // The other seed gives a different recipe under the same track name. Its file is complete
         // and sound in itself, and after the rename only the recipe disagrees with the file name.
         Score other = Little();
         other.noiseSeed = 9;
         TrackCache(f.parent_path()).Store(other, *eng::RenderScore(other));
         fs::rename(TrackCache(f.parent_path()).FileOf(other), f);
       }},
      {"its checksum flipped", [&](const fs::path& f) { flip(f, 24); }},
      {"a sample flipped", [&](const fs::path& f) { flip(f, size(f) / 2); }},
      {"the last sample flipped", [&](const fs::path& f) { flip(f, size(f) - 1); }},
      {"a FIFO", [](const fs::path& f) { fs::remove(f), ::mkfifo(f.c_str(), 0644); }},
      {"a link to a whole track", [&](const fs::path& f) { fs::remove(f), fs::create_symlink(whole, f); }},
      {"a folder", [](const fs::path& f) {
         // The file inside makes the folder non-empty, so a plain remove would fail on it; the
         // next store has to clear the contents too.
         fs::remove(f);
         fs::create_directories(f);
         std::ofstream(f / "inside") << "x";
       }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // Starts each round from a whole file, whatever the round before left behind.
    ASSERT_TRUE(cache.Store(score, *made));
    const auto before = FolderTree(outside);
    d.apply(cache.FileOf(score));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(cache.Load(score));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(cache.FileOf(score).string()), std::string::npos) << said;
    ASSERT_TRUE(cache.Store(score, *made));
    ::testing::internal::CaptureStderr();
    const eng::AudioClip again = cache.Load(score);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->samples, made->samples);
    // Asks about the entry itself without following links, so a link left standing would fail here
    // even if it led to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(cache.FileOf(score))));
    EXPECT_EQ(FolderTree(outside), before) << "nothing written outside the cache";
  }
  // What the worker asks at a start, without reading: a FIFO, a link or a folder is no track,
  // and is named then (the worker replaces it before anything loads it).
  for (const Damage& d : {damages[7], damages[8], damages[9]}) {
    // No store comes first here: the file damaged is the one left by the loop above or by the
    // store at the end of the previous round.
    d.apply(cache.FileOf(score));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(cache.Has(score)) << d.what;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << d.what << ": " << said;
    ASSERT_TRUE(cache.Store(score, *made));
    EXPECT_TRUE(cache.Has(score));
  }
}

// Two builds sharing the cache may each play their own recipe of a track: storing one keeps the
// other recipe used last, and removes the older ones (a revised score's leftovers) and nothing
// else.
TEST_F(TrackCacheFolder, StoringATrackKeepsTheOtherRecipeUsedLastAndRemovesOlderOnes) {
  // Same name, different tempo: these are rival recipes of one track, each with its own file.
  const auto recipe = [](int bpm) {
    Score s = Little("music:little");
    s.bpm = bpm;
    return s;
  };
  // The name "music:little-two" extends "music:little", so its file name also begins with
  // "music-little-". Matching rivals by that prefix alone would wrongly take it for another recipe
  // of the same track.
  const Score oldest = recipe(230), older = recipe(235), other = Little("music:little-two");
  for (const Score& s : {oldest, older, other}) ASSERT_TRUE(cache.Store(s, *eng::RenderScore(s)));
  std::ofstream(dir / "notes.txt") << "kept";
  const auto now = fs::file_time_type::clock::now();
  // Fifty hours against two makes the 235 recipe the one used last, so storing the 250 recipe must
  // keep it and drop the 230 one.
  fs::last_write_time(cache.FileOf(oldest), now - std::chrono::hours(50));
  fs::last_write_time(cache.FileOf(older), now - std::chrono::hours(2));

  const Score revised = recipe(250);
  ASSERT_TRUE(cache.Store(revised, *eng::RenderScore(revised)));
  EXPECT_FALSE(fs::exists(cache.FileOf(oldest)));
  for (const Score& s : {revised, older, other}) EXPECT_TRUE(cache.Load(s)) << s.name << " " << s.bpm;
  EXPECT_TRUE(fs::exists(dir / "notes.txt"));
  // The revised, the older and the other track, plus the notes.
  EXPECT_EQ(Files().size(), 4u);
}

// At a start: killed writers' temporaries go, and tracks no build played for a month; a track
// read back is marked used (at most once a day), so one played now and then stays.
TEST_F(TrackCacheFolder, ATidyRemovesLeftTemporariesAndTracksUnusedForAMonth) {
  const Score played = Little("music:played"), forgotten = Little("music:forgotten"), fresh = Little("music:fresh");
  for (const Score& s : {played, forgotten, fresh}) ASSERT_TRUE(cache.Store(s, *eng::RenderScore(s)));
  const auto now = fs::file_time_type::clock::now();
  // An hour past the limit, so the time the test itself takes cannot matter.
  const auto monthAgo = now - eng::cache::kUnusedAge - std::chrono::hours(1);
  fs::last_write_time(cache.FileOf(played), monthAgo);
  fs::last_write_time(cache.FileOf(forgotten), monthAgo);
  const std::string writing = "music-fresh-0123456789abcdef.pcm.tmp", killed = "music-old-0123456789abcdef.pcm.tmp",
                    older = "music-old-0123456789abcdef.pcm.part8812";
  for (const std::string& name : {writing, killed, older}) std::ofstream(dir / name) << "part of a track";
  // Two minutes old counts as abandoned. The file in "writing" keeps its fresh time, since a
  // writer may still be busy with it, and must survive.
  fs::last_write_time(dir / killed, now - std::chrono::minutes(2));
  fs::last_write_time(dir / older, now - std::chrono::minutes(2));

  // Must come before the tidy: loading renews the file's time, and without that this track would
  // go the same way as the forgotten one.
  ASSERT_TRUE(cache.Load(played));
  cache.Tidy();
  std::vector<std::string> kept = {cache.FileOf(fresh).filename().string(), writing,
                                   cache.FileOf(played).filename().string()};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Files(), kept);
}

TEST_F(TrackCacheFolder, AFolderThatCannotBeMadeOrNoFolderKeepsNothing) {
  // A regular file cannot hold a folder, so creating "music" beneath it fails. The second cache
  // below has an empty path, which is what DefaultFolder returns when neither variable is set.
  std::ofstream(dir.string() + "-file") << "a file where the folder's parent should be";
  const Score score = Little();
  const eng::AudioClip made = eng::RenderScore(score);
  for (const TrackCache& c : {TrackCache(fs::path(dir.string() + "-file") / "music"), TrackCache(fs::path())}) {
    EXPECT_FALSE(c.Store(score, *made));
    EXPECT_FALSE(c.Has(score));
    EXPECT_FALSE(c.Load(score));
  }
  fs::remove(dir.string() + "-file");
}

TEST(TrackCache, TheFolderIsTheProgramsInTheUsersCacheFolder) {
  const eng::ProgramIdentity before = eng::Program();
  eng::SetProgramIdentity({.name = "demo", .title = "Demo"});
  // Copies the value, since a later setenv may invalidate the pointer getenv returned, and keeps
  // an unset variable apart from an empty one.
  auto get = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto put = [](const char* name, const std::optional<std::string>& v) {
    if (v) setenv(name, v->c_str(), 1);
    else unsetenv(name);
  };
  const auto xdg = get("XDG_CACHE_HOME"), home = get("HOME");
  struct Case {
    std::optional<std::string> xdg, home;
    fs::path expected;
  };
  // The folder takes the program's title, "Demo", not its name "demo". An empty XDG_CACHE_HOME
  // counts as unset and falls back to .cache under HOME.
  const Case cases[] = {
      {"/x/cache", "/home/u", "/x/cache/Demo/music"},
      {"relative/cache", "/home/u", "/home/u/.cache/Demo/music"},  // not absolute: ignored
      {"", "/home/u", "/home/u/.cache/Demo/music"},
      {std::nullopt, "/home/u", "/home/u/.cache/Demo/music"},
      {std::nullopt, std::nullopt, fs::path()},
  };
  for (const Case& c : cases) {
    // Both variables are set or cleared for every case, so nothing carries over from the one
    // before.
    put("XDG_CACHE_HOME", c.xdg);
    put("HOME", c.home);
    EXPECT_EQ(TrackCache::DefaultFolder(), c.expected) << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
  }
  // Reached even after a mismatch, because EXPECT records a failure and goes on where ASSERT would
  // return; later tests in this process then see the environment and identity they started with.
  put("XDG_CACHE_HOME", xdg);
  put("HOME", home);
  eng::SetProgramIdentity(before);
}

}  // namespace
