/*
 * Ties the revival die to the revival game.
 */
#include "game/events/DieDice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/events/DieManager.h"

namespace node {

void DieDice::Awake() {
  FlickDie::Awake();
  // FlickDie leaves this false, and a die with it false ignores the pointer.
  canRote = true;
  if (eng::GameObject* managers = scene().FindWithTag("Tag_gameManager")) manager = managers->GetComponent<DieManager>();
}

void DieDice::OnSettled() {
  if (manager) manager->CheckDice(upFace, gameObject());
}

}  // namespace node
