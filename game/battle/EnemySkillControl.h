#pragma once
// An enemy's skill: the slots it must fill, its description, and what it does when it acts.
// The attack animation calls EnemySkill at the blow and EnemySkillEnd as it ends. Three skills
// reach past their blow: the Stalker's cost grows for the battle, the Conjurer takes unthrown
// party dice in the party's next turn, the large boss of yellow adds a die to the next enemy turn.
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
class Enemy;
class EnemyControl;

class EnemySkillControl : public eng::Component {
 public:
  static constexpr int kConjurerTakes = 2;

  eng::Ref<eng::GameObject> elseObj;
  eng::Ref<eng::GameObject> gameManager;
  // Stalker: its green slots. Conjurer: party dice still to take. Large bosses: dice owed to
  // the next enemy turn.
  int skillVal = 0;

  // Keeps the manager object; registers EnemySkill and EnemySkillEnd for the animation's events.
  void Awake() override;
  void Start() override;
  // The Conjurer's removal of unthrown party dice.
  void Update() override;

  std::optional<std::vector<enum_CostEle>> SetEnemyCostList(enum_cha cha) const;
  std::optional<std::string> SetEnemyChaDes(enum_cha cha) const;
  Lang Language() const;
  void StartEnemySkill();
  void EnemySkill();
  void EnemySkillEnd();
  void enemyTurnStart();

 private:
  Enemy* Me() const;
  BattleManager* Battle() const;
  EnemyControl* Enemies() const;
  void HurtParty(int damage);
  void BuffEnemies(bool onlyWithAttack);

  // One function per skill; EnemySkill picks the enemy's. Several identities share one.
  void Strike(const Enemy& me);
  void StrikeAndGain(Enemy& me);
  void StunTwo();
  void StunAndStrike(const Enemy& me, int stuns);
  void StalkerSkill(Enemy& me);
  void ConjurerSkill();
  void AngelSkill(const Enemy& me);
  void ElementalistSkill(const Enemy& me);
  void RedBossSkill(const Enemy& me);
  void YellowBossSkill(const Enemy& me);
};

}  // namespace battle
