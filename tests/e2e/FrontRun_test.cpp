// The program run whole from its front end: with no options it opens on the title, and the bot
// finds its way from there into the game, or from the ending back to the title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameScene.h"

namespace {

nlohmann::json RunProgram(const TempFolder& dir, const std::string& options) {
  const std::string report = (dir.path() / "report.json").string();
  const std::string command = std::string("'") + FATEROLL_BINARY + "' --headless --mute --lang en --seed 3 --save-dir '" +
                              dir.path().string() + "' --report '" + report + "' " + options + " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(report);
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(FrontRun, WithNoSceneTheBotGoesFromTheTitleThroughTheIntroToMapOne) {
  TempFolder dir;
  nlohmann::json r = RunProgram(dir, "--bot --frames 1200");
  ASSERT_FALSE(r.is_discarded());
  ASSERT_EQ(r["maps"].size(), 1u) << "the title and the intro come first, then map 1";
  EXPECT_EQ(r["maps"][0]["level"], 1);
  EXPECT_GT(r["frames"], 12 * 60);
  EXPECT_EQ(r["outcome"], "stopped");
}

TEST(FrontRun, UntilTitleStopsWhenTheEndingHasLedBackToTheTitle) {
  TempFolder dir;
  std::ofstream(dir.saveFile()) << R"({"_version": 1, "mapLevel": 8})" << "\n";
  nlohmann::json r = RunProgram(dir, "--bot --scene 2 --until title");
  ASSERT_FALSE(r.is_discarded());
  EXPECT_EQ(r["outcome"], "ending");
  EXPECT_GT(r["frames"], 7 * 60) << "the ending takes clicks only from 7 s";
  EXPECT_FALSE(std::filesystem::exists(dir.saveFile()));
}

// The save written as the last map is won outlives the game when it is killed before the ending
// opens: continuing it opens the ending (which deletes it), builds no ninth map, says nothing.
TEST(FrontRun, ASaveOfTheLastMapWonContinuesIntoTheEnding) {
  TempFolder dir;
  std::ofstream(dir.saveFile()) << R"({"_version": 1, "mapLevel": 8, "teamHP": 30})" << "\n";
  nlohmann::json r = RunProgram(dir, "--scene 1 --until ending");
  ASSERT_FALSE(r.is_discarded());
  EXPECT_EQ(r["outcome"], "ending");
  EXPECT_TRUE(r["maps"].empty()) << r["maps"].dump();
  EXPECT_LE(r["frames"], 3);
  EXPECT_FALSE(std::filesystem::exists(dir.saveFile()));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "SaveFile.json.bad"));
}

TEST(FrontRun, UntilEndingStopsAsTheEndingOpens) {
  TempFolder dir;
  nlohmann::json r = RunProgram(dir, "--scene 2 --until ending");
  ASSERT_FALSE(r.is_discarded());
  EXPECT_EQ(r["outcome"], "ending");
  EXPECT_LE(r["frames"], 1);
}

}  // namespace
