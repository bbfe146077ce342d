#pragma once
// The frame-rate counter for developers: the mean rate of the frames of each interval, drawn
// over everything at the top left. F3 shows and hides it; it measures either way.
#include <string>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "game/model/Language.h"

class ShowFps : public eng::Component {
 public:
  static constexpr eng::Key kToggleKey = SDLK_F3;

  float _updateInterval = 1;
  float _accum = 0;
  int _frames = 0;
  float _timeLeft = 0;
  std::string fpsFormat;
  bool shown = false;
  Lang lang = Lang::en;

  void Start() override;
  void Update() override;
};
