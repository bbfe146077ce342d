#include "game/battle/Enemy.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/art/Art.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Effect.h"

namespace battle {

namespace {
// Hit grade of a change of the enemy side's health; a heal still shakes a little.
int HitGrade(int value) { return value < 4 ? 1 : value < 7 ? 2 : value <= 12 ? 4 : 9; }
}  // namespace

void Enemy::Awake() {
  gameManager = eng::Ref<eng::GameObject>(scene().FindWithTag("Tag_gameManager"));
  effect = gameObject().GetComponentInChildren<Effect>();
  if (BattleManager* bm = Battle()) {
    bm->OnUnderdamage.Subscribe(*this, [this](bool isEnemy, int value) { UnderAttack(isEnemy, value); });
    bm->OnBattleWin.Subscribe(*this, [this] { BattleEnd(); });
  }
}

BattleManager* Enemy::Battle() const { return gameManager ? gameManager->GetComponent<BattleManager>() : nullptr; }

void Enemy::SetCha(enum_cha name, int attackValue) {
  chaName = name;
  attack = attackValue;
  state = enum_state::idle;
  const int i = ToInt(name);
  if (auto* sprite = GetComponent<eng::SpriteRenderer>()) sprite->sprite = Art::Portrait(i);
  if (auto* animator = GetComponent<eng::Animator>(); animator && i >= 0 && i < static_cast<int>(list_animator.size()))
    animator->SetController(list_animator[i]);
  ShowDes();
}

void Enemy::ShowDes() {
  if (!attackPic) return;
  attackPic->SetActive(attack > 0);
  if (auto* label = attackPic->GetComponentInChildren<eng::TextLabel>()) label->SetText(std::to_string(attack));
}

void Enemy::BeStun() {
  state = enum_state::dizz;
  scene().System<eng::TweenSystem>().Shake(gameObject(), kShakeSeconds, eng::Vec2{0.2f, 0.2f}, 30, 90, true);
  if (effect) effect->ShowStun(true);
}

void Enemy::AttackBuff(int buff) {
  if (effect) effect->ShowBuff();
  attack += buff;
  ShowDes();
}

void Enemy::UnderAttack(bool isEnemy, int value) {
  if (!isEnemy) return;
  const int g = HitGrade(value);
  const float s = 0.1f * static_cast<float>(g);
  scene().System<eng::TweenSystem>().Shake(gameObject(), kShakeSeconds, eng::Vec2{s, s}, 15 * g, 90, true);
}

void Enemy::BattleEnd() {
  if (BattleManager* bm = Battle()) {
    const auto* me = static_cast<const eng::Tracked*>(this);
    bm->OnUnderdamage.Unsubscribe(me);
    bm->OnBattleWin.Unsubscribe(me);
  }
  scene().Destroy(gameObject(), kBattleEndDelay);
}

}  // namespace battle
