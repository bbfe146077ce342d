#pragma once
// The battle controller. The battle itself (turn cycle, health pools, party dice) lands here
// later; for now it carries the event that node dispatch raises to start a battle.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace battle {

class BattleManager : public eng::Component {
 public:
  eng::Event<int> OnLoadBattle;  // level id of the battle to start
};

}  // namespace battle
