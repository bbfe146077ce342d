#pragma once
// The game's speed on every screen: Tab cycles 1x, 2x, 4x (kept in the settings at once), and a
// small badge at the top right shows the speed whenever it is not 1x. Paused, Tab does nothing.
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/TextLabel.h"
#include "game/model/Language.h"

class SpeedControl : public eng::Component {
 public:
  static constexpr eng::Key kKey = SDLK_TAB;

  std::filesystem::path folder;  // where settings.json is kept
  eng::Ref<eng::TextLabel> badge;
  Lang lang = Lang::en;

  void Update() override;
  // The badge shows the current speed; hidden at 1x.
  void Refresh();

 private:
  int shown_ = 0;  // the speed the badge shows; 0 before the first frame
};
