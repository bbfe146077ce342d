#include "game/battle/BattleButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/battle/BattleManager.h"

namespace battle {

// Only the shade is tweened: the button's alpha belongs to the turn banner, which dims it when a
// press would do nothing, and a colour tween would write back the alpha it started with.
void HoverTint::TintTo(float grey) {
  auto* sprite = GetComponent<eng::SpriteRenderer>();
  if (!sprite) return;
  eng::Ref<eng::SpriteRenderer> target(sprite);
  scene().System<eng::TweenSystem>().Float(
      gameObject(), [target] { return target ? target->color.r : 1.0f; },
      [target](float shade) {
        if (target) target->color = {shade, shade, shade, target->color.a};
      },
      grey, kSeconds);
}

void HoverTint::OnPointerEnter() { TintTo(0.8f); }
void HoverTint::OnPointerExit() { TintTo(1); }
void HoverTint::OnPointerUp() { TintTo(1); }

void RollDiceBtton::OnPointerDown() {
  TintTo(1);
  if (eng::GameObject* managers = scene().FindWithTag("Tag_gameManager"))
    if (auto* bm = managers->GetComponent<BattleManager>()) bm->RollAllDice();
}

void TurnEndButton::OnPointerDown() {
  if (eng::GameObject* managers = scene().Find("游戏管理"))
    if (auto* bm = managers->GetComponent<BattleManager>(); bm && bm->turnState == enum_TurnState::friendMain)
      bm->turnState = enum_TurnState::friendEnd;
}

}  // namespace battle
