#pragma once
// What the roster asks of the battle. The model cannot name the battle that stands above it, so
// the scene builder connects this hook to BattleManager.OnLoadBattle. Empty: no battle starts.
#include <functional>

struct BattleLink {
  std::function<void(int level)> OnLoadBattle;  // level id of the battle to start
};
