#pragma once
// The pause menu of the game's screens: P or the small pause button opens it, stopping the
// game's time; it offers resume, the settings and a way back to the title, and lists every key.
// While it is up it takes every press and every key shortcut of the screen beneath.
//
// The save holds the map's start, so leaving mid-map drops what happened since. While a map is
// under way, quitting to the title, Escape and the window's close button ask first, over the
// menu: Resume, or Quit. A second close or Escape while the question is up quits at once.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace eng {
class Scene;
}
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

// The game scene's map is under way (GameManager::MapUnderWay); false in any other scene.
bool MapUnderWay(const eng::Scene& scene);

class PauseMenu : public eng::Component {
 public:
  static constexpr eng::Key kKey = SDLK_p;
  // What the question's Quit does.
  enum class QuitTo { Title, Desktop };

  eng::Ref<SettingsScreen> settings;
  eng::Ref<eng::GameObject> question;  // the quit question's root, over the menu

  bool shown() const;
  bool asking() const { return question && question->activeSelf(); }
  QuitTo quitTo() const { return quitTo_; }
  void Open();
  // Closes the question and the settings too.
  void Resume();
  void OpenSettings();
  // Asks first while a map is under way.
  void QuitToTitle();
  // The question's Quit.
  void ConfirmQuit();
  // The app's close request (the window's close button, Escape): taken, to ask, while a map is
  // under way and no question is up yet; otherwise declined, and the app quits.
  bool TakeClose();
  // Whether a close would be asked about now (a map under way), asking nothing.
  bool WouldAsk() const;
  // P: opens the menu; with it up, closes the question or the settings if one is up, else resumes.
  void Toggle();

  void OnDestroy() override;  // a scene left while paused leaves no time stopped behind

 private:
  void Ask(QuitTo to);
  void GoToTitle();
  QuitTo quitTo_ = QuitTo::Title;
};
