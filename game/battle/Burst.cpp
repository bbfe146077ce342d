/*
 * Grows its object and fades the picture side by side over 0.6 s; the object itself stays until
 * its creator destroys it.
 */
#include "game/battle/Burst.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"

namespace battle {

void Burst::Start() {
  auto& tweens = scene().System<eng::TweenSystem>();
  tweens.Scale(gameObject(), grow, kSeconds).SetEase(eng::Ease::OutCubic);
  if (auto* sprite = GetComponent<eng::SpriteRenderer>()) tweens.Fade(*sprite, 0, kSeconds);
}

}  // namespace battle
