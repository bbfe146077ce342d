#pragma once
// Many headless runs of the bot, one after another, each with its own seed and a fresh save
// folder, summed up per map level: battles fought, won and lost, revivals used and party turns
// per battle. The balance of the battle levels is read off this table.
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {
struct AppOptions;
}

struct RunsTable {
  static constexpr int kMapLevels = 9;
  struct Row {
    int fought = 0, won = 0, lost = 0, revivals = 0, turns = 0;
  };
  std::array<Row, kMapLevels + 1> byMap{};  // index = map level 1..9
  int runs = 0;
  int endings = 0, gameovers = 0;  // how the runs ended (the report's `outcome`)

  // Adds one run's report (its `steps`) and how it ended (`outcome`; empty: the report's own).
  void Add(const nlohmann::json& report, const std::string& outcome = "");
  std::string Text() const;
};

// Plays `options.runs` runs with seeds from options.seed (1 when unset) on, each from a copy of
// the save in options.saveDir when there is one (a later map level, say); prints the table to
// stdout. Returns 0.
int PlayRuns(const eng::AppOptions& options);
