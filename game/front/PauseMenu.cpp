/*
 * Keeps the menu's visibility and the stopped game time in step: Open and Resume change both
 * together, and the object's active flag is the only record of the state.
 */
#include "game/front/PauseMenu.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameSpeed.h"
#include "game/front/SettingsScreen.h"

bool PauseMenu::shown() const { return gameObject().activeSelf(); }

void PauseMenu::Open() {
  game_speed::Pause();
  gameObject().SetActive(true);
}

void PauseMenu::Resume() {
  if (settings) settings->Hide();
  gameObject().SetActive(false);
  game_speed::Resume();
}

void PauseMenu::OpenSettings() {
  if (settings) settings->Show();
}

void PauseMenu::QuitToTitle() {
  // Time must run again before the title loads. This also hides the menu, so OnDestroy finds it
  // closed and does not resume a second time.
  Resume();
  eng::App::current().LoadScene(0);
}

void PauseMenu::Toggle() {
  if (!shown())
    Open();
  else if (settings && settings->shown())
    settings->Hide();
  else
    Resume();
}

void PauseButton::Update() {
  if (menu && eng::Input::GetKeyDown(PauseMenu::kKey)) menu->Toggle();
}

void PauseButton::OnPointerDown() {
  if (menu && !menu->shown()) menu->Open();
}

void PauseMenu::OnDestroy() {
  if (shown()) game_speed::Resume();
}
