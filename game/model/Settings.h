#pragma once
// The player's settings: settings.json beside the save, kept apart from it so deleting the save
// (the ending, a lost revival game, a new game) never loses them. Written whole to a temporary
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
bool SaveSettings(const std::filesystem::path& folder, const Settings& settings);

// The game's own options on the command line, for eng::ParseCommandLine and eng::HelpText:
// --lang, read back as options.Value(kLangOption).
inline constexpr const char* kLangOption = "--lang";
const std::vector<eng::ProgramOption>& GameOptions();

// What the settings decide for a run when its command line does not: --lang and --fullscreen
// still override them for that run.
void ApplySettings(const Settings& settings, eng::AppOptions& options);
