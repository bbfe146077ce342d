/*
 * Shows one die of the modification event and passes a press on it to ChangeDiceManager. The
 * manager fills list_diceColos after Instantiate, so the pictures and the summary are drawn in
 * Start and not in Awake. They are drawn once; a later change to the list needs SetColor and
 * SetText again.
 */
#include "game/events/ChangeDice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLabel.h"
#include "game/dice/DieFaces.h"
#include "game/dice/DieTemplate.h"
#include "game/dice/DieThrow.h"
#include "game/events/ChangeDiceManager.h"
#include "game/flow/GameManager.h"

namespace node {

void ChangeDice::Awake() {
  isSelect = false;
  gameManager = eng::Ref<eng::GameObject>(scene().FindWithTag("Tag_gameManager"));
  list_pic = FindDieParts(gameObject()).faces;
}

void ChangeDice::Start() {
  SetColor();
  SetText();
}

void ChangeDice::Update() {
  IdleTurn(transform(), eng::Time::deltaTime());
  const eng::Vec3 p = transform().position();
  // Brings the die back to z 0 each frame, whatever depth a move gave it.
  transform().SetPosition({p.x, p.y, 0});
}

void ChangeDice::OnPointerDown() {
  auto* manager = gameManager ? gameManager->GetComponent<ChangeDiceManager>() : nullptr;
  if (!manager) return;
  eng::GameObject& obj = holder ? *holder : gameObject();
  // A proposal can be pressed again and again to compare, a party die only until it is selected.
  if (isOption)
    manager->SelectOption(obj);
  else if (!isSelect)
    manager->SelectDice(obj);
}

void ChangeDice::SetColor() {
  if (list_diceColos) ShowFacePictures(*list_diceColos, list_pic, list_colorPic);
}

void ChangeDice::SetText() {
  auto* game = gameManager ? gameManager->GetComponent<GameManager>() : nullptr;
  if (tm && list_diceColos) tm->SetText(FaceSummary(*list_diceColos, game ? game->lang : Lang::en));
}

}  // namespace node
