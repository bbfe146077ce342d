#pragma once
// The game's speed (1x, 2x, 4x) and its pause, both as the engine's time scale: tweens, delayed
// calls, routines, fades and physics all run on scaled time, so they follow without knowing.
// A faster game runs the very steps of the 1x game, more of them between two pictures (the app's
// frame loop), so the same input at the same moments plays the same game at every speed. The
// pause stops time and remembers the speed it resumes at.
namespace game_speed {

inline constexpr int kSpeeds[] = {1, 2, 4};

bool Valid(int speed);
int Next(int speed);  // 1, 2, 4, then 1 again

// The speed the game runs at when not paused.
int Current();
// Sets the speed; while paused it takes effect at the resume.
void Set(int speed);

void Pause();
void Resume();
bool Paused();

}  // namespace game_speed
