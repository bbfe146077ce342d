/*
 * Pins down which command lines the parser accepts, which it refuses and how a refusal reads. Each
 * test hands ParseCommandLine a list of arguments without a program name, then looks at the
 * options or at the error, which is empty on success. The table of program options goes in as a
 * second argument; its check returns an empty string for a good value and the complaint for a bad
 * one. The program's identity is shared state that prefixes errors and appears in the help, so the
 * test that changes it puts it back.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include "engine/core/Program.h"

namespace {

// An option a program could add: the engine knows none of its own.
const std::vector<eng::ProgramOption> kProgramOptions = {
    {"--colour", "red|blue", "the program's colour",
     [](const std::string& v) { return v == "red" || v == "blue" ? "" : "--colour must be red or blue, not '" + v + "'"; }},
};

TEST(CommandLine, GoodOptionsParse) {
  // Values come both as a separate argument and after an equals sign, and a repeated --screenshot
  // adds to a list in the order given.
  auto r = eng::ParseCommandLine({"--headless", "--frames", "600", "--seed=7", "--scene", "sandbox", "--colour", "red",
                                  "--screenshot", "10:/tmp/a.png", "--screenshot", "20:b.png", "--until", "ending", "--watchdog", "600", "--size", "844x390"},
                                 kProgramOptions);
  // Stops the test on a refusal, since the lines below dereference frames and seed.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.frames, 600u);
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(r.options.scene, "sandbox");
  EXPECT_EQ(r.options.Value("--colour"), "red");
  EXPECT_EQ(r.options.Value("--shape"), "") << "an option not given reads empty";
  EXPECT_EQ(r.options.width, 844);
  EXPECT_EQ(r.options.height, 390);
  ASSERT_EQ(r.options.screenshots.size(), 2u);
  EXPECT_EQ(r.options.screenshots[1].frame, 20u);
  EXPECT_EQ(r.options.screenshots[1].file, "b.png");
  EXPECT_EQ(r.options.until, "ending");
  EXPECT_EQ(r.options.watchdog, 600u);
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
  // A switch takes no value, not even an agreeable one.
  EXPECT_NE(eng::ParseCommandLine({"--log=yes"}).error, "");
}

TEST(CommandLine, TheProgramsOptionsAreCheckedByTheProgram) {
  // Only EXPECT checks stand between this copy and the restore, so a failing one cannot skip it.
  const eng::ProgramIdentity before = eng::Program();
  eng::SetProgramIdentity({.name = "prog", .title = "Prog"});
  EXPECT_EQ(eng::ParseCommandLine({"--colour=blue"}, kProgramOptions).options.Value("--colour"), "blue");
  // The check's own words come back wrapped: the program's name in front, the hint about --help
  // behind.
  EXPECT_EQ(eng::ParseCommandLine({"--colour", "green"}, kProgramOptions).error,
            "prog: --colour must be red or blue, not 'green' (see --help)");
  EXPECT_EQ(eng::ParseCommandLine({"--colour"}, kProgramOptions).error, "prog: --colour needs a value: red|blue (see --help)");
  EXPECT_EQ(eng::ParseCommandLine({"--colour", "red"}).error, "prog: unknown option '--colour' (see --help)")
      << "only the program that adds an option takes it";
  const std::string help = eng::HelpText(kProgramOptions);
  // Position 0 makes this a prefix test: the program's options are listed ahead of the engine's.
  EXPECT_EQ(help.find("usage: prog [options]\n\noptions:\n  --colour red|blue"), 0u) << help;
  eng::SetProgramIdentity(before);
}

TEST(CommandLine, BadOptionsGiveOneLine) {
  // Some rows are bad only in combination: --runs 3 needs both --headless and --bot, and with
  // those two it is refused once --report joins them.
  const std::vector<std::vector<std::string>> bad = {
      {"--fly"},          {"--frames"},          {"--frames", "0"},       {"--frames", "12x"},
      {"--seed", "-1"},   {"--colour", "green"},      {"--scene", "7"},        {"--until", "later"},
      {"--watchdog", "0"}, {"--watchdog", "1.5"},
      {"--size", "844"}, {"--size", "844x"}, {"--size", "x390"}, {"--size", "100x390"}, {"--size", "844x9000"}, {"--size", "-844x390"},
      {"--screenshot", "x.png"}, {"--screenshot", "5:"}, {"--headless=yes"}, {"--record", "a", "--replay", "b"},
      {"--headless", "--bot", "--runs", "0"}, {"--runs", "3"}, {"--headless", "--runs", "3"},
      {"--headless", "--bot", "--runs", "3", "--report", "r.json"},
  };
  for (const auto& args : bad) {
    auto r = eng::ParseCommandLine(args, kProgramOptions);
    EXPECT_NE(r.error, "") << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(CommandLine, HelpNamesEveryOption) {
  std::string help = eng::HelpText(kProgramOptions);
  for (const char* o : {"--colour", "--seed", "--save-dir", "--fullscreen", "--mute", "--headless", "--scene", "--bot",
                        "--frames", "--until", "--screenshot", "--record", "--replay", "--report", "--log", "--bot-continue", "--runs", "--watchdog", "--size", "--help", "--version"})
    EXPECT_NE(help.find(o), std::string::npos) << o;
}

}  // namespace
