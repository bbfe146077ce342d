// The enemy half of the turn cycle: enemyStart (one frame) throws the dice, enemyMain waits for
// them (at most EnemyControl::kTurnLimit) and lets the enemies act one after another, enemyEnd
// (one frame) hands the turn back to the party.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/EnemyCost.h"
#include "game/model/Level.h"

namespace battle {

void EnemyControl::Update() {
  BattleManager* bm = battleManager.get();
  if (!bm) return;
  switch (bm->turnState) {
    case enum_TurnState::enemyStart:
      stopDiceAmont = 0;
      placesTaken_ = 0;
      enemyTime = 0;
      isAttacking = false;
      // Set before RollDice, which may move the state on to enemyEnd when there is nothing to
      // throw; set afterwards, it would undo that.
      bm->turnState = enum_TurnState::enemyMain;
      // Raised before the throw so that listeners can still change DiceAmount for this turn.
      OnEnemyTurnStart.Raise();
      RollDice();
      break;
    case enum_TurnState::enemyMain:
      if (isAttacking) break;
      enemyTime += eng::Time::deltaTime();
      if (enemyTime > kTurnLimit) {
        isAttacking = true;
        EnemyStartAttack();
      }
      break;
    case enum_TurnState::enemyEnd:
      // Reset here rather than at enemyStart, so changes made to the count during the party's turn
      // last until the next throw, while this turn's extras are dropped.
      DiceAmount = LevelDiceAmount();
      OnEnemyTurnEnd.Raise();
      bm->turnState = enum_TurnState::friendStart;
      break;
    case enum_TurnState::friendStart:
    case enum_TurnState::friendMain:
    case enum_TurnState::friendEnd: break;
  }
}

// A level out of range or without data gives 0, and RollDice then ends the turn at once.
int EnemyControl::LevelDiceAmount() const {
  const BattleManager* bm = battleManager.get();
  if (!bm || level < 0 || level >= static_cast<int>(bm->list_level.size()) || !bm->list_level[level]) return 0;
  return bm->list_level[level]->diceAmount;
}

void EnemyControl::RollDice() {
  BattleManager* bm = battleManager.get();
  if (!bm) return;
  // With no dice, no report would come and the turn would wait for the time limit. The enemies do
  // not act in such a turn.
  if (DiceAmount <= 0) {
    bm->turnState = enum_TurnState::enemyEnd;
    return;
  }
  for (int i = 0; i < DiceAmount; ++i) {
    const float y = eng::Random::Range(-kDiceSpreadY, kDiceSpreadY);
    scene().Instantiate(enemyDicePre, bm->view.get(), {kDiceX, y, 0}, eng::Quat::Identity(), "EnemyDice");
  }
}

// One die serves every enemy, but fills at most one slot of each: an enemy with two open red slots
// needs two red dice. Of three dice, the third to report starts the attack.
void EnemyControl::CheckDice(DiceColor diceColor) {
  if (isAttacking) return;
  ++stopDiceAmont;
  for (const auto& enemy : list_enemy) {
    if (!enemy) continue;
    for (const auto& slot : enemy->list_enemyCost)
      if (slot && !slot->state && ToInt(slot->ele) == ToInt(diceColor)) {
        slot->SatisfyCost();
        break;
      }
  }
  if (stopDiceAmont == DiceAmount) {
    EnemyStartAttack();
    isAttacking = true;
  }
}

void EnemyControl::EnemyStartAttack() {
  attackIndx = 0;
  if (list_enemy.empty()) {
    AttackEnd();
    return;
  }
  LetAct(0);
}

// Calls itself through CheckNextEnemy past enemies that are gone. With three entries and the
// second gone, index 1 leads straight to index 2; attackIndx rises each time, so the chain ends at
// AttackEnd.
void EnemyControl::LetAct(int index) {
  Enemy* enemy = list_enemy[static_cast<size_t>(index)].get();
  if (enemy) enemy->EnemyCheckAttack();
  else CheckNextEnemy();  // gone with the battle's end: the turn still passes on
}

void EnemyControl::CheckNextEnemy() {
  ++attackIndx;
  if (attackIndx < static_cast<int>(list_enemy.size())) LetAct(attackIndx);
  else AttackEnd();
}

// Only sets the state; the closing work is done when Update next sees enemyEnd.
void EnemyControl::AttackEnd() {
  if (BattleManager* bm = battleManager.get()) bm->turnState = enum_TurnState::enemyEnd;
}

// Places are handed out once per turn, and enemyStart frees them again. With five places, a sixth
// die gets its own position back and stays where it lies.
eng::Vec2 EnemyControl::NextDicePlace(eng::Vec2 at) {
  if (placesTaken_ >= list_dicePlace.size()) return at;
  return list_dicePlace[placesTaken_++];
}

// attackIndx alone is not enough: it keeps its value between turns, and the enemy it points to may
// be gone or not playing its skill.
Enemy* EnemyControl::ActingEnemy() const {
  if (!isAttacking || attackIndx < 0 || attackIndx >= static_cast<int>(list_enemy.size())) return nullptr;
  Enemy* enemy = list_enemy[static_cast<size_t>(attackIndx)].get();
  return enemy && enemy->isActing ? enemy : nullptr;
}

}  // namespace battle
