// A page's address stands for the command line; the same parser reads what it gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace {

const std::vector<eng::ProgramOption> kProgramOptions = {
    {"--colour", "red|blue", "the program's colour",
     [](const std::string& v) { return v == "red" || v == "blue" ? "" : "--colour must be red or blue, not '" + v + "'"; }},
};

TEST(PageQuery, TheQueryBecomesTheArguments) {
  struct Case {
    const char* query;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"?bot=1&seed=11&until=title", {"--bot", "--seed", "11", "--until", "title"}},
      {"", {}},
      {"?", {}},
      {"bot&mute=true&log=0&fullscreen=false", {"--bot", "--mute"}},  // no value, words, left out
      {"?seed=11#top", {"--seed", "11"}},                              // the fragment is no option
      {"?&&seed=3&", {"--seed", "3"}},                                 // empty pairs
      {"?colour=red", {"--colour", "red"}},                            // the program's own
      {"?report=%2Ftmp%2Fa+b.json", {"--report", "/tmp/a b.json"}},    // percent-decoded, '+' a space
      {"?report=100%25&x=%zz%4", {"--report", "100%", "--x", "%zz%4"}},  // a bad escape stays as it is
      {"?bot=yes", {"--bot=yes"}},                                     // the parser refuses it
      {"?seed", {"--seed"}},                                           // ... and this
  };
  for (const Case& c : cases) EXPECT_EQ(eng::ArgumentsFromQuery(c.query, kProgramOptions), c.args) << c.query;
}

TEST(PageQuery, ThePageGetsTheCommandLinesOwnAnswers) {
  auto good = eng::ParseCommandLine(eng::ArgumentsFromQuery("?bot=1&seed=11&until=title&colour=blue", kProgramOptions), kProgramOptions);
  ASSERT_EQ(good.error, "");
  EXPECT_TRUE(good.options.bot);
  EXPECT_EQ(good.options.seed, 11u);
  EXPECT_EQ(good.options.until, "title");
  EXPECT_EQ(good.options.Value("--colour"), "blue");
  for (const char* bad : {"?bot=yes", "?seed", "?seed=eleven", "?nosuch=1", "?colour=green"})
    EXPECT_NE(eng::ParseCommandLine(eng::ArgumentsFromQuery(bad, kProgramOptions), kProgramOptions).error, "") << bad;
}

}  // namespace
