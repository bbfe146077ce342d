#pragma once
// The pause menu of the game's screens: P or the small pause button opens it, stopping the
// game's time; it offers resume, the settings and a way back to the title, and lists every key.
// While it is up it takes every press and every key shortcut of the screen beneath.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

class SettingsScreen;
class PauseMenu;

// The pause button, always there on the game's screens; it also listens for P, which the
// hidden menu cannot. It takes presses through a pointer area, not a collider: a body of the
// dice table's world, even a trigger, would change how every die lands. What lies nearer the
// camera (a card, a die in flight) takes the press instead.
class PauseButton : public eng::Component {
 public:
  eng::Ref<PauseMenu> menu;
  void Update() override;
  void OnPointerDown() override;
};

class PauseMenu : public eng::Component {
 public:
  static constexpr eng::Key kKey = SDLK_p;

  eng::Ref<SettingsScreen> settings;

  bool shown() const;
  void Open();
  void Resume();
  void OpenSettings();
  void QuitToTitle();
  // P: opens the menu; with it up, closes the settings if they are up, else resumes.
  void Toggle();

  void OnDestroy() override;  // a scene left while paused leaves no time stopped behind
};
