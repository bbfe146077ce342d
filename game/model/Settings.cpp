#include "game/model/Settings.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "game/model/Language.h"

#include "engine/app/CommandLine.h"
#include "engine/save/FileIo.h"

namespace {

bool Volume(const nlohmann::json& j, const char* key, float& out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number()) return false;
  double v = j[key];
  if (!std::isfinite(v) || v < 0 || v > 1) return false;
  out = static_cast<float>(v);
  return true;
}

bool Parse(const std::string& text, Settings& s) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  if (!Volume(j, "music", s.music) || !Volume(j, "effects", s.effects)) return false;
  if (j.contains("lang")) {
    if (!j["lang"].is_string()) return false;
    std::string lang = j["lang"];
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
  if (read.status == eng::ReadResult::Status::Absent) return {};
  Settings s;
  if (read.ok() && Parse(read.bytes, s)) return s;
  // The screens read the settings again as they open: one line a run for one damaged file.
  static std::mutex said;
  static std::set<std::string> reported;
  std::lock_guard lock(said);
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
  nlohmann::json j = {{"music", volume(s.music)}, {"effects", volume(s.effects)}, {"lang", s.lang}, {"fullscreen", s.fullscreen},
                    {"speed", s.speed}, {"colour_blind", s.colourBlind}, {"intro_seen", s.introSeen}};
  const std::filesystem::path path = folder / Settings::kFileName;
  std::string why;
  if (eng::WriteFileAtomically(path, j.dump(2) + "\n", &why)) return true;
  std::fprintf(stderr, "fateroll: cannot write %s (%s)\n", path.c_str(), why.c_str());
  return false;
}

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
  options.fullscreen = options.fullscreen || settings.fullscreen;
}
