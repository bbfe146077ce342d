/*
 * Checks how a language is chosen and what is reported about a run. The first test feeds option
 * and locale pairs to LangFor, then checks the names kept in files. The second plays one step of
 * scene 1 in a headless app for each language, and reads the report only after the inner block has
 * destroyed the app. The last compares a snapshot of a live party with the game data and with the
 * changes made to it.
 */
#include "game/flow/RunReport.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/scenes/GameScenes.h"
#include "game/model/GameData.h"
#include "game/flow/GameManager.h"
#include "game/model/Language.h"
#include "game/model/TeamManager.h"
#include "support/GameScene.h"
#include "support/HeadlessApp.h"

namespace {

TEST(Language, OptionFirstThenTheLocale) {
  struct Case {
    const char* lang;
    const char* locale;
    Lang chosen;
  };
  // An option that names no known language counts as none: "fr" with zh_TW.UTF-8 falls through to
  // the locale and gives zhHant, while "zh-Hans" beats that same locale. With both empty the
  // answer is en.
  const Case cases[] = {
      {"zh", "en_US.UTF-8", Lang::zhHans},  {"zh-Hans", "zh_TW.UTF-8", Lang::zhHans}, {"zh-Hant", "C", Lang::zhHant},
      {"en", "zh_CN.UTF-8", Lang::en},      {"", "zh_CN.UTF-8", Lang::zhHans},        {"", "zh", Lang::zhHans},
      {"", "zh_SG.UTF-8", Lang::zhHans},    {"", "zh_TW.UTF-8", Lang::zhHant},        {"", "zh_HK.UTF-8", Lang::zhHant},
      {"", "zh_MO", Lang::zhHant},          {"", "en_GB.UTF-8", Lang::en},            {"", "", Lang::en},
      {"", "C", Lang::en},                  {"fr", "zh_TW.UTF-8", Lang::zhHant},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LangFor(c.lang, c.locale), c.chosen) << "lang '" << c.lang << "' locale '" << c.locale << "'";
  // What files keep: Simplified stays "zh", as files written before Traditional existed say it.
  EXPECT_EQ(StoredName(Lang::zhHans), "zh");
  EXPECT_EQ(StoredName(Lang::zhHant), "zh-Hant");
  EXPECT_EQ(StoredName(Lang::en), "en");
  for (Lang l : kLangs) EXPECT_EQ(LangNamed(StoredName(l)), l);
}

TEST(RunReport, GameSceneWritesVersionLanguageAndOutcome) {
  for (const char* lang : {"zh", "en", "zh-Hant"}) {
    SCOPED_TRACE(lang);
    TempFolder reportDir;
    auto reportFile = reportDir.path() / "report.json";
    {
      HeadlessApp app(3, [&](eng::AppOptions& o) {
        o.extra["--lang"] = lang;
        o.report = reportFile.string();
      });
      RegisterGameScenes();
      app->LoadScene(1);
      app->Step();
      // Both Chinese scripts set isChinese. The std::string makes this a comparison of text, not
      // of pointers.
      EXPECT_EQ(app->scene().FindWithTag("Tag_gameManager")->GetComponent<GameManager>()->isChinese, std::string(lang) != "en");
    }
    // With exceptions off, malformed or absent content parses to a discarded value, which
    // is_object() rejects before any key is looked up.
    nlohmann::json report = nlohmann::json::parse(std::ifstream(reportFile), nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["version"], 1);
    EXPECT_EQ(report["lang"], lang);
    EXPECT_EQ(report["outcome"], "stopped");
  }
}

TEST(RunReport, PartySnapshotNamesMembersAndColours) {
  GameScene g;
  // An uneven order of faces on the second die, so that a snapshot mixing up dice or faces would
  // not match.
  g.team().list_dice[1]->list_diceColor = {DiceColor::Blue, DiceColor::Yellow, DiceColor::Green,
                                           DiceColor::Red,  DiceColor::Blue,   DiceColor::Blue};
  g.manager().DeadDiceAmount = 4;
  nlohmann::json s = PartySnapshot(g.team(), g.manager());
  const GameData& data = Data();
  EXPECT_EQ(s["teamHp"], data.teamHp);
  EXPECT_EQ(s["deadDiceAmount"], 4);
  ASSERT_EQ(s["members"].size(), 4u);
  for (size_t k = 0; k < 4; ++k)
    EXPECT_EQ(s["members"][k], (nlohmann::json{{"cha", Name(data.members[k].cha)}, {"Attack", data.members[k].Attack}}));
  ASSERT_EQ(s["dice"].size(), 4u);
  EXPECT_EQ(s["dice"][1], (nlohmann::json{"Blue", "Yellow", "Green", "Red", "Blue", "Blue"}));
}

}  // namespace
