#pragma once
// The enemy side, on the manager object after the battle controller: it puts a level's enemies
// on the field and offers what the party's skills act on (stuns, the enemy dice count, the
// colour bosses' growth). The enemies' own turn is not played yet.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/model/GameTypes.h"

namespace battle {

class BattleManager;
class Enemy;

class EnemyControl : public eng::Component {
 public:
  int level = 0;
  eng::Template enemyPre;
  eng::Ref<BattleManager> battleManager;
  std::vector<eng::Ref<Enemy>> list_enemy;  // in the level's order
  int DiceAmount = 0;                       // dice the enemy side throws in its next turn

  // Init: keeps the battle controller; subscribes LoadBattle, then CreateEnemy.
  void Awake() override;

  void LoadBattle(int level);
  void CreateEnemy(int level);
  // Stuns up to `amount` picks among the enemies idle at the call (a pick may repeat).
  void StunEnemy(int amount);
  int GetDizzEnemyCount() const;
  // A party die of this colour was spent: that colour's bosses grow.
  void FriendUseDice(DiceColor diceColor);
};

}  // namespace battle
