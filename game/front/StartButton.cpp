/*
 * Start decides through the box collider whether the button takes presses, and OnPointerDown loads
 * the scene for its kind.
 */
#include "game/front/StartButton.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"

void StartButton::Start() {
  auto* collider = GetComponent<eng::BoxCollider>();
  if (collider) collider->enabled = true;
  if (isNew || eng::App::current().save().FileExists()) return;
  if (collider) collider->enabled = false;
  if (auto* sprite = GetComponent<eng::SpriteRenderer>()) sprite->color = kDisabledColour;
}

void StartButton::OnPointerDown() {
  eng::App& app = eng::App::current();
  if (!isNew) {
    app.LoadScene(kGameScene);
    return;
  }
  // Deleted before the intro, because the game scene it leads to would otherwise read the old
  // save.
  app.save().DeleteFile();
  app.LoadScene(kIntroScene);
}
