#include "game/battle/BattleManager.h"

// Nothing out of line yet: the battle's operations come with the battle itself.
