#pragma once
// An enemy on the battle field: portrait, attack badge, stun and attack-gain visuals and
// the shake when the enemy side's health changes. Its cost slots, description and skill come
// with the enemy turn.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/GameTypes.h"

namespace eng {
class AnimatorController;
class GameObject;
}  // namespace eng

namespace battle {

class BattleManager;
class Effect;

class Enemy : public eng::Component {
 public:
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kBattleEndDelay = 0.1f;

  int level = 0;
  eng::Ref<eng::GameObject> gameManager;
  enum_cha chaName = enum_cha::Spellsword;
  int attack = 0;
  std::vector<std::shared_ptr<const eng::AnimatorController>> list_animator;  // by enum_cha
  enum_state state = enum_state::idle;
  eng::Ref<eng::GameObject> elseObj;
  eng::Ref<eng::GameObject> attackPic;  // badge with a text label among its children
  eng::Ref<Effect> effect;

  // Init: subscribes UnderAttack to OnUnderdamage and BattleEnd to OnBattleWin.
  void Awake() override;

  void SetCha(enum_cha name, int attackValue);
  void ShowDes();
  void BeStun();
  void AttackBuff(int buff);
  void UnderAttack(bool isEnemy, int value);
  void BattleEnd();

 private:
  BattleManager* Battle() const;
};

}  // namespace battle
