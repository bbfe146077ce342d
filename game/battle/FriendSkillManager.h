#pragma once
// A party member's skill: its cost colours, the number it shows, its description, and what it
// does when its slots are paid. The attack animation calls Skill at the blow and SkillEnd as it
// ends. Also the per-member state of the skills that grow in a turn (Stalker) or reach into the
// next one (Ninja).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/GameTypes.h"
#include "game/model/Language.h"

namespace eng {
class GameObject;
}

namespace battle {

class BattleManager;
class Character;
class EnemyControl;
struct Dice;

class FriendSkillManager : public eng::Component {
 public:
  static constexpr int kFieldCap = 8;           // handing back stops once more dice than this are out
  static constexpr float kReturnSeconds = 0.5f;
  // Its skill acts on every thrown die (recolours them, or rolls them all again), dice still
  // rolling included, which then land with faces of their own.
  static constexpr bool ActsOnThrownDice(enum_cha cha) { return cha == enum_cha::Stargazer || cha == enum_cha::Angel; }

  eng::Ref<eng::GameObject> elseObj;
  eng::Ref<eng::GameObject> gameManager;
  std::vector<std::shared_ptr<Dice>> list_skillCostDice;  // the dice spent on the latest skill
  int skillVal = 0;   // Ninja: dice due next turn. Stalker: green slots of its cost
  int skillValB = 0;  // Stalker: attack gained this turn
  // The colours of the slots paid for the coming blow, in slot order, a stun slot included:
  // the member's slots may be rebuilt before the blow lands (a stunned member's are at once).
  std::vector<enum_CostEle> list_paidCost;

  // What the badge and card show for a skill paid with these slots: a number, none (no badge
  // and no number in the card), or a range for a skill whose amount is drawn.
  struct Shown {
    std::optional<int> value, min, max;
  };
  Shown Showing(const std::vector<enum_CostEle>& slots) const;
  Lang Language() const;

  // Init: subscribes turnEnd, turnStart and BattleEnd; registers Skill and SkillEnd for the
  // animation's events.
  void Awake() override;

  std::optional<std::vector<enum_CostEle>> SetList(enum_cha cha);
  void SetDamage();
  std::optional<std::string> SetChaDes(enum_cha cha);
  void StartSkill();
  void Skill();
  void SkillEnd();
  void turnStart();
  void turnEnd();
  void ReturnDice(int amount);
  void Stun(int amont);
  void BattleEnd();

 private:
  Character* Member() const;
  BattleManager* Battle() const;
  EnemyControl* Enemies() const;
  int DiceOnField() const;
  std::optional<enum_CostEle> SecondSlot() const;
  std::vector<enum_CostEle> SlotColours() const;
  int DamageFor(const std::vector<enum_CostEle>& slots) const;

  void Hurt(int value);
  int StunnedEnemies() const;

  // One function per skill; Skill picks the member's.
  void SpellswordSkill(const Character& me);
  void ArcherSkill(const Character& me);
  void ShielderSkill();
  void SpearShielderSkill(const Character& me);
  void BruiserSkill(const Character& me);
  void MinstrelSkill();
  void TemplarSkill();
  void NinjaSkill(const Character& me, std::optional<enum_CostEle> x);
  void StalkerSkill(Character& me);
  void ConjurerSkill();
  void BerserkerSkill(const Character& me, int slots);
  void StargazerSkill();
  void AngelSkill(const Character& me);
  void ElementalistSkill(const Character& me);
};

}  // namespace battle
