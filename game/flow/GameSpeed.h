#pragma once
// The game's speed (1x, 2x, 4x) and its pause, both as the engine's time scale: tweens, delayed
// calls, routines, fades and physics all run on scaled time, so they follow without knowing.
// Physics keeps its fixed step; a faster game only runs more steps a frame, so a throw ends the
// same at every speed. The pause stops time and remembers the speed it resumes at.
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
