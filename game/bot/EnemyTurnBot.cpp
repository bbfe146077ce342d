// What the bot knows of the enemy turn: nothing to do but watch it, however long the enemy
// dice take (up to the turn's time limit) and the enemies' skills play.
#include "game/battle/BattleManager.h"
#include "game/bot/Bot.h"
#include "game/flow/GameManager.h"

bool Bot::WatchEnemyTurn() {
  GameManager* gm = view_.game();
  battle::BattleManager* bm = view_.battle();
  if (!gm || !bm || gm->gameState != enum_gameState::battle) return false;
  const enum_TurnState t = bm->turnState;
  if (t != enum_TurnState::enemyStart && t != enum_TurnState::enemyMain && t != enum_TurnState::enemyEnd) return false;
  lastAction_ = "enemy turn";
  return true;
}
