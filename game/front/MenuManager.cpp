/*
 * Gives the title its own frame rate: Start remembers the app's rate before changing it, and
 * OnDestroy puts it back.
 */
#include "game/front/MenuManager.h"

#include "engine/app/App.h"
#include "engine/app/Browser.h"
#include "engine/input/Input.h"

void MenuManager::Start() {
  eng::App& app = eng::App::current();
  previousFrameRate_ = app.targetFrameRate();
  app.SetTargetFrameRate(kTargetFrameRate);
}

void MenuManager::OnDestroy() {
  // Without Start the remembered rate is still 0, and nothing is put back.
  if (previousFrameRate_ > 0 && eng::App::exists()) eng::App::current().SetTargetFrameRate(previousFrameRate_);
}

void MenuManager::Update() {
  if (!eng::browser::kInPage && eng::Input::GetKeyDown(SDLK_ESCAPE)) eng::App::current().Quit();
}
