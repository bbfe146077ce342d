#pragma once
// The player's settings: settings.json in the user's config folder (or in --save-dir, beside
// the save), kept apart from the save so deleting it (the ending, a lost revival game, a new
// game) never loses them. Written whole to a temporary
// file that is synced and renamed over the old one, so a crash leaves the old file or the new.
// A file that cannot be used (damaged, a FIFO, a folder, a link, too big) gives the defaults and
// one line on stderr once a run, never a crash; it is never followed or written through.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {
struct AppOptions;
struct ProgramOption;
}

struct Settings {
  static constexpr const char* kFileName = "settings.json";
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;  // a real one is some 200 bytes

  float music = 1;       // 0..1, times the game's own music volume
  float effects = 1;     // 0..1, times every sound effect
  std::string lang;      // "en", "zh" (Simplified), "zh-Hant", or empty: from the system
  bool fullscreen = false;
  int speed = 1;         // the game's speed: 1, 2 or 4
  bool colourBlind = false;  // the colour-blind palette, from the next start
  bool introSeen = false;    // the intro has played whole once: later new games may skip it

  bool operator==(const Settings&) const = default;
};

Settings LoadSettings(const std::filesystem::path& folder);
// Makes the folder first when it is missing.
bool SaveSettings(const std::filesystem::path& folder, const Settings& settings);

// Earlier builds kept settings.json in the data folder, beside the save. MoveOldSettings moves it
// from `oldFolder` to `folder` once, and answers where the settings are for this run:
//   - no file in `oldFolder`: `folder`, quietly;
//   - a file in `folder` already: that one is used, the old one left as it is (one line says so,
//     at every start while both are there);
//   - an old file that cannot be used as a file (a link, a FIFO, a folder, too big, unreadable):
//     left where it is with one line, and `folder` is used (the defaults, as for such a file);
//   - otherwise moved (one line), as a second name and then the old one dropped, or copied when
//     the two folders are on different file systems, read back before the old one goes;
//   - a move that fails leaves the old file in place, says why in one line, and answers
//     `oldFolder`: the game starts with those settings and keeps them there for this run.
// Nothing is ever overwritten.
std::filesystem::path MoveOldSettings(const std::filesystem::path& oldFolder, const std::filesystem::path& folder);

// The game's own options on the command line, for eng::ParseCommandLine and eng::HelpText:
// --lang, read back as options.Value(kLangOption).
inline constexpr const char* kLangOption = "--lang";
const std::vector<eng::ProgramOption>& GameOptions();

// What the settings decide for a run when its command line does not: --lang and --fullscreen
// still override them for that run.
void ApplySettings(const Settings& settings, eng::AppOptions& options);
