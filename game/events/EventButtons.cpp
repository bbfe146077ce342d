/*
 * Passes presses on to the event managers, which do the actual work; a missing manager makes a
 * press do nothing. The shared base tweens the grey shade on hover, while the swap button also
 * sets its own alpha every frame.
 */
#include "game/events/EventButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/events/ChangeDiceManager.h"
#include "game/events/NewMemberManager.h"

namespace node {

eng::GameObject* HoverButton::managers() const { return scene().FindWithTag("Tag_gameManager"); }

// The shade alone: the alpha stays with whoever fades the button in or marks it unavailable.
void HoverButton::Shade(float v) {
  auto* sprite = GetComponent<eng::SpriteRenderer>();
  if (!sprite) return;
  // Red is read for all three channels because the setter writes one grey to them. The setter
  // takes the alpha afresh at each step, so an alpha changed during the tween is kept.
  scene().System<eng::TweenSystem>().Float(
      gameObject(), [sprite] { return sprite->color.r; },
      [sprite](float x) { sprite->color = {x, x, x, sprite->color.a}; }, v, kHoverSeconds);
}

void ChangeButton::Start() {
  // Kept because Update needs it every frame; the press handlers look their manager up each time.
  if (eng::GameObject* m = managers()) manager_ = eng::Ref<NewMemberManager>(m->GetComponent<NewMemberManager>());
}

void ChangeButton::Update() {
  auto* sprite = GetComponent<eng::SpriteRenderer>();
  if (!sprite || !manager_) return;
  const bool ready = manager_->selectChaObj && manager_->selectFriendObj && !manager_->hasChange;
  sprite->SetAlpha(ready ? 1 : kUnavailableAlpha);
}

// The readiness shown by Update is not tested here: a press reaches ChangeCha either way.
void ChangeButton::OnPointerDown() {
  if (eng::GameObject* m = managers())
    if (auto* manager = m->GetComponent<NewMemberManager>()) manager->ChangeCha();
}

void ExitMenButton::OnPointerDown() {
  if (eng::GameObject* m = managers())
    if (auto* manager = m->GetComponent<NewMemberManager>()) manager->NodeEnd();
}

void ChangeDiceButton::OnPointerDown() {
  if (eng::GameObject* m = managers())
    if (auto* manager = m->GetComponent<ChangeDiceManager>()) manager->ChangeDice();
}

void ExitChangeDiceButton::OnPointerDown() {
  if (gm)
    if (auto* manager = gm->GetComponent<ChangeDiceManager>()) manager->EndNode();
}

}  // namespace node
