#pragma once
// The enemy side, on the manager object after the battle controller: it puts a level's enemies
// on the field, plays the enemy half of the turn cycle (throws the enemy dice, fills the slots
// with the colours that come up, lets every enemy with a full cost act in list order) and
// offers what the party's skills act on (stuns, the enemy dice count, the colour bosses' growth).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/model/GameTypes.h"

namespace battle {

class BattleManager;
class Enemy;

class EnemyControl : public eng::Component {
 public:
  // A die that never settles must not hold the turn: past this, the enemies act with what came.
  static constexpr float kTurnLimit = 10.0f;
  static constexpr float kDiceX = 7.0f, kDiceSpreadY = 3.1f;

  int level = 0;
  eng::Template enemyPre;
  eng::Template enemyDicePre;
  eng::Ref<BattleManager> battleManager;
  float enemyTime = 0;       // seconds of enemyMain before the attack started
  bool isAttacking = false;  // this turn's attack has started: later dice reports are ignored
  eng::Event<> OnEnemyTurnEnd;
  eng::Event<> OnEnemyTurnStart;
  std::vector<eng::Ref<Enemy>> list_enemy;  // in the level's order, which is the order of acting
  int DiceAmount = 0;                       // dice the enemy side throws in its next turn
  int stopDiceAmont = 0;                    // this turn's dice that settled and reported
  int attackIndx = 0;                       // the enemy whose turn to act it is
  // Where settled enemy dice lie, face up, in the order they settle: between the two sides,
  // where they cover nothing (set by the view).
  std::vector<eng::Vec2> list_dicePlace;

  // Init: keeps the battle controller; subscribes LoadBattle, then CreateEnemy.
  void Awake() override;
  // The enemy turn cycle, by the battle controller's turnState.
  void Update() override;

  void LoadBattle(int level);
  void CreateEnemy(int level);
  void RollDice();
  // A settled enemy die's colour: one open slot of that colour per enemy is filled.
  void CheckDice(DiceColor diceColor);
  void EnemyStartAttack();
  void CheckNextEnemy();
  void AttackEnd();
  // Stuns up to `amount` picks among the enemies idle at the call (a pick may repeat).
  void StunEnemy(int amount);
  int GetDizzEnemyCount() const;
  // A party die of this colour was spent: that colour's bosses grow.
  void FriendUseDice(DiceColor diceColor);
  // The next free place for a settled enemy die; `at` when every place is taken.
  eng::Vec2 NextDicePlace(eng::Vec2 at);
  // The enemy that acts now, if one does.
  Enemy* ActingEnemy() const;

 private:
  int LevelDiceAmount() const;
  void LetAct(int index);

  size_t placesTaken_ = 0;
};

}  // namespace battle
