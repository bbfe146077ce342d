#include "game/map/GoGrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"

void GoGrow::OnPointerEnter() { TintTo(kHighlight); }

void GoGrow::OnPointerExit() { TintTo(eng::Color::White()); }

void GoGrow::OnPointerUp() {
  // The release goes to the pressed object wherever it happens; only one over it counts.
  if (eng::PointerRouter::HitTest(scene(), eng::Input::pointerWorld()) == &gameObject()) TintTo(eng::Color::White());
}

void GoGrow::TintTo(eng::Color colour) {
  if (auto* sprite = GetComponent<eng::SpriteRenderer>()) scene().System<eng::TweenSystem>().Tint(*sprite, colour, kFadeTime);
}
