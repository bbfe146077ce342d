/*
 * Follows the settings from their file to the options of a run. They are saved and read back in
 * scratch folders, and a file that cannot be used must give all the defaults and a message on
 * stderr. For a run the order matters: the command line is parsed first, then ApplySettings fills
 * what it left open, so an explicit --lang wins. The last test fixes which language tags are
 * accepted and the wording of the errors.
 */
#include "game/model/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/CommandLine.h"
#include "support/GameScene.h"
#include "support/HeadlessApp.h"

namespace {

// The values go in by position, so reordering the fields of Settings changes what they mean. The
// language, fullscreen, the speed and the last two flags differ from their defaults, so losing one
// of them on the way to disk and back shows up.
const Settings kChanged{0.3f, 0.7f, "zh", true, 4, true, true};

TEST(Settings, WrittenSettingsReadBackAndNoFileGivesTheDefaults) {
  TempFolder dir;
  EXPECT_EQ(LoadSettings(dir.path()), Settings{});
  ASSERT_TRUE(SaveSettings(dir.path(), kChanged));
  EXPECT_EQ(LoadSettings(dir.path()), kChanged);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.tmp")) << "the temporary file is renamed";
}

TEST(Settings, AFileThatCannotBeUsedGivesTheDefaultsAndOneLine) {
  // Each text has one fault, in its syntax or in a single value. One bad value costs the whole
  // file: the truncated text has a good music volume before the break, and still the defaults are
  // expected throughout.
  const std::vector<std::pair<const char*, std::string>> bad = {
      {"empty", ""},
      {"truncated", R"({"music": 0.5, "effe)"},
      {"not an object", "[0.5]"},
      {"volume as text", R"({"music": "loud"})"},
      {"volume above one", R"({"effects": 1.5})"},
      {"unknown language", R"({"lang": "fr"})"},
      {"fullscreen as a number", R"({"fullscreen": 1})"},
      {"a speed the game has not", R"({"speed": 3})"},
      {"speed as a fraction", R"({"speed": 2.5})"},
      {"speed as text", R"({"speed": "4x"})"},
      {"colour-blind as text", R"({"colour_blind": "yes"})"},
      {"intro seen as a number", R"({"intro_seen": 1})"},
  };
  for (const auto& [name, text] : bad) {
    SCOPED_TRACE(name);
    TempFolder dir;
    std::ofstream(dir.path() / Settings::kFileName, std::ios::binary) << text;
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSettings(dir.path()), Settings{});
    std::string err = testing::internal::GetCapturedStderr();
    // One line break means exactly one line was written.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  SCOPED_TRACE("a directory");
  TempFolder dir;
  // A folder in the file's place can be found but not read as a file. Here only some message is
  // required, not a single line.
  std::filesystem::create_directory(dir.path() / Settings::kFileName);
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadSettings(dir.path()), Settings{});
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

// A file written before a setting existed reads as before, the new setting at its default.
TEST(Settings, KeysLeftOutKeepTheirDefaults) {
  TempFolder dir;
  std::ofstream(dir.path() / Settings::kFileName) << R"({"music": 0.4})";
  Settings s = LoadSettings(dir.path());
  // A decimal such as 0.4 has no exact float, so the comparison allows for rounding.
  EXPECT_FLOAT_EQ(s.music, 0.4f);
  EXPECT_FLOAT_EQ(s.effects, 1);
  EXPECT_EQ(s.lang, "");
  EXPECT_EQ(s.speed, 1);
  EXPECT_FALSE(s.colourBlind);
  EXPECT_FALSE(s.introSeen);
}

TEST(Settings, TheCommandLineStillDecidesForItsRun) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* lang;
    bool fullscreen;
  };
  // The settings applied to each case are kChanged: "zh" and fullscreen on.
  const Case cases[] = {
      {"settings fill what is left open", {}, "zh", true},
      {"--lang wins", {"--lang", "en"}, "en", true},
      {"--fullscreen stays on", {"--fullscreen"}, "zh", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::AppOptions o = eng::ParseCommandLine(c.args, GameOptions()).options;
    ApplySettings(kChanged, o);
    EXPECT_EQ(o.Value(kLangOption), c.lang);
    EXPECT_EQ(o.fullscreen, c.fullscreen);
  }
  eng::AppOptions o;
  // Default settings must leave the options untouched: an empty language is not a choice.
  ApplySettings(Settings{}, o);
  EXPECT_EQ(o.Value(kLangOption), "") << "no setting: the system's language";
  EXPECT_FALSE(o.fullscreen);
}

TEST(Settings, TheGameTakesItsLanguageOnTheCommandLine) {
  eng::SetProgramIdentity(HeadlessApp::kGameIdentity);  // as main says it: the lines name the game
  for (const char* lang : {"en", "zh", "zh-Hans", "zh-Hant"}) {
    // The tag is kept as typed, so "zh" is not turned into "zh-Hans" here.
    auto r = eng::ParseCommandLine({"--lang", lang}, GameOptions());
    EXPECT_EQ(r.error, "") << lang;
    EXPECT_EQ(r.options.Value(kLangOption), lang);
  }
  EXPECT_EQ(eng::ParseCommandLine({"--lang=zh-Hant"}, GameOptions()).options.Value(kLangOption), "zh-Hant");
  // Upper case is refused, and an empty value gets this message too; only a missing value gets the
  // other one below.
  for (const char* lang : {"fr", "", "zh-TW", "EN"})
    EXPECT_EQ(eng::ParseCommandLine({"--lang", lang}, GameOptions()).error,
              std::string("fateroll: --lang must be en, zh-Hans (or zh) or zh-Hant, not '") + lang + "' (see --help)");
  EXPECT_EQ(eng::ParseCommandLine({"--lang"}, GameOptions()).error,
            "fateroll: --lang needs a value: en|zh-Hans|zh-Hant (see --help)");
  const std::string help = eng::HelpText(GameOptions());
  // The heading is part of the searched text, so this also checks that --lang is the first option
  // listed.
  EXPECT_NE(help.find("options:\n  --lang en|zh-Hans|zh-Hant     language of the game's texts"), std::string::npos)
      << "first, as before:\n" << help;
}

}  // namespace
