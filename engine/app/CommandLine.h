#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct ScreenshotRequest {
  unsigned long long frame;  // 1 is the first frame
  std::string file;
};

// Every option of the program. Parsing never exits: the caller prints `error` and exits with 2.
struct AppOptions {
  std::string lang;  // "zh" or "en"; empty: from the locale
  std::optional<uint64_t> seed;
  std::string saveDir;
  bool fullscreen = false;
  bool mute = false;
  bool headless = false;
  std::string scene;  // index or "sandbox"; empty: the first scene
  bool bot = false;
  bool botContinue = false;  // the bot presses continue on the title (implies bot)
  std::optional<unsigned long long> frames;
  std::string until;  // "ending", "gameover" or "title"
  std::vector<ScreenshotRequest> screenshots;
  std::string record, replay, report;
  bool log = false;  // the developers' debug log on stderr
  std::optional<int> runs;  // many headless runs, one after another, summed up in a table
  bool help = false;
};

struct ParseResult {
  AppOptions options;
  std::string error;  // one line; empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
ParseResult ParseCommandLine(int argc, char** argv);
std::string HelpText();

// What --scene takes: "0" to "3" or "sandbox" (a recording's scene may also be empty).
bool ValidSceneName(const std::string& scene);

// Every file the run will write (--report, --record, --screenshot) can be made: its folder exists
// and it is not a folder itself. One line naming the first that cannot, else empty. Checked at
// start so that a run never plays to its end only to lose what it was asked for.
std::string CheckOutputPaths(const AppOptions& options);

}  // namespace eng
