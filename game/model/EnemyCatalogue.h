#pragma once
// Every identity as an enemy: the cost slots it must fill before it acts, and the text that
// describes it in either language. The battle's EnemySkillControl asks these for its enemy and
// holds the state two entries depend on; the skills themselves live with the battle.
#include <optional>
#include <string_view>
#include <vector>

#include "game/model/GameTypes.h"

namespace enemy_catalogue {

// A new list per call, in slot order; none for an identity without one (`Stargazer`, values
// past the bosses). `stalkerSlots` is a Stalker's green slot count (at least one slot is asked
// for), `levelDice` the enemy dice of the battle level (a Berserker's red slots).
std::optional<std::vector<enum_CostEle>> CostList(enum_cha cha, int stalkerSlots, int levelDice);

// The description, "*" where the attack is shown; none for `Bruiser` and values past the
// bosses, an empty text for `Templar`, `Ninja` and `Stargazer`. Shown as written, also where it
// says something else than the skill does.
std::optional<std::string_view> Description(enum_cha cha, bool isChinese);

}  // namespace enemy_catalogue
