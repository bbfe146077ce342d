#pragma once
// The bot's clock: ticks of game time, each one frame long at the fastest speed (4/60 s), so the
// bot plays the same game at every speed. It looks at the scene only at the end of a tick, step
// n of a plan acts in the frame that starts tick n - 1 from now, and a wait of so many 1/60 s
// of game time is rounded up to whole ticks. What a hand does in its own time (the flick's
// last movement) stays in frames.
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

// A flick as the bot's hand makes it: pressed at step 1, moved by `step` a frame over the four
// frames of the player's own time before the release at step 6, so the throw is as fast at every
// speed.
inline void InjectFlick(eng::App& app, eng::Vec2 from, eng::Vec2 step) {
  const unsigned long long release = bot_clock::FrameOfStep(app, 6);
  app.Inject(bot_clock::FrameOfStep(app, 1), eng::InputEvent::Down(from));
  for (int i = 1; i <= 4; ++i)
    app.Inject(release - 5 + static_cast<unsigned long long>(i), eng::InputEvent::Move(from + step * static_cast<float>(i)));
  app.Inject(release, eng::InputEvent::Up(from + step * 4.0f));
}
