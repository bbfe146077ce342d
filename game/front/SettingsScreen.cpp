/*
 * Turns a press on a row's button into a new value: Step picks the row's stepping rule, then hands
 * the volumes to the audio, saves the whole settings and redraws the value texts. The builder must
 * fill the folder, settings and labels before the first press. The speed also lives in game_speed,
 * which Step sets and Show reads back.
 */
#include "game/front/SettingsScreen.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "engine/audio/Audio.h"
#include "game/flow/GameSpeed.h"
#include "game/front/SceneParts.h"
#include "game/model/Texts.h"

namespace {

// Rounds to whole tenths, so float error never piles up over many presses: 0.74 up is 7.4 + 1 =
// 8.4, rounded to 8, giving 0.8.
float StepVolume(float v, int by) {
  return std::clamp(std::round(v * 10 + static_cast<float>(by)) / 10, 0.0f, 1.0f);
}

// The system's first, then Simplified as the one press up it always took, Traditional, English.
const std::array<std::string, 4> kLanguages = {"", std::string(StoredName(Lang::zhHans)),
                                               std::string(StoredName(Lang::zhHant)), std::string(StoredName(Lang::en))};

// A stored name not in the list counts as the first entry, so one step up from it gives
// Simplified.
std::string StepLanguage(const std::string& stored, int by) {
  auto at = std::find(kLanguages.begin(), kLanguages.end(), stored);
  int i = at == kLanguages.end() ? 0 : static_cast<int>(at - kLanguages.begin());
  return kLanguages[std::clamp(i + by, 0, static_cast<int>(kLanguages.size()) - 1)];
}

// Starts from the first listed speed not below the given one, or the last if none is: with 1, 2,
// 4, a stored 3 counts as 4, so down gives 2 and up stays at 4.
int StepSpeed(int speed, int by) {
  constexpr int n = static_cast<int>(std::size(game_speed::kSpeeds));
  int i = 0;
  while (i < n - 1 && game_speed::kSpeeds[i] < speed) ++i;
  return game_speed::kSpeeds[std::clamp(i + by, 0, n - 1)];
}

std::string Percent(Lang lang, float volume) {
  return texts::Say(lang, "settings.percent", {{"percent", std::to_string(static_cast<int>(std::lround(volume * 100)))}});
}

}  // namespace

void SettingsScreen::Step(Row row, int by) {
  switch (row) {
    case Row::Music: settings.music = StepVolume(settings.music, by); break;
    case Row::Effects: settings.effects = StepVolume(settings.effects, by); break;
    case Row::Language: settings.lang = StepLanguage(settings.lang, by); break;
    case Row::Fullscreen: settings.fullscreen = !settings.fullscreen; break;
    case Row::Speed:
      settings.speed = StepSpeed(settings.speed, by);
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
  // Step saves every setting, so a stale speed here would overwrite the one Tab saved as soon as
  // any row changed.
  settings.speed = game_speed::Current();
  Refresh();
  front::PutUpPictures(gameObject());
  gameObject().SetActive(true);
}

void SettingsScreen::Refresh() {
  for (int i = 0; i < kRows; ++i)
    if (values[i]) values[i]->SetText(ValueText(static_cast<Row>(i)));
}
