#include "game/battle/BattleButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/battle/BattleManager.h"

namespace battle {

void HoverTint::TintTo(float grey) {
  if (auto* sprite = GetComponent<eng::SpriteRenderer>())
    scene().System<eng::TweenSystem>().Tint(*sprite, eng::Color{grey, grey, grey, sprite->color.a}, kSeconds);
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
