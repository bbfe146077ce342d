/*
 * Readies tweens and gravity on the first frame, then turns Escape into a close request, except in
 * a browser page, where kInPage short-circuits the key test.
 */
#include "game/flow/GameController.h"

#include "engine/app/App.h"
#include "engine/app/Browser.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"

void GameController::Start() {
  scene().System<eng::TweenSystem>();
  scene().System<eng::PhysicsWorld>().SetGravity({0, 0, 9.81f});
}

void GameController::Update() {
  // As the window's close button: the scene may ask first.
  if (!eng::browser::kInPage && eng::Input::GetKeyDown(SDLK_ESCAPE)) eng::App::current().RequestClose();
}
