// Arbitrary bytes as history.jsonl and, after a 0 byte, as history.summary.json. The readers must
// not crash, hang or leak; every run they give back must be one a run can have; and the title's
// read must agree with a reading of the whole history whenever it had no summary of its own to
// trust (none, or one made from this history), however the history grew since.
//
// The first byte picks the case: bit 0, a summary follows the 0 byte (else all is history);
// bit 1, the history is read in two parts, as if an older build appended the second after the
// summary was made.
//
// Build with the whole engine instrumented, so the fuzzer sees the readers' branches:
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DFATEROLL_FUZZ=ON -DFATEROLL_WERROR=OFF
//   ninja -C build-fuzz fuzz_history
//   build-fuzz/fuzz_history -close_fd_mask=2 fuzz/corpus/history
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/flow/RunHistory.h"

#include "FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

fs::path gDir;

void Check(bool ok, const char* what) { fuzz::Check("history", ok, what); }

void Write(const fs::path& p, const std::string& bytes, bool append) {
  std::ofstream out(p, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The whole history as the title should show it.
HistorySummary Whole() {
  std::vector<RunRecord> runs = LoadRuns(gDir);
  for (const RunRecord& r : runs) Check(Plausible(r), "an impossible run was read");
  size_t from = runs.size() > static_cast<size_t>(kRecentRuns) ? runs.size() - kRecentRuns : 0;
  return {Totals(runs), {runs.begin() + static_cast<std::ptrdiff_t>(from), runs.end()}};
}

bool Same(const HistorySummary& a, const HistorySummary& b) { return a.totals == b.totals && a.recent == b.recent; }

// What holds of any summary, trusted or not.
void CheckShape(const HistorySummary& s) {
  Check(s.totals.runs >= 0 && s.totals.wins >= 0 && s.totals.wins <= s.totals.runs, "counts that cannot be");
  Check(s.totals.bestMap >= 0 && s.totals.bestMap <= 8, "a best map no run reaches");
  Check(s.recent.size() == static_cast<size_t>(std::min(s.totals.runs, kRecentRuns)), "not the last runs");
  for (const RunRecord& r : s.recent) Check(Plausible(r) && r.maps <= s.totals.bestMap, "an impossible run shown");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = fuzz::ScratchFolder("history");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(gDir, ec)) fs::remove_all(entry.path(), ec);
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  std::string history(reinterpret_cast<const char*>(data + 1), size - 1), summary;
  const bool withSummary = mode & 1;
  if (withSummary) {
    size_t zero = history.find('\0');
    if (zero == std::string::npos) return 0;
    summary = history.substr(zero + 1);
    history.resize(zero);
  }
  // The later part starts after a whole line, as an older build's append does.
  std::string later;
  if (mode & 2) {
    size_t cut = history.rfind('\n', history.size() / 2);
    if (cut != std::string::npos) later = history.substr(cut + 1), history.resize(cut + 1);
  }
  const fs::path historyPath = gDir / kHistoryFileName, summaryPath = gDir / kHistorySummaryName;
  Write(historyPath, history, false);
  if (withSummary) Write(summaryPath, summary, false);

  HistorySummary first = ReadHistory(gDir);
  CheckShape(first);
  if (!withSummary) Check(Same(first, Whole()), "the summary made from the history differs from it");
  Check(Same(ReadHistory(gDir), first), "a second read differs from the first");

  if (!later.empty()) {
    Write(historyPath, later, true);
    HistorySummary grown = ReadHistory(gDir);
    CheckShape(grown);
    if (!withSummary) Check(Same(grown, Whole()), "lines appended after the summary were missed");
  }

  // The game's own append is folded into whatever was shown.
  const HistorySummary before = ReadHistory(gDir);
  const RunRecord run{"2026-12-20", size, (mode & 4) ? "ending" : "gameover", 1 + mode % 8, mode % 30, {"Ninja"}};
  Check(AppendRun(gDir, run), "a run could not be added");
  HistorySummary after = ReadHistory(gDir);
  CheckShape(after);
  Check(!after.recent.empty() && after.recent.back() == run, "the added run is not the last");
  Check(after.totals.runs == before.totals.runs + 1, "the added run was not counted once");
  if (!withSummary) Check(Same(after, Whole()), "the summary and the history parted after an append");
  return 0;
}
