#pragma once
// The bot's clock: ticks of game time, each one frame long at the fastest speed (4/60 s), so the
// bot plays the same game at every speed. It looks at the scene only at the end of a tick, step
// n of a plan acts in the frame that starts tick n - 1 from now, and a wait of so many 1/60 s
// of game time is rounded up to whole ticks.
#include <iterator>

#include "engine/app/App.h"
#include "game/flow/GameSpeed.h"

namespace bot_clock {

inline unsigned long long FramesPerTick() {
  const int fastest = game_speed::kSpeeds[std::size(game_speed::kSpeeds) - 1];
  return static_cast<unsigned long long>(fastest / game_speed::Current());
}

inline bool AtTick(const eng::App& app) { return app.frame() % FramesPerTick() == 0; }

inline unsigned long long FrameOfStep(const eng::App& app, int step) {
  return app.frame() + static_cast<unsigned long long>(step - 1) * FramesPerTick() + 1;
}

// Steps a wait of `frames` sixtieths of a second of game time takes.
inline int StepsFor(int frames) {
  const int fastest = game_speed::kSpeeds[std::size(game_speed::kSpeeds) - 1];
  return (frames + fastest - 1) / fastest + 1;
}

}  // namespace bot_clock

// A flick as the bot's hand makes it: pressed at step 1, held still, and let go at step 6
// `step` times two away, so the whole movement falls in the release frame. The flick is measured
// over the last frames of the player's own time: a hand that held still until then throws as
// fast at every speed, and since all of its input comes at the start of a tick, the held die
// stands in the same places at the same moments of the game at every speed.
inline void InjectFlick(eng::App& app, eng::Vec2 from, eng::Vec2 step) {
  app.Inject(bot_clock::FrameOfStep(app, 1), eng::InputEvent::Down(from));
  app.Inject(bot_clock::FrameOfStep(app, 6), eng::InputEvent::Up(from + step * 2.0f));
}
