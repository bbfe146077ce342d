#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct ScreenshotRequest {
  unsigned long long frame;  // 1 is the first frame
  std::string file;
};

// An option the program adds to the engine's own, such as the program's language. It takes a
// value, which `check` accepts (an empty line) or refuses (one line saying what it must be).
struct ProgramOption {
  std::string name;  // "--name"
  std::string arg;   // the value's placeholder in the help, "N" or "a|b"
  std::string help;
  std::function<std::string(const std::string& value)> check;
};

// Every option of the run. Parsing never exits: the caller prints `error` and exits with 2.
struct AppOptions {
  // The program's own options given, by name ("--name" -> value).
  std::map<std::string, std::string> extra;
  // The value of the program's option `name`; empty when it was not given.
  const std::string& Value(const std::string& name) const;

  std::optional<uint64_t> seed;
  std::string saveDir;
  bool fullscreen = false;
  // The window's size at start (the screen may make it smaller), or the screenshots' without one.
  int width = 1280, height = 720;
  bool mute = false;
  bool headless = false;
  std::string scene;  // index or "sandbox"; empty: the first scene
  bool bot = false;
  bool botContinue = false;  // the bot presses continue on the title (implies bot)
  std::optional<unsigned long long> frames;
  std::string until;  // "ending", "gameover" or "title"
  // Ends the run with the outcome "stalled" after this many seconds of game time without progress
  // (see App::Progressed).
  std::optional<unsigned long long> watchdog;
  std::vector<ScreenshotRequest> screenshots;
  std::string record, replay, report;
  bool log = false;  // the developers' debug log on stderr
  std::optional<int> runs;  // many headless runs, one after another, summed up in a table
  bool help = false;
  bool version = false;
};

struct ParseResult {
  AppOptions options;
  std::string error;  // one line; empty when the command line is good
};

// `program` lists the program's own options; they come first in the help.
ParseResult ParseCommandLine(const std::vector<std::string>& args, const std::vector<ProgramOption>& program = {});
ParseResult ParseCommandLine(int argc, char** argv, const std::vector<ProgramOption>& program = {});
std::string HelpText(const std::vector<ProgramOption>& program = {});

// The command line a page's address asks for: "?bot=1&seed=11&until=title" gives "--bot --seed 11
// --until title". A flag is given by 1 or true (or no value), left out by 0 or false; a value is
// percent-decoded ('+' a space). What is no option, or a flag with another value, is passed on
// for ParseCommandLine to refuse with its own words.
std::vector<std::string> ArgumentsFromQuery(std::string_view query, const std::vector<ProgramOption>& program = {});

// What --scene takes: "0" to "3" or "sandbox" (a recording's scene may also be empty).
bool ValidSceneName(const std::string& scene);

// Every file the run will write (--report, --record, --screenshot) can be made: its folder exists
// and it is not a folder itself, or it is a FIFO that is read or a device, held open from here on.
// One line naming the first that cannot, else empty. Checked at start so that a run never plays
// to its end only to lose what it was asked for.
std::string CheckOutputPaths(const AppOptions& options);

}  // namespace eng
