// What the bot knows of the enemy turn: nothing to do but watch it, however long the enemy
// dice take (up to the turn's time limit) and the enemies' skills play.
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/battle/BattleManager.h"
#include "game/bot/Bot.h"
#include "game/flow/GameManager.h"

bool Bot::WatchEnemyTurn() {
  eng::GameObject* managers = app_.scene().FindWithTag("Tag_gameManager");
  auto* gm = managers ? managers->GetComponent<GameManager>() : nullptr;
  auto* bm = managers ? managers->GetComponent<battle::BattleManager>() : nullptr;
  if (!gm || !bm || gm->gameState != enum_gameState::battle) return false;
  const enum_TurnState t = bm->turnState;
  if (t != enum_TurnState::enemyStart && t != enum_TurnState::enemyMain && t != enum_TurnState::enemyEnd) return false;
  lastAction_ = "enemy turn";
  return true;
}
