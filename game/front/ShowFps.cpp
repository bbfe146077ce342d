#include "game/front/ShowFps.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/render/Gui.h"

void ShowFps::Start() { _timeLeft = _updateInterval; }

void ShowFps::Update() {
  if (eng::Input::GetKeyDown(kToggleKey)) shown = !shown;
  float dt = eng::Time::deltaTime();
  _timeLeft -= dt;
  if (dt > 0) _accum += eng::Time::timeScale() / dt;
  ++_frames;
  if (_timeLeft <= 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fFPS", _frames > 0 ? _accum / static_cast<float>(_frames) : 0.0f);
    fpsFormat = text;
    _timeLeft = _updateInterval;
    _accum = 0;
    _frames = 0;
  }
  if (shown && !fpsFormat.empty()) eng::Gui::Label({100, 100}, fpsFormat);
}
