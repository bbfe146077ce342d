#include "game/model/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/model/Language.h"

#include "engine/app/CommandLine.h"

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
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (std::filesystem::is_regular_file(path, ec) && in) text << in.rdbuf();
  Settings s;
  if (!in || !std::filesystem::is_regular_file(path, ec) || !Parse(text.str(), s)) {
    std::fprintf(stderr, "fateroll: %s cannot be used; the default settings apply\n", path.c_str());
    return {};
  }
  return s;
}

bool SaveSettings(const std::filesystem::path& folder, const Settings& s) {
  // Hundredths: the file reads as the player set it, not as a float rounds.
  auto volume = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
  nlohmann::json j = {{"music", volume(s.music)}, {"effects", volume(s.effects)}, {"lang", s.lang}, {"fullscreen", s.fullscreen},
                    {"speed", s.speed}, {"colour_blind", s.colourBlind}, {"intro_seen", s.introSeen}};
  const std::string text = j.dump(2) + "\n";
  const std::filesystem::path path = folder / Settings::kFileName;
  const std::filesystem::path tmp = folder / (std::string(Settings::kFileName) + ".tmp");
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0) ok = ::fsync(fd) == 0 && ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    std::fprintf(stderr, "fateroll: cannot write %s\n", path.c_str());
  }
  return ok;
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
