#pragma once
// Battle levels: what an enemy or elite node can start. One Level component per level, each on
// its own scene object; the roster's tables refer to them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/GameTypes.h"

namespace battle {

struct EnemyCha {
  enum_cha cha = enum_cha::Spellsword;
  int Attack = 0;
};

class Level : public eng::Component {
 public:
  int level = 0;       // id: index in the battle controller's level catalogue
  int diceAmount = 0;  // dice the enemy side rolls each turn
  int enemyHp = 0;     // the enemy side's shared health at the start of the battle
  std::vector<EnemyCha> list_EnemyTeam;
};

// The levels an enemy node of one map level may draw.
struct LevelInMap {
  std::vector<eng::Ref<Level>> list_level;
};

}  // namespace battle
