#pragma once
// Every identity as an enemy, one row each: the cost slots it must fill before it acts, the key
// of the text that describes it, and for a boss its colour and size (its portrait). The
// battle's EnemySkillControl asks these for its enemy and holds the state two rows depend on;
// the skills themselves live with the battle.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/model/ByCharacter.h"
#include "game/model/GameTypes.h"
#include "game/model/Language.h"

namespace enemy_catalogue {

// How an enemy's cost slots are made each enemy turn.
enum class Cost {
  Fixed,          // the row's colours
  StalkerGreens,  // one green per slot it has grown to, at least one
  LevelReds,      // one red per enemy die of the battle level
  None,           // no slots
};

enum class Boss { None, Small, Large };

struct Row {
  enum_cha cha;
  Cost cost;
  Colours colours;          // Fixed: its slots
  const char* description;  // the text's key, "*" where the attack is shown; null: it has none
  Boss boss;
  DiceColor colour;         // a boss's colour: where it draws its power from
  const char* name;         // what it is called on the field: a party character's own name
};

// Every identity's row, in enum_cha order.
std::span<const Row> Rows();
// The row of `cha`; none for values past the bosses.
const Row* RowOf(enum_cha cha);

// A new list per call, in slot order; none for an identity without one (`Stargazer`, values
// past the bosses). `stalkerSlots` is a Stalker's green slot count (at least one slot is asked
// for), `levelDice` the enemy dice of the battle level (a Berserker's red slots).
std::optional<std::vector<enum_CostEle>> CostList(enum_cha cha, int stalkerSlots, int levelDice);

// What the enemy does to the party when its slots fill, in the player's words, "*" where the
// health it moves goes; none for values past the bosses.
std::optional<std::string> Description(enum_cha cha, Lang lang);

// The health its skill moves at this attack (the party's it takes, or the enemy side's it
// gives back); none for a skill that moves no health.
std::optional<int> Shown(enum_cha cha, int attack);

// The large boss of red hits this much harder than its attack.
inline constexpr int kRedBossBonus = 5;

// The name shown under an enemy; empty for values past the bosses.
std::string Name(enum_cha cha, Lang lang);

}  // namespace enemy_catalogue
