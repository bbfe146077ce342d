/*
 * Runs the pause menu by switching objects on and off, with the game's time stopped from Open to
 * Resume. What is up is read from the active flags of the menu, the settings and the question; the
 * one other piece of state is quitTo_, which Ask sets and ConfirmQuit reads. Both ways to the
 * title end in GoToTitle, while a close request of the app enters through TakeClose.
 */
#include "game/front/PauseMenu.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSpeed.h"
#include "game/front/SceneParts.h"
#include "game/front/SettingsScreen.h"

bool MapUnderWay(const eng::Scene& scene) {
  const eng::GameObject* managers = scene.FindWithTag("Tag_gameManager");
  const GameManager* game = managers ? managers->GetComponent<GameManager>() : nullptr;
  return game && game->MapUnderWay();
}

bool PauseMenu::shown() const { return gameObject().activeSelf(); }

void PauseMenu::Open() {
  game_speed::Pause();
  front::PutUpPictures(gameObject());
  gameObject().SetActive(true);
}

void PauseMenu::Resume() {
  if (settings) settings->Hide();
  if (question) question->SetActive(false);
  gameObject().SetActive(false);
  game_speed::Resume();
}

void PauseMenu::OpenSettings() {
  if (settings) settings->Show();
}

void PauseMenu::QuitToTitle() {
  if (question && MapUnderWay(scene()))
    Ask(QuitTo::Title);
  else
    GoToTitle();
}

void PauseMenu::ConfirmQuit() {
  if (quitTo_ == QuitTo::Desktop)
    eng::App::current().Quit();
  else
    GoToTitle();
}

bool PauseMenu::WouldAsk() const {
  // Nobody to answer (the bot never quits a map): quit at once.
  return question && MapUnderWay(scene()) && !eng::App::current().options().bot;
}

bool PauseMenu::TakeClose() {
  // Asked once already: quit at once.
  if (asking() || !WouldAsk()) return false;
  // The question hangs under the menu's root, so it can show only with the menu open. A menu
  // already up is not opened again, which would pause a second time.
  if (!shown()) Open();
  Ask(QuitTo::Desktop);
  return true;
}

void PauseMenu::Ask(QuitTo to) {
  quitTo_ = to;
  if (settings) settings->Hide();
  front::PutUpPictures(*question);
  question->SetActive(true);
}

void PauseMenu::GoToTitle() {
  // Resuming first hides the menu, so OnDestroy finds it hidden and does not resume the time
  // again.
  Resume();
  eng::App::current().LoadScene(0);
}

void PauseMenu::Toggle() {
  if (!shown())
    Open();
  else if (asking())
    question->SetActive(false);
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
