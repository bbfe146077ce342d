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
#include "engine/render/TextLabel.h"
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
  std::array<eng::Ref<eng::TextLabel>, kRows> values;  // the values shown, by Row
  // Each row's "−" and "+" buttons, by Row.
  std::array<eng::Ref<eng::GameObject>, kRows> less, more;

  void Show();  // with the speed as it is now (Tab may have changed it)
  void Hide() { gameObject().SetActive(false); }
  bool shown() const { return gameObject().activeSelf(); }

  // A row's value one step down (`by` -1) or up (+1), applied and written. Volumes step by a
  // tenth and stop at 0 and 100 %, the speed at 1x and 4x, the language goes system, Simplified,
  // Traditional, English and stops at both ends (no press ever jumps from one end to the other);
  // an on/off row turns over from either button.
  void Step(Row row, int by);
  std::string ValueText(Row row) const;
  void Refresh();
};
