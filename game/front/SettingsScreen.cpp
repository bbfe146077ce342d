#include "game/front/SettingsScreen.h"

#include <cmath>
#include <optional>

#include "engine/audio/Audio.h"
#include "game/art/Art.h"
#include "game/flow/GameSpeed.h"
#include "game/model/Texts.h"

namespace {

constexpr float kValueWidth = 4.2f, kValueHeight = 0.8f;

float NextVolume(float v) {
  float next = std::round(v * 10 + 1) / 10;
  return next > 1 + 1e-4f ? 0 : next;
}

// The system's first, then Simplified as the one press it always took, Traditional, English.
std::string NextLanguage(const std::string& stored) {
  if (stored.empty()) return std::string(StoredName(Lang::zhHans));
  std::optional<Lang> now = LangNamed(stored);
  if (now == Lang::zhHans) return std::string(StoredName(Lang::zhHant));
  if (now == Lang::zhHant) return std::string(StoredName(Lang::en));
  return "";
}

std::string Percent(Lang lang, float volume) {
  return texts::Say(lang, "settings.percent", {{"percent", std::to_string(static_cast<int>(std::lround(volume * 100)))}});
}

}  // namespace

void SettingsScreen::Change(Row row) {
  switch (row) {
    case Row::Music: settings.music = NextVolume(settings.music); break;
    case Row::Effects: settings.effects = NextVolume(settings.effects); break;
    case Row::Language: settings.lang = NextLanguage(settings.lang); break;
    case Row::Fullscreen: settings.fullscreen = !settings.fullscreen; break;
    case Row::Speed:
      settings.speed = game_speed::Next(settings.speed);
      game_speed::Set(settings.speed);
      break;
    case Row::ColourBlind: settings.colourBlind = !settings.colourBlind; break;
  }
  eng::Audio::SetMasterVolumes(settings.music, settings.effects);
  SaveSettings(folder, settings);
  Refresh();
}

std::string SettingsScreen::ValueText(Row row) const {
  switch (row) {
    case Row::Music: return Percent(lang, settings.music);
    case Row::Effects: return Percent(lang, settings.effects);
    case Row::Language:
      // Each language by its own name, so a player finds theirs whatever the screen speaks.
      if (std::optional<Lang> named = LangNamed(settings.lang))
        return texts::Say(*named, "language." + std::string(Tag(*named)));
      return texts::Say(lang, "settings.system");
    case Row::Fullscreen: return texts::Say(lang, settings.fullscreen ? "settings.on" : "settings.off");
    case Row::Speed: return texts::Say(lang, "settings.speed", {{"speed", std::to_string(settings.speed)}});
    case Row::ColourBlind: return texts::Say(lang, settings.colourBlind ? "settings.on" : "settings.off");
  }
  return "";
}

void SettingsScreen::Show() {
  settings.speed = game_speed::Current();
  Refresh();
  gameObject().SetActive(true);
}

void SettingsScreen::Refresh() {
  for (int i = 0; i < kRows; ++i)
    if (values[i]) values[i]->sprite = Art::Button(ValueText(static_cast<Row>(i)), kValueWidth, kValueHeight);
}
