/*
 * Reads, checks, writes and relocates the player's settings file, and merges the settings into the
 * app's options. A file is accepted whole or not at all: one bad value makes LoadSettings return
 * the defaults, while missing keys keep theirs. MoveOldSettings returns the folder to use from
 * then on, so it has to run before settings are loaded from that folder. ApplySettings comes after
 * loading and gives way to a language already chosen in the options.
 */
#include "game/model/Settings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/model/Language.h"

#include "engine/app/CommandLine.h"
#include "engine/save/FileIo.h"
#include "engine/save/UserFolders.h"

namespace {

// A missing key succeeds and leaves `out` alone, so the default already in it stands. False means
// the key is there but is not a number from 0 to 1.
bool Volume(const nlohmann::json& j, const char* key, float& out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number()) return false;
  double v = j[key];
  if (!std::isfinite(v) || v < 0 || v > 1) return false;
  out = static_cast<float>(v);
  return true;
}

// Fields are filled as they pass, so a false result can leave `s` half changed; the caller must
// discard it.
bool Parse(const std::string& text, Settings& s) {
  // With exceptions turned off, malformed text yields a discarded value, which fails the object
  // test below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  if (!Volume(j, "music", s.music) || !Volume(j, "effects", s.effects)) return false;
  if (j.contains("lang")) {
    if (!j["lang"].is_string()) return false;
    std::string lang = j["lang"];
    // Empty is a valid choice meaning that the locale decides. Other names are normalised, so
    // "zh-Hans" is kept as "zh".
    if (lang.empty()) s.lang.clear();
    else if (std::optional<Lang> named = LangNamed(lang)) s.lang = StoredName(*named);
    else return false;
  }
  if (j.contains("fullscreen")) {
    if (!j["fullscreen"].is_boolean()) return false;
    s.fullscreen = j["fullscreen"];
  }
  if (j.contains("colour_blind")) {
    if (!j["colour_blind"].is_boolean()) return false;
    s.colourBlind = j["colour_blind"];
  }
  if (j.contains("intro_seen")) {
    if (!j["intro_seen"].is_boolean()) return false;
    s.introSeen = j["intro_seen"];
  }
  if (j.contains("speed")) {
    // Only JSON integers pass: 2 is accepted, 2.0 is not.
    if (!j["speed"].is_number_integer()) return false;
    int speed = j["speed"];
    if (speed != 1 && speed != 2 && speed != 4) return false;
    s.speed = speed;
  }
  return true;
}

}  // namespace

Settings LoadSettings(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / Settings::kFileName;
  const eng::ReadResult read = eng::ReadRegularFile(path, Settings::kMaxFileBytes);
  // No file is the normal state before the first save, so it gives the defaults without a message.
  if (read.status == eng::ReadResult::Status::Absent) return {};
  Settings s;
  if (read.ok() && Parse(read.bytes, s)) return s;
  // The screens read the settings again as they open: one line a run for one damaged file.
  static std::mutex said;
  static std::set<std::string> reported;
  std::lock_guard lock(said);
  // insert reports true only the first time a path is added, and the lock keeps two threads from
  // both seeing it as new.
  if (reported.insert(path.string()).second) {
    if (read.ok())
      std::fprintf(stderr, "fateroll: %s cannot be used; the default settings apply\n", path.c_str());
    else
      std::fprintf(stderr, "fateroll: %s %s; the default settings apply\n", path.c_str(), read.Describe().c_str());
  }
  return {};
}

bool SaveSettings(const std::filesystem::path& folder, const Settings& s) {
  // Hundredths: the file reads as the player set it, not as a float rounds.
  auto volume = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
  // The keys must match those Parse looks up. A volume of 0.3f widens to about 0.30000001; times
  // 100 it rounds to 30, and dividing gives 0.3.
  nlohmann::json j = {{"music", volume(s.music)}, {"effects", volume(s.effects)}, {"lang", s.lang}, {"fullscreen", s.fullscreen},
                    {"speed", s.speed}, {"colour_blind", s.colourBlind}, {"intro_seen", s.introSeen}};
  const std::filesystem::path path = folder / Settings::kFileName;
  std::string why;
  if (eng::MakeFolder(folder, &why) && eng::WriteFileAtomically(path, j.dump(2) + "\n", &why)) return true;
  std::fprintf(stderr, "fateroll: cannot write %s (%s)\n", path.c_str(), why.c_str());
  return false;
}

// Returns oldFolder only when the move fails and the file there is still the one to use; every
// other outcome returns the new folder.
std::filesystem::path MoveOldSettings(const std::filesystem::path& oldFolder, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  if (oldFolder.lexically_normal() == folder.lexically_normal()) return folder;
  const fs::path from = oldFolder / Settings::kFileName, to = folder / Settings::kFileName;
  std::error_code ec;
  // symlink_status looks at the name itself, so a link whose target is gone still counts as a file
  // being there.
  if (!fs::exists(fs::symlink_status(from, ec))) return folder;
  if (fs::exists(fs::symlink_status(to, ec))) {
    // Both names can be one file, through a linked folder or a move that stopped between link and
    // unlink. Nothing is being ignored then, so no message is printed.
    if (!fs::equivalent(from, to, ec))
      std::fprintf(stderr, "fateroll: %s is not read: the settings are in %s (the old file is left as it is)\n", from.c_str(),
                   to.c_str());
    return folder;
  }
  // Read before anything moves: an unusable file stays put, and the bytes serve the copy below if
  // linking is impossible.
  const eng::ReadResult read = eng::ReadRegularFile(from, Settings::kMaxFileBytes);
  if (!read.ok()) {
    std::fprintf(stderr, "fateroll: %s %s; left where it is, and the default settings apply\n", from.c_str(),
                 read.Describe().c_str());
    return folder;
  }
  auto failed = [&](const std::string& why) {
    std::fprintf(stderr, "fateroll: cannot move %s to %s (%s); the settings stay where they are\n", from.c_str(), to.c_str(),
                 why.c_str());
    return oldFolder;
  };
  std::string why;
  if (!eng::MakeFolder(folder, &why)) return failed(why);
  // A second name first, so the file is never missing from both places; link never replaces.
  if (::link(from.c_str(), to.c_str()) == 0) {
    eng::SyncFolder(folder);
  } else if (errno == EEXIST) {
    return folder;  // written there meanwhile: that one is newer
  } else {
    // Another file system (or one without links): a copy, read back before the old file goes.
    if (!eng::WriteFileAtomically(to, read.bytes, &why)) return failed(why);
    const eng::ReadResult back = eng::ReadRegularFile(to, Settings::kMaxFileBytes);
    if (!back.ok() || back.bytes != read.bytes) {
      ::unlink(to.c_str());
      // The bad copy is removed first, since the next run would otherwise find it at the
      // destination and prefer it to the good old file.
      return failed(back.ok() ? "the copy does not read back the same" : "the copy " + back.Describe());
    }
  }
  // The new file is already in place, so failing to remove the old name costs only a message and
  // the new folder is still returned.
  if (::unlink(from.c_str()) != 0) {
    std::fprintf(stderr, "fateroll: the settings were copied from %s to %s, but the old file stays (%s)\n", from.c_str(),
                 to.c_str(), eng::ErrnoText(errno).c_str());
    return folder;
  }
  eng::SyncFolder(oldFolder);
  std::fprintf(stderr, "fateroll: the settings moved from %s to %s\n", from.c_str(), to.c_str());
  return folder;
}

// Built on the first call and kept for the whole run, so the reference stays valid. The check
// function returns an empty string to accept a value and the error text to refuse it.
const std::vector<eng::ProgramOption>& GameOptions() {
  static const std::vector<eng::ProgramOption> options = {
      {kLangOption, "en|zh-Hans|zh-Hant", "language of the game's texts (default: the settings, else the locale)",
       [](const std::string& value) {
         return LangNamed(value) ? std::string()
                                 : "--lang must be en, zh-Hans (or zh) or zh-Hant, not '" + value + "'";
       }},
  };
  return options;
}

void ApplySettings(const Settings& settings, eng::AppOptions& options) {
  if (options.Value(kLangOption).empty() && !settings.lang.empty()) options.extra[kLangOption] = settings.lang;
  // Either source can turn fullscreen on; a stored false does not cancel a true already in the
  // options.
  options.fullscreen = options.fullscreen || settings.fullscreen;
}
