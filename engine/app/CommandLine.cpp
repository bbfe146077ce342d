/*
 * Turns the words of a command line, or the query of a page's address, into a checked set of
 * options, and writes the help from the same table that parsing looks names up in. A query is
 * first rewritten as plain arguments, so both ways in end at ParseCommandLine and its wording of
 * errors. The program's own options are looked up before the engine's, so one with the same name
 * takes its place. Parsing stops at the first fault, while rules about combinations wait until
 * every word is read and so do not depend on order. Checking the output files is a separate call,
 * made on the finished options.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/core/Program.h"
#include "engine/save/FileIo.h"

namespace eng {

namespace {

struct OptionInfo {
  const char* name;
  const char* arg;  // null for a flag
  const char* help;
};

// The help, the lookup in ParseCommandLine and the flag test in ArgumentsFromQuery all read this
// table. What an option does is in ParseCommandLine's chain of names: a row added here without a
// branch there would be accepted and have no effect.
const OptionInfo kOptions[] = {
    {"--seed", "N", "seed of the random generator (default: from the clock)"},
    {"--save-dir", "DIR", "folder of the save, the history and the settings (default: the user's data folder; the settings in the config folder)"},
    {"--fullscreen", nullptr, "start in fullscreen (F11 toggles)"},
    {"--size", "WIDTHxHEIGHT", "size of the window at start, or of the screenshots without one (default 1280x720)"},
    {"--mute", nullptr, "no sound"},
    {"--headless", nullptr, "no window; fixed 1/60 s frames as fast as possible"},
    {"--scene", "N|sandbox", "start in scene N (0 title, 1 game, 2 ending, 3 intro) or the sandbox table"},
    {"--bot", nullptr, "let the automatic player play"},
    {"--bot-continue", nullptr, "as --bot, but continue the saved run from the title"},
    {"--frames", "N", "stop after N frames"},
    {"--until", "ending|gameover|title", "stop when the run reaches that point"},
    {"--watchdog", "SECONDS", "end the run as \"stalled\" after SECONDS of game time with no new node entered"},
    {"--screenshot", "FRAME:FILE", "save a PNG of frame FRAME (repeatable)"},
    {"--record", "FILE", "record the seed, frame lengths and input to FILE"},
    {"--replay", "FILE", "replay a recording"},
    {"--report", "FILE", "write the run report (JSON) to FILE when the program ends"},
    {"--log", nullptr, "write the developers' debug log to stderr (off by default)"},
    {"--runs", "N", "play N headless bot runs (seeds from --seed on, each from a copy of the save in --save-dir if any) and print a table of them"},
    {"--help", nullptr, "show this help"},
    {"--version", nullptr, "show the program's version"},
};

// What --size takes: smaller than the window's own minimum cannot be shown, larger than this no
// renderer's texture can hold.
constexpr int kSmallestSide = 180, kLargestSide = 8192;

// The whole text must be the number: "12x" stops at the x and is refused, although `out` already
// holds 12 by then. Leading spaces and a plus sign are refused, as is a minus for an unsigned
// type, and a number too large for T fails instead of wrapping. Callers therefore use `out` only
// after true.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// `file` can take the output (see eng::CheckOutput): one line saying what is wrong.
std::string CheckOutputPath(const char* option, const std::string& file) {
  const std::string why = CheckOutput(file);
  return why.empty() ? std::string() : std::string(ProgramName()) + ": " + option + " " + file + " " + why;
}

}  // namespace

bool ValidSceneName(const std::string& scene) {
  // Read only once ParseNumber has succeeded, so it needs no starting value.
  int n;
  return scene == "sandbox" || (ParseNumber(scene, n) && n >= 0 && n <= 3);
}

// The first error stays and skips the checks after it, in the order report, recording,
// screenshots. A replay is read, not written, so it is not looked at here.
std::string CheckOutputPaths(const AppOptions& o) {
  std::string error;
  if (!o.report.empty()) error = CheckOutputPath("--report", o.report);
  if (error.empty() && !o.record.empty()) error = CheckOutputPath("--record", o.record);
  for (const auto& shot : o.screenshots)
    if (error.empty()) error = CheckOutputPath("--screenshot", shot.file);
  return error;
}

const std::string& AppOptions::Value(const std::string& name) const {
  // The result is a reference, so a missing option needs an empty string that outlives the call.
  // An option given with an empty value looks the same to the caller.
  static const std::string none;
  auto it = extra.find(name);
  return it == extra.end() ? none : it->second;
}

std::string HelpText(const std::vector<ProgramOption>& program) {
  std::string out = std::string("usage: ") + ProgramName() + " [options]\n\noptions:\n";
  auto line = [&](const std::string& name, const char* arg, const std::string& help) {
    std::string left = "  " + name + (arg ? std::string(" ") + arg : "");
    // The help texts start at column 32. "  --until ending|gameover|title" is 31 characters and
    // gets one space; a left part of 32 or more gets two, so the columns never touch.
    if (left.size() < 32) left.resize(32, ' ');
    else left += "  ";
    out += left + help + "\n";
  };
  for (const auto& o : program) line(o.name, o.arg.c_str(), o.help);
  for (const auto& o : kOptions) line(o.name, o.arg, o.help);
  out += "\nEscape quits. Bad options, an output file that cannot be made or a bad data file: one line on\n"
         "stderr, exit code 2. A run that ends without writing a screenshot, the report or the recording\n"
         "it was asked for says which, exit code 1.\n";
  return out;
}

namespace {

// Decodes in one pass, so a character that came from an escape is not looked at again: "%2B" gives
// a plus, not a space. A percent sign without two hex digits after it stays as it is: "%41+%zz"
// becomes "A %zz".
std::string Unescape(std::string_view text) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> ArgumentsFromQuery(std::string_view query, const std::vector<ProgramOption>& program) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  if (auto hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
  std::vector<std::string> args;
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    // Decoded only after the split at '&' and '=', so an escaped separator stays part of its text:
    // "save-dir=a%26b" gives the folder "a&b".
    const std::string name = "--" + Unescape(pair.substr(0, eq));
    const bool hasValue = eq != std::string_view::npos;
    const std::string value = hasValue ? Unescape(pair.substr(eq + 1)) : std::string();
    bool flag = false;
    for (const auto& opt : kOptions) flag |= name == opt.name && !opt.arg;
    // A program's option takes a value, so one that shares its name with an engine flag must not
    // be treated as a flag.
    for (const auto& opt : program) flag &= name != opt.name;
    if (flag && (value.empty() || value == "1" || value == "true")) {
      args.push_back(name);
    } else if (flag && (value == "0" || value == "false")) {
      continue;
    } else if (flag || !hasValue) {
      // "mute=2" goes on as "--mute=2", which ParseCommandLine refuses because a flag takes no
      // value.
      args.push_back(hasValue ? name + "=" + value : name);
    } else {
      args.push_back(name);
      args.push_back(value);
    }
  }
  return args;
}

ParseResult ParseCommandLine(int argc, char** argv, const std::vector<ProgramOption>& program) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args, program);
}

ParseResult ParseCommandLine(const std::vector<std::string>& args, const std::vector<ProgramOption>& program) {
  ParseResult r;
  AppOptions& o = r.options;
  // Returns a copy of the result, with whatever options were read before the fault; only an empty
  // `error` tells that they are complete.
  auto fail = [&](std::string msg) {
    r.error = std::string(ProgramName()) + ": " + std::move(msg) + " (see --help)";
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    // Only a word starting with "--" is split, and at its first '=', so "--report=a=b" names the
    // file "a=b".
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const ProgramOption* own = nullptr;
    for (const auto& opt : program)
      if (name == opt.name) own = &opt;
    if (own) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) return fail(name + " needs a value: " + own->arg);
        // The next word is taken as the value whatever it looks like, even if it starts with "--";
        // moving `i` keeps it from being read as an option.
        value = args[++i];
      }
      // An option without a check takes any value.
      if (own->check)
        if (std::string wrong = own->check(value); !wrong.empty()) return fail(wrong);
      o.extra[name] = value;
      continue;
    }
    const OptionInfo* info = nullptr;
    for (const auto& opt : kOptions)
      if (name == opt.name) info = &opt;
    if (!info) return fail("unknown option '" + args[i] + "'");
    if (info->arg && !inlineValue) {
      if (i + 1 >= args.size()) return fail(name + " needs a value: " + info->arg);
      value = args[++i];
    } else if (!info->arg && inlineValue) {
      return fail(name + " takes no value");
    }

    // From here on `value` is set for every option that takes one. An option given twice keeps its
    // last value, except --screenshot, which collects them.
    if (name == "--seed") {
      uint64_t s;
      if (!ParseNumber(value, s)) return fail("--seed needs a non-negative integer, not '" + value + "'");
      o.seed = s;
    } else if (name == "--save-dir") {
      if (value.empty()) return fail("--save-dir needs a folder");
      o.saveDir = value;
    } else if (name == "--fullscreen") {
      o.fullscreen = true;
    } else if (name == "--size") {
      const auto x = value.find('x');
      int w = 0, h = 0;
      // "1280x720" splits at the first x into 1280 and 720; "1280x720x2" fails, as "720x2" is not
      // wholly a number. Both limits are themselves allowed.
      if (x == std::string::npos || !ParseNumber(value.substr(0, x), w) || !ParseNumber(value.substr(x + 1), h) ||
          w < kSmallestSide || h < kSmallestSide || w > kLargestSide || h > kLargestSide)
        return fail("--size needs WIDTHxHEIGHT, each from " + std::to_string(kSmallestSide) + " to " +
                    std::to_string(kLargestSide) + " pixels, not '" + value + "'");
      o.width = w, o.height = h;
    } else if (name == "--mute") {
      o.mute = true;
    } else if (name == "--headless") {
      o.headless = true;
    } else if (name == "--scene") {
      if (!ValidSceneName(value))
        return fail("--scene must be 0, 1, 2, 3 or sandbox, not '" + value + "'");
      o.scene = value;
    } else if (name == "--bot") {
      o.bot = true;
    } else if (name == "--bot-continue") {
      o.bot = o.botContinue = true;
    } else if (name == "--frames") {
      unsigned long long n;
      if (!ParseNumber(value, n) || n == 0) return fail("--frames needs a positive integer, not '" + value + "'");
      o.frames = n;
    } else if (name == "--until") {
      if (value != "ending" && value != "gameover" && value != "title")
        return fail("--until must be ending, gameover or title, not '" + value + "'");
      o.until = value;
    } else if (name == "--watchdog") {
      unsigned long long n;
      if (!ParseNumber(value, n) || n == 0) return fail("--watchdog needs a positive number of seconds, not '" + value + "'");
      o.watchdog = n;
    } else if (name == "--screenshot") {
      auto colon = value.find(':');
      unsigned long long f;
      // Split at the first colon, so the file name may hold more of them: "30:a:b.png" is frame 30
      // to "a:b.png". Nothing after the colon is refused.
      if (colon == std::string::npos || !ParseNumber(value.substr(0, colon), f) || colon + 1 >= value.size())
        return fail("--screenshot needs FRAME:FILE, not '" + value + "'");
      if (f == 0) return fail("--screenshot frames count from 1, not '" + value + "'");
      o.screenshots.push_back({f, value.substr(colon + 1)});
    } else if (name == "--record" || name == "--replay" || name == "--report") {
      // An empty name is refused because an empty string in these fields means the option was not
      // given.
      if (value.empty()) return fail(name + " needs a file");
      (name == "--record" ? o.record : name == "--replay" ? o.replay : o.report) = value;
    } else if (name == "--log") {
      o.log = true;
    } else if (name == "--runs") {
      int n;
      if (!ParseNumber(value, n) || n <= 0) return fail("--runs needs a positive integer, not '" + value + "'");
      o.runs = n;
    } else if (name == "--help") {
      // Reading goes on after this, so a bad option later in the line still gives an error.
      o.help = true;
    } else if (name == "--version") {
      o.version = true;
    }
  }
  // These rules need the whole line, since "--runs 5 --headless --bot" gives --runs before the two
  // it depends on.
  if (o.runs && (!o.headless || !o.bot)) return fail("--runs needs --headless and --bot");
  if (o.runs && (!o.record.empty() || !o.replay.empty() || !o.screenshots.empty() || !o.report.empty()))
    return fail("--runs writes no recording, replay, screenshot or report");
  if (!o.record.empty() && !o.replay.empty()) return fail("--record and --replay cannot be used together");
  // Frames count from 1, so with --frames 100 a screenshot of frame 100 is still taken and one of
  // 101 is refused. Without --frames there is no limit to compare with.
  for (const auto& shot : o.screenshots)
    if (o.frames && shot.frame > *o.frames)
      return fail("--screenshot of frame " + std::to_string(shot.frame) + " is past the last frame (--frames " +
                  std::to_string(*o.frames) + ")");
  return r;
}

}  // namespace eng
