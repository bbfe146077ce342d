#pragma once
// The program played as a player's machine would run it, and the run report it writes, as the
// end-to-end tests read it: the wall-clock figures, which differ from run to run, are dropped, so
// what is left is the game's own doing. A report that is missing or not JSON reads as discarded.
// The test target defines FATEROLL_BINARY.
//
//   nlohmann::json r = PlayProgram(dir.path(), "--headless --bot --seed 11 --until title");
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

inline nlohmann::json ReadReport(const std::string& file) {
  std::ifstream in(file);
  nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
  if (r.is_object()) {
    r.erase("wall_seconds");
    r.erase("startup_seconds");
  }
  return r;
}

// Muted, in English, with its save and report in `dir`; `options` come after the common ones,
// `env` before the program. A failed run is recorded as a test failure.
inline nlohmann::json PlayProgram(const std::filesystem::path& dir, const std::string& options,
                                  const std::string& env = "") {
  const std::string report = (dir / "report.json").string();
  const std::string command = env + " '" + FATEROLL_BINARY + "' --mute --lang en --save-dir '" + dir.string() +
                              "' --report '" + report + "' " + options + " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadReport(report);
}
