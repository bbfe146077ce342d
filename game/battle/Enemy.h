#pragma once
// An enemy on the battle field: identity and attack, its cost slots, its description and
// damage badge, stun and attack-gain visuals, and the shake when the enemy side's health
// changes. Its skill is the EnemySkillControl on the same object; it acts in the enemy turn
// when every slot is filled. Its description shows while the pointer is on it, and while it acts.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/model/GameTypes.h"
#include "game/model/Language.h"

namespace eng {
class AnimatorController;
class GameObject;
class SpriteRenderer;
class TextLabel;
}  // namespace eng

namespace battle {

class BattleManager;
class Effect;
class EnemyControl;
class EnemyCost;
class EnemySkillControl;

class Enemy : public eng::Component {
 public:
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kBattleEndDelay = 0.1f;
  static constexpr float kSlotSpacing = 0.5f;
  static constexpr float kSlotDrop = 1.67f;  // slots stand this far below the enemy

  int level = 0;
  eng::Ref<eng::GameObject> gameManager;
  eng::Template CostPre;
  enum_cha chaName = enum_cha::Spellsword;
  int attack = 0;
  std::vector<std::shared_ptr<const eng::AnimatorController>> list_animator;  // by enum_cha
  enum_state state = enum_state::idle;
  std::vector<enum_CostEle> list_costEle;
  std::vector<eng::Ref<EnemyCost>> list_enemyCost;
  eng::Ref<eng::GameObject> elseObj;    // slots and badge; hidden while the skill plays
  eng::Ref<eng::GameObject> SkillDes;   // the description panel; a text label among its children
  eng::Ref<eng::GameObject> attackPic;  // badge with a text label among its children
  eng::Ref<eng::GameObject> actingMark; // shown while it acts
  eng::Ref<Effect> effect;
  eng::Vec3 desAt{};                    // where the description panel shows, in the world
  bool isActing = false;                // its skill is playing
  bool actedThisTurn = false;           // its skill started in this enemy turn
  eng::Ref<eng::TextLabel> nameLabel;   // its name, under the portrait
  eng::Ref<eng::SpriteRenderer> pulse;  // the glow behind the portrait as its skill fires
  Lang lang = Lang::en;

  // Init: subscribes UnderAttack, SetCost, EnemyTurnEnd and BattleEnd, in this order.
  void Awake() override;
  void Start() override;

  void SetCha(enum_cha name, int attackValue);
  void SetCost();
  void ShowDes();
  std::string ChangeDes(const std::string& des) const;
  void EnemyCheckAttack();
  void StartAttack();
  void AttackEnd();
  void UnderAttack(bool isEnemy, int value);
  void BeStun();
  void AttackBuff(int buff);
  void EnemyTurnEnd();
  void BattleEnd();

  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerDown() override;

  // 1 below 4, 2 below 7, 4 up to 12, 9 above; a heal is a small hit.
  static int HitGrade(int value) { return value < 4 ? 1 : value < 7 ? 2 : value <= 12 ? 4 : 9; }

 private:
  BattleManager* Battle() const;
  EnemyControl* Enemies() const;
  EnemySkillControl* Skill() const;
  void SetAnimator();
  void ShowDescription(bool shown);
  void RefreshParty() const;

  bool hovered_ = false;
};

}  // namespace battle
