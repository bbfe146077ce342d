/*
 * Steps a setting to its next value, applies it and shows the result. Change updates the row,
 * passes volume and speed on to the running game, writes the whole settings struct and then has
 * Refresh redraw the buttons from ValueText. Language, fullscreen and palette are only stored
 * here.
 */
#include "game/front/SettingsScreen.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "game/art/Art.h"
#include "game/flow/GameSpeed.h"

namespace {

// Keep equal to kValueSize, with which the buttons are built: Refresh swaps the sprite but leaves
// the renderer's size alone.
constexpr float kValueWidth = 4.2f, kValueHeight = 0.8f;

float NextVolume(float v) {
  // Rounding to whole tenths stops float error from building up over many presses: 0.7 gives 0.8,
  // and 1 gives 1.1, which wraps to 0.
  float next = std::round(v * 10 + 1) / 10;
  return next > 1 + 1e-4f ? 0 : next;
}

}  // namespace

void SettingsScreen::Change(Row row) {
  switch (row) {
    case Row::Music: settings.music = NextVolume(settings.music); break;
    case Row::Effects: settings.effects = NextVolume(settings.effects); break;
    case Row::Language: settings.lang = settings.lang.empty() ? "zh" : settings.lang == "zh" ? "en" : ""; break;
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
    case Row::Music: return std::to_string(static_cast<int>(std::lround(settings.music * 100))) + "%";
    case Row::Effects: return std::to_string(static_cast<int>(std::lround(settings.effects * 100))) + "%";
    case Row::Language:
      if (settings.lang == "zh") return "中文";
      if (settings.lang == "en") return "English";
      return isChinese ? "跟随系统" : "System";
    case Row::Fullscreen: return settings.fullscreen ? (isChinese ? "开" : "On") : (isChinese ? "关" : "Off");
    case Row::Speed: return std::to_string(settings.speed) + "×";
    case Row::ColourBlind: return settings.colourBlind ? (isChinese ? "开" : "On") : (isChinese ? "关" : "Off");
  }
  return "";
}

void SettingsScreen::Show() {
  // Change saves every field, so an old speed kept here would overwrite the one Tab has saved.
  settings.speed = game_speed::Current();
  Refresh();
  gameObject().SetActive(true);
}

void SettingsScreen::Refresh() {
  for (int i = 0; i < kRows; ++i)
    if (values[i]) values[i]->sprite = Art::Button(ValueText(static_cast<Row>(i)), kValueWidth, kValueHeight);
}
