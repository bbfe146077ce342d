/*
 * Shows one cost slot and switches it to its filled picture once.
 */
#include "game/battle/EnemyCost.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"

namespace battle {

void EnemyCost::Awake() { gameManager = eng::Ref<eng::GameObject>(scene().FindWithTag("Tag_gameManager")); }

void EnemyCost::Start() {
  // The colour is assigned after instantiation, so the picture is chosen here and not in Awake. A
  // slot filled before this runs keeps its filled picture.
  if (!state) Show(list_CostPic);
}

void EnemyCost::Show(const std::vector<eng::Sprite>& pictures) {
  const int i = ToInt(ele);
  if (auto* sprite = GetComponent<eng::SpriteRenderer>(); sprite && i >= 0 && i < static_cast<int>(pictures.size()))
    sprite->sprite = pictures[static_cast<size_t>(i)];
}

void EnemyCost::SatisfyCost() {
  // A repeated call must not restart the growth.
  if (state) return;
  state = true;
  Show(list_SatisfyCostPic);
  transform().SetLocalScale({kFillFrom, kFillFrom, 0});
  scene().System<eng::TweenSystem>().Scale(gameObject(), kScale, kFillSeconds);
}

}  // namespace battle
