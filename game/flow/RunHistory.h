#pragma once
// Every finished run (the ending or a lost revival game), one JSON object a line in
// history.jsonl beside the save file. It is kept apart from the save, which both endings delete.
// A line that cannot be read (cut short by a crash, edited by hand) is skipped with one line on
// stderr; the others still count.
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
};

struct RunTotals {
  int runs = 0, wins = 0, bestMap = 0;
};

inline constexpr const char* kHistoryFileName = "history.jsonl";

// What the run report says of the run that just ended.
RunRecord RecordFromReport(const nlohmann::json& report, uint64_t seed, std::string outcome, std::string date);
// Adds one line in a single write, so a crash leaves at worst one unreadable last line.
bool AppendRun(const std::filesystem::path& folder, const RunRecord& run);
std::vector<RunRecord> LoadRuns(const std::filesystem::path& folder);
RunTotals Totals(const std::vector<RunRecord>& runs);

// For the running app: the run ended with `outcome`; appended in its save folder, unless no map
// was played in this process.
void RecordRunEnd(const std::string& outcome);
