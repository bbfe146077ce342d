/*
 * Hands argument lists to the command line parser and checks the options and error text that come
 * back in one result. An empty error means the list was accepted, so the cases that read optional
 * numbers assert on it before dereferencing them. The remaining cases run the other way: refused
 * lists must give a message of a single line, and the help text must mention each option in a
 * fixed list.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, GoodOptionsParse) {
  // Both ways of giving a value are covered, "--frames 600" and "--seed=7". A repeated
  // --screenshot adds to a list instead of replacing the earlier one, and its value splits at the
  // colon: "20:b.png" becomes frame 20 and file b.png.
  auto r = eng::ParseCommandLine({"--headless", "--frames", "600", "--seed=7", "--scene", "sandbox", "--lang", "zh",
                                  "--screenshot", "10:/tmp/a.png", "--screenshot", "20:b.png", "--until", "ending"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.frames, 600u);
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(r.options.scene, "sandbox");
  EXPECT_EQ(r.options.lang, "zh");
  ASSERT_EQ(r.options.screenshots.size(), 2u);
  EXPECT_EQ(r.options.screenshots[1].frame, 20u);
  EXPECT_EQ(r.options.screenshots[1].file, "b.png");
  EXPECT_EQ(r.options.until, "ending");
  auto runs = eng::ParseCommandLine({"--headless", "--bot", "--runs", "40", "--seed", "5"});
  ASSERT_EQ(runs.error, "");
  EXPECT_EQ(*runs.options.runs, 40);
}

TEST(CommandLine, DebugLogAndTheBotsChoiceAreOffUnlessAsked) {
  auto none = eng::ParseCommandLine(std::vector<std::string>{});
  EXPECT_FALSE(none.options.log);
  EXPECT_FALSE(none.options.bot);
  auto r = eng::ParseCommandLine({"--log", "--bot-continue"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.log);
  EXPECT_TRUE(r.options.bot) << "continuing is something the bot does";
  EXPECT_TRUE(r.options.botContinue);
  EXPECT_NE(eng::ParseCommandLine({"--log=yes"}).error, "");
}

TEST(CommandLine, BadOptionsGiveOneLine) {
  // Some lists fail on one value, such as "12x" with text after its number or "5:" with no file
  // after the colon. Others fail only as a combination: --record with --replay, --runs without
  // --bot, or --runs with --report.
  const std::vector<std::vector<std::string>> bad = {
      {"--fly"},          {"--frames"},          {"--frames", "0"},       {"--frames", "12x"},
      {"--seed", "-1"},   {"--lang", "fr"},      {"--scene", "7"},        {"--until", "later"},
      {"--screenshot", "x.png"}, {"--screenshot", "5:"}, {"--headless=yes"}, {"--record", "a", "--replay", "b"},
      {"--headless", "--bot", "--runs", "0"}, {"--runs", "3"}, {"--headless", "--runs", "3"},
      {"--headless", "--bot", "--runs", "3", "--report", "r.json"},
  };
  for (const auto& args : bad) {
    auto r = eng::ParseCommandLine(args);
    EXPECT_NE(r.error, "") << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(CommandLine, HelpNamesEveryOption) {
  std::string help = eng::HelpText();
  for (const char* o : {"--lang", "--seed", "--save-dir", "--fullscreen", "--mute", "--headless", "--scene", "--bot",
                        "--frames", "--until", "--screenshot", "--record", "--replay", "--report", "--log", "--bot-continue", "--runs", "--help"})
    EXPECT_NE(help.find(o), std::string::npos) << o;
}

}  // namespace
