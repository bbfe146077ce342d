// The program run whole: the bot plays from a saved fourth map through the events it meets
// up to its first battle, and each event's change shows between the step's before and after.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameScene.h"
#include "support/ProgramReport.h"

namespace {

int Attack(const nlohmann::json& party) {
  int sum = 0;
  for (const auto& m : party["members"]) sum += m["Attack"].get<int>();
  return sum;
}

int FacesChanged(const nlohmann::json& before, const nlohmann::json& after) {
  int n = 0;
  for (size_t d = 0; d < before["dice"].size(); ++d)
    for (size_t k = 0; k < 6; ++k) n += before["dice"][d][k] != after["dice"][d][k];
  return n;
}

TEST(EventRun, TheBotPassesEveryKindOfEventAndTheReportShowsEachChange) {
  std::set<std::string> kinds;
  for (int seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder dir;
    std::ofstream(dir.saveFile()) << R"({"_version": 1, "QA0": true, "mapLevel": 3, "deadDiceAmount": 5,
      "firCha": 0, "firChaAtk": 6, "secCha": 1, "secChaAtk": 1, "thrCha": 2, "thrChaAtk": 0, "forCha": 12, "forChaAtk": 2,
      "teamHP": 20,
      "dice00": 0, "dice01": 2, "dice02": 3, "dice03": 1, "dice04": 0, "dice05": 1,
      "dice10": 0, "dice11": 2, "dice12": 3, "dice13": 1, "dice14": 2, "dice15": 3,
      "dice20": 0, "dice21": 2, "dice22": 3, "dice23": 1, "dice24": 3, "dice25": 1,
      "dice30": 0, "dice31": 2, "dice32": 3, "dice33": 1, "dice34": 2, "dice35": 2})";
    const nlohmann::json r =
        PlayProgram(dir.path(), "--headless --scene 1 --bot --until ending --seed " + std::to_string(seed));
    ASSERT_FALSE(r.is_discarded());
    const auto& steps = r["steps"];
    ASSERT_FALSE(steps.empty());
    // The events before the first battle: the bot plays every one of them.
    size_t firstBattle = 0;
    while (firstBattle < steps.size() && !steps[firstBattle].contains("battle")) ++firstBattle;
    ASSERT_LT(firstBattle, steps.size()) << "the run meets a battle";
    for (size_t i = 0; i < firstBattle; ++i) {
      const auto& s = steps[i];
      const std::string type = s["type"];
      SCOPED_TRACE(type);
      ASSERT_TRUE(s["after"].is_object()) << "back on the map after the event";
      const auto &before = s["before"], &after = s["after"];
      kinds.insert(type);
      if (type == "宝藏") {
        EXPECT_EQ(after["dice"].size(), before["dice"].size() + 1);
      } else if (type == "训练") {
        EXPECT_GT(Attack(after) + after["teamHp"].get<int>(), Attack(before) + before["teamHp"].get<int>());
      } else if (type == "改造") {
        const int changed = FacesChanged(before, after);
        EXPECT_TRUE(changed == 0 || changed == 2) << changed;
      } else if (type == "队员") {
        EXPECT_EQ(after["members"].size(), 4u);
      }
    }
  }
  // A battle won in the party's turn and the map's end may come between; the events are what count.
  const std::set<std::string> events = {"宝藏", "训练", "改造", "队员"};
  std::erase_if(kinds, [&](const std::string& k) { return !events.contains(k); });
  EXPECT_EQ(kinds, events) << "the seeds meet every kind of event";
}

}  // namespace
