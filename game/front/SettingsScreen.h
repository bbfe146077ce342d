#pragma once
// The settings, over the title or the pause menu: music and effects volume (heard at once),
// language and fullscreen (from the next start; F11 switches the window now), the game's speed
// (at once, or at the resume when paused) and the colour-blind palette (from the next start). Every change is written to the
// settings file at once; the screen takes every press while it is up.
#include <array>
#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/model/Language.h"
#include "game/model/Settings.h"

class SettingsScreen : public eng::Component {
 public:
  enum class Row : int { Music, Effects, Language, Fullscreen, Speed, ColourBlind };
  static constexpr int kRows = 6;
  static constexpr float kVolumeStep = 0.1f;

  Settings settings;
  std::filesystem::path folder;
  Lang lang = Lang::en;  // the language the screen speaks
  std::array<eng::Ref<eng::SpriteRenderer>, kRows> values;  // the value buttons, by Row

  void Show();  // with the speed as it is now (Tab may have changed it)
  void Hide() { gameObject().SetActive(false); }
  bool shown() const { return gameObject().activeSelf(); }

  // The next value of a row (volumes go up a tenth and wrap to 0; the language goes from the
  // system's to Simplified, Traditional, English and back), applied and written.
  void Change(Row row);
  std::string ValueText(Row row) const;
  void Refresh();
};
