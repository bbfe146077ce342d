/*
 * Listens for damage in the battle and, for its own side only, turns the amount into a grade that
 * sets the strength of the shake.
 */
#include "game/battle/HPbar.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/battle/BattleManager.h"

namespace battle {

void HPbar::Awake() {
  gamemanager = eng::Ref<eng::GameObject>(scene().FindWithTag("Tag_gameManager"));
  if (auto* bm = gamemanager ? gamemanager->GetComponent<BattleManager>() : nullptr)
    bm->OnUnderdamage.Subscribe(*this, [this](bool isEnemy, int damage) { UnderAttack(isEnemy, damage); });
}

void HPbar::UnderAttack(bool isEnemy, int damage) {
  if (isEnemy != isenemy) return;
  // Damage 5 gives grade 2: a reach of 0.2 and 15 * 2 = 30. Zero or negative damage, such as
  // healing, shakes at grade 1 without sound.
  const int g = HitGrade(damage);
  const float s = 0.1f * static_cast<float>(g);
  scene().System<eng::TweenSystem>().Shake(gameObject(), kShakeSeconds, eng::Vec2{s, s}, 15 * g, 90, true);
  if (damage >= 1)
    if (auto* audio = GetComponent<eng::AudioSource>()) audio->Play();
}

}  // namespace battle
