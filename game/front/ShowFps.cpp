#include "game/front/ShowFps.h"

#include <cstdio>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/render/Gui.h"
#include "game/model/Texts.h"

void ShowFps::Start() { _timeLeft = _updateInterval; }

void ShowFps::Update() {
  if (eng::Input::GetKeyDown(kToggleKey)) shown = !shown;
  // The interval is game time; the rate is of pictures, which come once a frame in real time
  // (a fast game's later steps take none).
  _timeLeft -= eng::Time::deltaTime();
  if (float real = eng::Time::unscaledDeltaTime(); real > 0) {
    _accum += 1.0f / real;
    ++_frames;
  }
  if (_timeLeft <= 0) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.2f", _frames > 0 ? _accum / static_cast<float>(_frames) : 0.0f);
    // Filled in place rather than through a new string: the text keeps its buffer, so the
    // counter allocates nothing from one interval to the next.
    constexpr std::string_view kSlot = "{fps}";
    const std::string_view value(rate);
    fpsFormat.assign(texts::Say(lang, "scene.fps"));
    for (size_t at = fpsFormat.find(kSlot); at != std::string::npos; at = fpsFormat.find(kSlot, at + value.size()))
      fpsFormat.replace(at, kSlot.size(), value);
    _timeLeft = _updateInterval;
    _accum = 0;
    _frames = 0;
  }
  if (shown && !fpsFormat.empty()) eng::Gui::Label({100, 100}, fpsFormat);
}
