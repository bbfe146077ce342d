#include "game/front/MenuManager.h"

#include "engine/app/App.h"
#include "engine/input/Input.h"

void MenuManager::Start() { eng::App::current().SetTargetFrameRate(kTargetFrameRate); }

void MenuManager::Update() {
  if (eng::Input::GetKeyDown(SDLK_ESCAPE)) eng::App::current().Quit();
}
