#include "game/front/PauseMenu.h"

#include <cmath>

#include "engine/app/App.h"
#include "engine/input/PointerRouter.h"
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
  if (!menu) return;
  if (eng::Input::GetKeyDown(PauseMenu::kKey)) menu->Toggle();
  if (!eng::Input::GetPointerDown() || menu->shown()) return;
  const eng::Vec2 p = eng::Input::pointerWorld(), c = transform().position().xy();
  const bool onIt = std::abs(p.x - c.x) <= size.x / 2 && std::abs(p.y - c.y) <= size.y / 2;
  if (onIt && !eng::PointerRouter::HitTest(scene(), p)) menu->Open();
}

void PauseMenu::OnDestroy() {
  if (shown()) game_speed::Resume();
}
