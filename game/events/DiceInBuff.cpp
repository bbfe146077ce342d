/*
 * Connects a flicked training die to BuffChaManager: the throw locks the dice through RoteDice,
 * and the settled upFace goes to BuffCha. Without a manager both steps do nothing.
 */
#include "game/events/DiceInBuff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/TextLabel.h"
#include "game/dice/DieFaces.h"
#include "game/events/BuffChaManager.h"
#include "game/flow/GameManager.h"

namespace node {

void DiceInBuff::Awake() {
  // The override replaces the base version, so FlickDie's own setup has to be called here.
  FlickDie::Awake();
  if (eng::GameObject* managers = scene().FindWithTag("Tag_gameManager")) manager = managers->GetComponent<BuffChaManager>();
}

void DiceInBuff::Start() {
  FlickDie::Start();
  GameManager* game = manager ? manager->GetComponent<GameManager>() : nullptr;
  if (diceDes && list_diceFaces) diceDes->SetText(FaceSummary(*list_diceFaces, game ? game->lang : Lang::en));
}

void DiceInBuff::OnThrown() {
  if (manager) manager->RoteDice();
}

void DiceInBuff::OnSettled() {
  if (manager) manager->BuffCha(upFace);
}

}  // namespace node
