#include "game/flow/GameSpeed.h"

#include <cmath>
#include <iterator>

#include "engine/core/Time.h"

namespace game_speed {

namespace {
// The speed to resume at; only read while paused (the time scale is the speed otherwise).
int gResumeSpeed = 1;
}  // namespace

bool Valid(int speed) {
  for (int s : kSpeeds)
    if (s == speed) return true;
  return false;
}

int Next(int speed) {
  for (int i = 0; i + 1 < static_cast<int>(std::size(kSpeeds)); ++i)
    if (kSpeeds[i] == speed) return kSpeeds[i + 1];
  return kSpeeds[0];
}

// A new app resets the time scale to 1, so a pause never outlives its app.
bool Paused() { return eng::Time::timeScale() == 0; }

int Current() { return Paused() ? gResumeSpeed : static_cast<int>(std::lround(eng::Time::timeScale())); }

void Set(int speed) {
  if (!Valid(speed)) speed = 1;
  if (Paused())
    gResumeSpeed = speed;
  else
    eng::Time::SetTimeScale(static_cast<float>(speed));
}

void Pause() {
  if (Paused()) return;
  gResumeSpeed = Current();
  eng::Time::SetTimeScale(0);
}

void Resume() {
  if (Paused()) eng::Time::SetTimeScale(static_cast<float>(gResumeSpeed));
}

}  // namespace game_speed
