/*
 * Plays a batch of bot games one after another and prints a table of how they went. Each run gets
 * its own app, seed and temporary save folder, is stepped until it quits or has an outcome, and
 * then has its report added to the table. The folders are removed as the batch goes, and the text
 * is printed once at the end.
 */
#include "game/bot/Runs.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "game/bot/Bot.h"

namespace {

// A run that never ends (a bot waiting for good) still stops: three hours of game time.
constexpr unsigned long long kFrameCap = 60ull * 60 * 60 * 3;

}  // namespace

void RunsTable::Add(const nlohmann::json& report, const std::string& outcome) {
  ++runs;
  // The outcome passed in wins; the report's own is read only when that is empty. Other outcomes
  // raise runs alone, so endings and gameovers need not add up to it.
  const std::string ended = !outcome.empty() ? outcome : report.is_object() ? report.value("outcome", "") : "";
  endings += ended == "ending";
  gameovers += ended == "gameover";
  if (!report.contains("steps") || !report["steps"].is_array()) return;
  for (const auto& step : report["steps"]) {
    const int map = step.value("map", 0);
    // Maps count from 1, so row 0 stays unused, and a step without a map reads as 0 and is
    // skipped.
    if (map < 1 || map > kMapLevels) continue;
    Row& row = byMap[static_cast<size_t>(map)];
    if (step.contains("battle") && step["battle"].is_object()) {
      const auto& b = step["battle"];
      ++row.fought;
      row.turns += b.value("turns", 0);
      // A battle with neither result still counts as fought and adds its turns, so won plus lost
      // can fall short of fought.
      const std::string result = b.value("result", "");
      row.won += result == "won";
      row.lost += result == "lost";
    }
    if (step.contains("revival") && step["revival"].is_object()) ++row.revivals;
  }
}

std::string RunsTable::Text() const {
  std::string out = std::to_string(runs) + " runs: " + std::to_string(endings) + " reached the ending, " +
                    std::to_string(gameovers) + " ended in a lost revival game\n";
  out += "map  fought  won  lost  revivals  turns/battle\n";
  char line[96];
  for (int m = 1; m <= kMapLevels; ++m) {
    const Row& r = byMap[static_cast<size_t>(m)];
    // Ten turns over three battles print as 3.3; a map without battles prints 0.0 instead of
    // dividing by zero.
    const double turns = r.fought > 0 ? static_cast<double>(r.turns) / r.fought : 0.0;
    std::snprintf(line, sizeof line, "%3d  %6d  %3d  %4d  %8d  %12.1f\n", m, r.fought, r.won, r.lost, r.revivals, turns);
    out += line;
  }
  return out;
}

int PlayRuns(const eng::AppOptions& options) {
  RunsTable table;
  const uint64_t first = options.seed.value_or(1);
  // The process id keeps batches running at the same time out of each other's folders.
  const auto folder = std::filesystem::temp_directory_path() / ("fateroll-runs-" + std::to_string(getpid()));
  for (int i = 0; i < options.runs.value_or(0); ++i) {
    eng::AppOptions o = options;
    // Consecutive seeds make a run repeatable alone: with a first seed of 5, the third run uses 7.
    o.seed = first + static_cast<uint64_t>(i);
    o.mute = true;
    o.saveDir = (folder / std::to_string(i)).string();
    if (!o.frames) o.frames = kFrameCap;
    std::filesystem::create_directories(o.saveDir);
    // With --save-dir every run continues from the save found there, which is never changed.
    if (const auto from = std::filesystem::path(options.saveDir) / "SaveFile.json"; !options.saveDir.empty() && std::filesystem::exists(from))
      std::filesystem::copy_file(from, std::filesystem::path(o.saveDir) / "SaveFile.json");
    {
      // The inner block ends the app before its save folder is removed. The bot is declared after
      // the app it refers to, so it goes first.
      eng::App app(o);
      app.LoadScene(1);
      Bot bot(app, *o.seed);
      // A run ends at the ending or at a lost revival game, where the title would start the next.
      while (!app.quitRequested() && app.outcome() == "stopped") app.Step();
      table.Add(app.report(), app.outcome());
    }
    std::filesystem::remove_all(o.saveDir);
  }
  std::filesystem::remove_all(folder);
  std::fputs(table.Text().c_str(), stdout);
  return 0;
}
