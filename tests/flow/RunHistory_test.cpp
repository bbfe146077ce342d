/*
 * Checks the store of finished runs: a history file with one JSON line per run, and a summary file
 * beside it that spares the title from reading the whole history. Cases lay down files in a
 * temporary folder, by AppendRun or by raw bytes, then compare ReadHistory, which uses the
 * summary, with LoadRuns and Totals, which work from the history itself. Stderr is captured around
 * the calls, because the number of complaint lines is part of the contract. Two scene tests at the
 * end drive GameManager::GameOver to show that a real end of run reaches the same file.
 */
#include "game/flow/RunHistory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "support/FileBytes.h"
#include "support/GameScene.h"

namespace {

namespace fs = std::filesystem;

// Read together the two records total 2 runs, 1 win and best map 8: the outcome "ending" counts as
// a win, "gameover" does not.
const RunRecord kWon{"2026-12-20", 42, "ending", 8, 17, {"Ninja", "Archer", "Shielder", "Angel"}};
const RunRecord kLost{"2026-12-21", 7, "gameover", 3, 4, {"Spellsword", "Archer", "Shielder", "Templar"}};

// A run's line as every build has written it.
std::string Line(const RunRecord& r) {
  // The JSON object keeps its keys sorted, so "battles_won" comes first and "seed" last. The
  // newline is left to the caller, which lets a case build a file whose last line has none.
  return nlohmann::json{{"date", r.date},   {"seed", r.seed},         {"outcome", r.outcome},
                        {"maps", r.maps},   {"battles_won", r.battlesWon}, {"party", r.party}}
             .dump();
}

// Goes round AppendRun, so the history grows while the summary stays as it was. The file is
// created if it is not there yet.
void AddBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::app) << bytes; }

// Counts newline characters, so text without a final newline does not count as a line.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// What the whole history holds, as the title should show it.
HistorySummary Whole(const fs::path& folder) {
  // The slow but plain way to the answer: parse all lines, then total them. ReadHistory has to
  // agree with it whatever shortcut it took.
  std::vector<RunRecord> runs = LoadRuns(folder);
  // The size is compared before subtracting, since an unsigned difference would wrap round when
  // there are fewer runs than kRecentRuns. The runs kept are the last ones, oldest first.
  size_t from = runs.size() > static_cast<size_t>(kRecentRuns) ? runs.size() - kRecentRuns : 0;
  return {Totals(runs), {runs.begin() + static_cast<std::ptrdiff_t>(from), runs.end()}};
}

// Takes a label because several comparisons in one case can fail alike, and the label tells which
// read was wrong.
void ExpectSame(const HistorySummary& got, const HistorySummary& want, const std::string& what) {
  EXPECT_EQ(got.totals, want.totals) << what;
  EXPECT_EQ(got.recent, want.recent) << what;
}

// A case's own scratch: the save folder, and beside it a folder standing for everything else on
// the disk, with a history of its own a link may point at.
struct Fixture {
  // The snapshot is taken last, once the outside history exists; a case compares Outside() with it
  // afterwards to show that nothing leaked out of the save folder.
  Fixture() {
    fs::create_directory(save);
    fs::create_directory(outside);
    WriteBytes(outside / kHistoryFileName, Line(kLost) + "\n");
    before = Outside();
  }

  // Every entry outside the save folder: its kind and, for a file, its bytes.
  std::map<std::string, std::string> Outside() const {
    // The save folder and its direct entries are skipped, since cases change those on purpose.
    // symlink_status looks at a link itself, so a link is noted by its type number and not by the
    // file it points at.
    std::map<std::string, std::string> seen;
    for (const auto& e : fs::recursive_directory_iterator(root.path())) {
      if (e.path() == save || e.path().parent_path() == save) continue;
      fs::file_status st = e.symlink_status();
      seen[e.path().string()] = fs::is_regular_file(st) ? ReadBytes(e.path()) : std::to_string(static_cast<int>(st.type()));
    }
    return seen;
  }
  // The names the save folder holds beside those a case made there.
  std::vector<std::string> SaveNames() const {
    // Lists all entries, those a case made included, dangling links and FIFOs too. Sorted, because
    // a directory is iterated in no set order and the result is compared with a fixed list.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(save)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder root;
  // These paths are built from root, so root must stay declared above them: members are
  // initialised in the order of declaration.
  fs::path save = root / "save", outside = root / "outside", history = save / kHistoryFileName,
           summary = save / kHistorySummaryName;
  std::map<std::string, std::string> before;
};

// As root, which reads files of mode 000, this thread gives up that power while the guard lives.
class WithoutReadingEverything {
 public:
  // Version 3 of the capability call passes two 32-bit words per set, hence the arrays of two;
  // both capabilities cleared here lie in the first word. Only the effective set is cut. The
  // permitted set keeps them, which is what lets the destructor raise them again. For an ordinary
  // user the bits are already clear and nothing changes.
  WithoutReadingEverything() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct less[2] = {saved_[0], saved_[1]};
    less[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    dropped_ = ::syscall(SYS_capset, &header_, less) == 0;
  }
  // Restores the saved sets only if the drop succeeded, so a failed capget never leads to writing
  // back empty sets.
  ~WithoutReadingEverything() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
  }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

// The append of a full disk: a child whose files may not grow past `room` more bytes. Its stderr
// comes back through a pipe, which the limit does not cut as it would a captured file.
bool AppendOnAFullDisk(const fs::path& save, uint64_t room) {
  // A missing history counts as 0 bytes, so the limit is then `room` alone.
  std::error_code ec;
  uint64_t size = fs::file_size(save / kHistoryFileName, ec);
  if (ec) size = 0;
  int fds[2];
  // The callers expect false from a full disk, so true here makes a failed setup show up as a
  // failed test.
  if (::pipe(fds) != 0) return true;
  pid_t pid = ::fork();
  // The size limit and the ignored signal stay in the child, so the test process can go on writing
  // files. The child leaves by _exit, which skips the exit handlers and stdio buffers it inherited
  // from the parent.
  if (pid == 0) {
    ::dup2(fds[1], 2);
    ::close(fds[0]);
    ::signal(SIGXFSZ, SIG_IGN);  // the write then stops short with EFBIG, as on a full disk
    // The limit is the absolute size a file may reach, not an allowance for growth, so the present
    // size is added: a history of 120 bytes with room 20 may reach 140. A run's line is over 100
    // bytes, so with 20 or 30 the write is cut midway and with 0 it cannot start.
    rlimit limit{size + room, size + room};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(AppendRun(save, kWon) ? 0 : 1);
  }
  ::close(fds[1]);
  char buf[512];
  // Copies the child's messages to this process's stderr, where the caller's capture sees them.
  // The loop ends when no write end is open, which is why the parent closed its own first.
  // Draining before waitpid also keeps a child from blocking on a full pipe.
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) std::fwrite(buf, 1, static_cast<size_t>(n), stderr);
  ::close(fds[0]);
  // Stays 0 if fork failed and there is no child to wait for; the function then returns true,
  // which again fails the caller's check.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(RunHistory, AppendedRunsReadBackInOrderWithTheirTotals) {
  TempFolder dir;
  ASSERT_TRUE(AppendRun(dir.path(), kWon));
  ASSERT_TRUE(AppendRun(dir.path(), kLost));
  auto runs = LoadRuns(dir.path());
  // File order is append order, oldest first.
  ASSERT_EQ(runs, (std::vector<RunRecord>{kWon, kLost}));
  RunTotals t = Totals(runs);
  EXPECT_EQ(t, (RunTotals{2, 1, 8}));
  ExpectSame(ReadHistory(dir.path()), {t, runs}, "the title's read");
}

TEST(RunHistory, UnreadableAndOutOfRangeLinesAreSkippedWithOneLineTheRestCount) {
  const std::string good = Line(kWon);
  // Changes one field of an otherwise good line, so a rejected line can only be due to that field.
  auto with = [&](const char* key, nlohmann::json value) {
    nlohmann::json j = nlohmann::json::parse(good);
    j[key] = std::move(value);
    return j.dump();
  };
  struct Case {
    const char* name;
    std::string file;
    int runs;
    bool complains;
  };
  // The edges are drawn in pairs: map 8 in the good line is kept and map 9 refused, blank lines
  // are passed over in silence and broken ones reported. In the overlong case the good run stands
  // last with no newline after it and still counts, so a missing final newline alone does not
  // spoil a line. The last case has three bad lines and still allows one message.
  const Case cases[] = {
      {"empty file", "", 0, false},
      {"cut short by a crash", good + "\n" + R"({"date":"2026-12-21","se)", 1, true},
      {"wrong types", good + "\n" + with("maps", "8") + "\n", 1, true},
      {"negative seed", with("seed", -1), 0, true},
      {"not an object", "[1, 2]\n" + good + "\n", 1, true},
      {"party of numbers", with("party", {3}), 0, true},
      {"blank lines", "\n\n" + good + "\n\n", 1, false},
      {"the largest map number", good + "\n" + with("maps", 2147483647) + "\n", 1, true},
      {"a map past the last", with("maps", 9), 0, true},
      {"a map number past 64 bits' reach", R"({"date":"2026-12-20","seed":1,"outcome":"ending","maps":18446744073709551616,"battles_won":1,"party":[]})", 0, true},
      {"negative battles", with("battles_won", -1), 0, true},
      {"a billion battles", with("battles_won", 1000000000), 0, true},
      {"an outcome no run has", with("outcome", "won"), 0, true},
      {"a date of another form", with("date", "20.12.2026"), 0, true},
      {"five members", with("party", {"Ninja", "Archer", "Shielder", "Angel", "Templar"}), 0, true},
      {"a line longer than any run's", std::string(100000, 'x') + "\n" + good, 1, true},
      {"several bad lines, one line for them", "{\n" + with("maps", -3) + "\n" + good + "\n[]\n", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    WriteBytes(dir.path() / kHistoryFileName, c.file);
    testing::internal::CaptureStderr();
    auto runs = LoadRuns(dir.path());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(static_cast<int>(runs.size()), c.runs);
    EXPECT_EQ(Lines(err), c.complains ? 1 : 0) << err;
    for (const RunRecord& r : runs) EXPECT_TRUE(Plausible(r));

    // The title's read skips the same lines, says so once, and not again when it reads the summary.
    testing::internal::CaptureStderr();
    // Both reads share one capture: the first may complain, the second must add nothing, though
    // the bad lines are still in the history.
    HistorySummary first = ReadHistory(dir.path());
    HistorySummary second = ReadHistory(dir.path());
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(err), c.complains ? 1 : 0) << err;
    // No case yields more than one run, so the recent list is simply all of them.
    ExpectSame(first, {Totals(runs), runs}, "first read");
    ExpectSame(second, first, "from the summary");
  }
}

// Whatever stands in the history's place, the run's end and the title go on at once, say what is
// wrong in one line (once, however often they look), and write nothing outside the save folder.
TEST(RunHistory, AHostileHistoryIsNamedOnceAndNothingIsWrittenThroughIt) {
  WithoutReadingEverything asAPlayer;  // so mode 000 means unreadable, as it does for a player
  struct Case {
    const char* name;
    std::function<void(Fixture&)> make;
    // Null means a plain AppendRun of kWon in this process; the full disk cases put in the forked
    // append instead.
    std::function<bool(const fs::path& save)> append;
    bool appended;
    int readLines, appendLines;  // stderr lines of the title's first read, then of the append
    int runs;                    // what the title shows after the append
    std::vector<std::string> names;  // in the save folder at the end
  };
  // Where the history is not a readable regular file, the read and the append each give one line,
  // no run is shown and no summary appears. A bad line inside a good file does not stop the
  // append: kLost and the new kWon make 2 runs. On a full disk the read has nothing to report, the
  // append gives one line, and the one earlier run remains.
  const Case cases[] = {
      {"a FIFO", [](Fixture& f) { ASSERT_EQ(::mkfifo(f.history.c_str(), 0644), 0); }, nullptr, false, 1, 1, 0,
       {kHistoryFileName}},
      {"a link to a history outside", [](Fixture& f) { fs::create_symlink(f.outside / kHistoryFileName, f.history); },
       nullptr, false, 1, 1, 0, {kHistoryFileName}},
      {"a dangling link", [](Fixture& f) { fs::create_symlink(f.outside / "none", f.history); }, nullptr, false, 1, 1, 0,
       {kHistoryFileName}},
      {"a folder", [](Fixture& f) { fs::create_directory(f.history); }, nullptr, false, 1, 1, 0, {kHistoryFileName}},
      {"unreadable (mode 000)",
       [](Fixture& f) {
         WriteBytes(f.history, Line(kLost) + "\n");
         fs::permissions(f.history, fs::perms::none);
       },
       nullptr, false, 1, 1, 0, {kHistoryFileName}},
      {"a line with a map out of range",
       [](Fixture& f) {
         WriteBytes(f.history, Line(kLost) + "\n" + R"({"date":"2026-12-22","seed":9,"outcome":"ending","maps":2147483647,"battles_won":3,"party":[]})" + "\n");
       },
       nullptr, true, 1, 0, 2, {kHistoryFileName, kHistorySummaryName}},
      {"a full disk during the append", [](Fixture& f) { ASSERT_TRUE(AppendRun(f.save, kLost)); },
       [](const fs::path& save) { return AppendOnAFullDisk(save, 20); }, false, 0, 1, 1,
       {kHistoryFileName, kHistorySummaryName}},
      {"a full disk before the append", [](Fixture& f) { ASSERT_TRUE(AppendRun(f.save, kLost)); },
       [](const fs::path& save) { return AppendOnAFullDisk(save, 0); }, false, 0, 1, 1,
       {kHistoryFileName, kHistorySummaryName}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.make(f);
    // The open is tried for the mode 000 case alone; on a FIFO an open for reading would wait for
    // a writer. If it succeeds, the process still has the power to read everything and the case
    // would prove nothing, so it is reported as a failure and skipped.
    if (int fd = c.name == std::string("unreadable (mode 000)") ? ::open(f.history.c_str(), O_RDONLY) : -1; fd >= 0) {
      ::close(fd);
      ADD_FAILURE() << "this process reads files of mode 000, the case cannot be made";
      continue;
    }
    // Asks symlink_status first, so that a link is not followed and a FIFO is not read, which
    // could block.
    const std::string historyBefore = fs::is_regular_file(fs::symlink_status(f.history)) ? ReadBytes(f.history) : "";

    testing::internal::CaptureStderr();
    // The result is dropped; what matters here is the number of complaints, and that the title has
    // looked once before the run ends.
    ReadHistory(f.save);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(err), c.readLines) << err;
    if (c.readLines > 0) {
      EXPECT_NE(err.find(f.history.string()), std::string::npos) << "names the file: " << err;
    }

    testing::internal::CaptureStderr();
    // Without a special append the run added is kWon, so a success raises the count shown below by
    // one.
    bool appended = c.append ? c.append(f.save) : AppendRun(f.save, kWon);
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(appended, c.appended);
    EXPECT_EQ(Lines(err), c.appendLines) << err;

    testing::internal::CaptureStderr();
    HistorySummary shown = ReadHistory(f.save);
    err = testing::internal::GetCapturedStderr();
    // This is the title's second look, after the append, and it must be silent even where the
    // trouble is still there.
    EXPECT_EQ(err, "") << "said once";
    EXPECT_EQ(shown.totals.runs, c.runs);
    // Guards the case with map 2147483647: a number from a refused line must not reach the best
    // map.
    EXPECT_LE(shown.totals.bestMap, 8);

    if (!appended && fs::is_regular_file(fs::symlink_status(f.history))) {
      EXPECT_EQ(ReadBytes(f.history), historyBefore) << "a failed append leaves the history as it was";
    }
    EXPECT_EQ(f.Outside(), f.before) << "nothing written outside the save folder";
    // The exact list also shows that no temporary file is left behind and that a summary exists
    // only where the history could be read.
    EXPECT_EQ(f.SaveNames(), c.names);
  }
}

// The line after a full disk starts clean: nothing of the cut write is glued to it.
TEST(RunHistory, TheRunAfterAFullDiskIsReadWhole) {
  TempFolder dir;
  ASSERT_TRUE(AppendRun(dir.path(), kLost));
  testing::internal::CaptureStderr();
  // Room for 30 bytes lets part of the line be written before the limit stops it. The complaint is
  // captured only to keep it out of the test's output.
  EXPECT_FALSE(AppendOnAFullDisk(dir.path(), 30));
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(AppendRun(dir.path(), kWon));
  testing::internal::CaptureStderr();
  // A fragment left behind would join the next line and cost kWon, or be reported as a bad line;
  // both runs and an empty stderr rule out either.
  EXPECT_EQ(LoadRuns(dir.path()), (std::vector<RunRecord>{kLost, kWon}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ExpectSame(ReadHistory(dir.path()), Whole(dir.path()), "the summary");
}

// However the history or its summary changed between two reads, the title shows what the whole
// history holds; only the summary is ever written.
TEST(RunHistory, TheSummaryFollowsTheHistory) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> change;
    // Complaints about the history itself are not meant by this flag; the one case that has them
    // is counted by name further down.
    bool complains;  // one line about the summary
  };
  // Makes distinct runs, as the seed is 1000 + i. Multiples of 3 are wins on map 8, the others
  // losses on maps 1 to 7. For example, run(29) is a loss dated 2026-11-19 with seed 1029, map 2
  // and 29 battles.
  auto run = [](int i) {
    return RunRecord{"2026-11-" + std::to_string(10 + i % 20), static_cast<uint64_t>(1000 + i),
                     i % 3 == 0 ? "ending" : "gameover", i % 3 == 0 ? 8 : 1 + i % 7, i % 30, {"Ninja", "Angel"}};
  };
  // A change to the history is taken up silently, while a summary that is present but unusable
  // gives one line; a summary merely missing gives none. Cutting the history at the first newline
  // from byte 300 keeps three whole runs, as the first three lines take 104, 106 and 106 bytes.
  const Case cases[] = {
      {"nothing", [](Fixture&) {}, false},
      {"lines an older build appended",
       [&](Fixture& f) {
         // Leaves the summary five runs behind the file, so the read must count on from where the
         // summary ends.
         for (int i = 30; i < 35; ++i) AddBytes(f.history, Line(run(i)) + "\n");
       },
       false},
      {"an older build's run after a damaged line", [&](Fixture& f) { AddBytes(f.history, "{oops\n" + Line(run(40)) + "\n"); },
       false},
      {"the history cut back to a few runs",
       [](Fixture& f) { fs::resize_file(f.history, ReadBytes(f.history).find('\n', 300) + 1); }, false},
      {"the history replaced by one as long",
       [](Fixture& f) {
         std::string text = ReadBytes(f.history);
         // The offset 7 is the length of "seed": with its quotes and colon, so the first digit is
         // replaced: 1029 becomes 9029. The file keeps its length, so size alone cannot reveal the
         // change.
         text[text.rfind("\"seed\":") + 7] = '9';  // the last run's seed, in the bytes the summary checks
         WriteBytes(f.history, text);
       },
       false},
      {"the history deleted and begun again",
       [&](Fixture& f) {
         // The new history holds one run while the old summary speaks of 30; the summary must not
         // be believed.
         fs::remove(f.history);
         ASSERT_TRUE(AppendRun(f.save, run(50)));
       },
       false},
      {"the history deleted", [](Fixture& f) { fs::remove(f.history); }, false},
      {"the summary deleted", [](Fixture& f) { fs::remove(f.summary); }, false},
      {"the summary garbled", [](Fixture& f) { WriteBytes(f.summary, "{\"version\":1,"); }, true},
      {"the summary cut short", [](Fixture& f) { fs::resize_file(f.summary, fs::file_size(f.summary) / 2); }, true},
      {"the summary with more wins than runs",
       [](Fixture& f) {
         auto j = nlohmann::json::parse(ReadBytes(f.summary));
         // Still valid JSON with the right fields, so only a check of the counts against each
         // other can refuse it.
         j["wins"] = j["runs"].get<int>() + 1;
         WriteBytes(f.summary, j.dump());
       },
       true},
      {"the summary of another version",
       [](Fixture& f) {
         auto j = nlohmann::json::parse(ReadBytes(f.summary));
         // Nothing else is altered, so the version number alone must be enough to set the summary
         // aside.
         j["version"] = 2;
         WriteBytes(f.summary, j.dump());
       },
       true},
      {"the summary a link to a file outside",
       [](Fixture& f) {
         fs::remove(f.summary);
         // The target holds a good run of its own, so following the link would either read a
         // stranger's file or, on rewriting, change it; the Outside() comparison catches the
         // latter.
         fs::create_symlink(f.outside / kHistoryFileName, f.summary);
       },
       true},
      {"the summary a FIFO",
       [](Fixture& f) {
         fs::remove(f.summary);
         // Opening this for reading in the ordinary way would wait for a writer, so the title must
         // notice what it is first.
         ASSERT_EQ(::mkfifo(f.summary.c_str(), 0644), 0);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    for (int i = 0; i < 29; ++i) AddBytes(f.history, Line(run(i)) + "\n");
    // The 29 raw lines have no summary yet; this append is the 30th run.
    ASSERT_TRUE(AppendRun(f.save, run(29)));  // and the summary is made
    f.before = f.Outside();
    c.change(f);
    testing::internal::CaptureStderr();
    HistorySummary shown = ReadHistory(f.save);
    std::string err = testing::internal::GetCapturedStderr();
    if (c.complains) {
      EXPECT_NE(err.find(f.summary.string()), std::string::npos) << err;
    }
    // The damaged line is the one case that complains about the history, so its name adds one to
    // the expected count.
    EXPECT_EQ(Lines(err), (c.complains ? 1 : 0) + (c.name == std::string("an older build's run after a damaged line")))
        << err;
    // Whole() reads all lines and reports the damaged one again; that message is captured and
    // dropped, as it is not the title's.
    testing::internal::CaptureStderr();
    ExpectSame(shown, Whole(f.save), "what the history holds");
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(f.Outside(), f.before) << "nothing written outside the save folder";
    // With the history deleted no summary is required. Otherwise a regular file must stand there
    // again, also where a link or FIFO stood, and reading it must give the same answer as before.
    if (fs::exists(f.history)) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.summary))) << "a summary again";
      ExpectSame(ReadHistory(f.save), shown, "read again from the summary it wrote");
    }
  }
}

// The title reads the summary and what follows it, never the lines the summary covers: those
// may be overwritten (keeping the bytes the summary checks) without the counts changing.
TEST(RunHistory, TheTitleDoesNotReadTheLinesTheSummaryCovers) {
  TempFolder dir;
  // Odd numbers are wins, 19 of the 39; the append below adds one more, giving the 40 runs and 20
  // wins expected at the end.
  for (int i = 0; i < 39; ++i) AddBytes(dir.path() / kHistoryFileName, Line(i % 2 ? kWon : kLost) + "\n");
  ASSERT_TRUE(AppendRun(dir.path(), kWon));
  const HistorySummary before = ReadHistory(dir.path());
  const fs::path history = dir.path() / kHistoryFileName;
  std::string text = ReadBytes(history);
  // Overwrites newlines as well, leaving the length and the last 200 bytes alone. A read that
  // parsed the covered part would lose nearly all the runs.
  std::fill(text.begin(), text.end() - 200, '#');
  WriteBytes(history, text);
  ExpectSame(ReadHistory(dir.path()), before, "the summary's counts");
  EXPECT_EQ(before.totals, (RunTotals{40, 20, 8}));
  EXPECT_EQ(before.recent.size(), static_cast<size_t>(kRecentRuns));
}

TEST(RunHistory, ARecordSaysWhatTheReportSaysOfTheRun) {
  // Has one lost battle among the won ones, a step with no battle, and null parties in early
  // steps, so the counting has to cope with each of these.
  nlohmann::json report = {
      {"maps", {{{"level", 7}}, {{"level", 8}}, {{"level", 9}}}},
      {"steps",
       {{{"type", "敌人"}, {"battle", {{"result", "won"}}}, {"before", nullptr}, {"after", nullptr}},
        {{"type", "宝藏"}, {"before", nullptr}, {"after", nullptr}},
        {{"type", "精英"}, {"battle", {{"result", "lost"}}}},
        {{"type", "精英"},
         {"battle", {{"result", "won"}}},
         {"before", {{"members", {{{"cha", "Archer"}}}}}},
         {"after", {{"members", {{{"cha", "Ninja"}}, {{"cha", "Angel"}}}}}}}}}};
  RunRecord r = RecordFromReport(report, 5, "ending", "2026-12-23");
  EXPECT_EQ(r.maps, 8) << "map 9 is built on the way to the ending, never played";
  EXPECT_EQ(r.battlesWon, 2);
  // Taken from "after" of the last step, the party as it left the node, not from "before", which
  // holds Archer.
  EXPECT_EQ(r.party, (std::vector<std::string>{"Ninja", "Angel"}));
  report["steps"].back().erase("after");
  EXPECT_EQ(RecordFromReport(report, 5, "gameover", "d").party, std::vector<std::string>{"Archer"})
      << "a run that ends in a node: the party as it entered";
  // A report with neither maps nor steps gives a record with 0 maps instead of an error.
  EXPECT_EQ(RecordFromReport(nlohmann::json::object(), 5, "gameover", "d").maps, 0);
}

TEST(RunHistory, GameOverAddsTheRunBesideTheDeletedSave) {
  GameScene g;
  g.Step();
  g.manager().GameOver();
  g.Step();
  EXPECT_FALSE(std::filesystem::exists(g.folder().saveFile()));
  auto runs = LoadRuns(g.folder().path());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].outcome, "gameover");
  // The seed is the scene's own, so the line was made from the run just played.
  EXPECT_EQ(runs[0].seed, 7u);
  EXPECT_EQ(runs[0].maps, 1);
}

// A FIFO in the history's place once held the run's end for ever.
TEST(RunHistory, AFifoForTheHistoryDoesNotHoldUpTheRunsEnd) {
  GameScene g;
  g.Step();
  const fs::path history = g.folder().path() / kHistoryFileName;
  // Opening a FIFO for writing waits until somebody reads it, and nobody does here, so a plain
  // open in GameOver would hang the test.
  ASSERT_EQ(::mkfifo(history.c_str(), 0644), 0);
  testing::internal::CaptureStderr();
  g.manager().GameOver();
  g.Step();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fs::exists(g.folder().saveFile()));
  // The FIFO is left in place, neither replaced nor removed; the run is lost with a message, and
  // the save is deleted all the same.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(history)));
  EXPECT_NE(err.find("fateroll: cannot add the run to " + history.string()), std::string::npos) << err;
}

}  // namespace
