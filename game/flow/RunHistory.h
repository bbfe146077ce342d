#pragma once
// Every finished run (the ending or a lost revival game), one JSON object a line in
// history.jsonl beside the save file. It is kept apart from the save, which both endings delete.
//
// The history only grows, so the title never reads it whole: history.summary.json beside it holds
// the counts and the last runs, and the number of history bytes they cover. Reading folds in only
// the lines past that point (the run just added, or lines an older build appended), and the
// summary is made afresh from the whole history when it is missing, damaged or no longer matches
// (the history was cut, replaced or edited).
//
// A line that cannot be read (cut short by a crash, edited by hand, a value no run can have) is
// skipped with one line on stderr when it is first read; the others still count. The history is
// never read or written through a link, and a FIFO, a folder or an unreadable file in its place
// is named in one line and shows as no history.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct RunRecord {
  std::string date;     // UTC, YYYY-MM-DD
  uint64_t seed = 0;
  std::string outcome;  // "ending" or "gameover"
  int maps = 0;         // the last map played
  int battlesWon = 0;
  std::vector<std::string> party;  // enum_cha member names, as the report writes them

  bool operator==(const RunRecord&) const = default;
};

struct RunTotals {
  int runs = 0, wins = 0, bestMap = 0;

  bool operator==(const RunTotals&) const = default;
};

inline constexpr const char* kHistoryFileName = "history.jsonl";
inline constexpr const char* kHistorySummaryName = "history.summary.json";
// How many of the last runs the title lists.
inline constexpr int kRecentRuns = 20;

// What the title shows: the counts of every readable run and the last kRecentRuns, oldest first.
struct HistorySummary {
  RunTotals totals;
  std::vector<RunRecord> recent;
};

// What the run report says of the run that just ended.
RunRecord RecordFromReport(const nlohmann::json& report, uint64_t seed, std::string outcome, std::string date);
// Adds one line (a short write is cut back off, so a full disk never leaves half a line), then
// brings the summary up to date.
bool AppendRun(const std::filesystem::path& folder, const RunRecord& run);
// The title's read: the summary and the lines past it, in time and memory that do not grow with
// the history. Writes the summary when it moved on.
HistorySummary ReadHistory(const std::filesystem::path& folder);
// Every readable run of the whole history, oldest first (for checks; the title reads the summary).
std::vector<RunRecord> LoadRuns(const std::filesystem::path& folder);
RunTotals Totals(const std::vector<RunRecord>& runs);

// Whether a line's values are ones a run can have (a hand-edited "maps": 2147483647 is not).
bool Plausible(const RunRecord& run);

// For the running app: the run ended with `outcome`; appended in its save folder, unless no map
// was played in this process.
void RecordRunEnd(const std::string& outcome);
