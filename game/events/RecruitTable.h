#pragma once
// What the recruit event tells and gives about a character, read from its row of the party
// catalogue: the cost icons it shows, the description of a candidate or member, and the attack
// a recruit joins with. The berserker's battle cost depends on the dice of the turn; here it is
// one red.
#include <optional>
#include <string>
#include <vector>

#include "game/model/GameTypes.h"
#include "game/model/Language.h"

namespace node {

// The cost icons of a party character, in order; none above the party characters. The
// ninja's two icons share one colour drawn per call.
std::optional<std::vector<enum_CostEle>> RecruitCosts(enum_cha cha);

// The description; empty above the party characters.
std::string RecruitDescription(enum_cha cha, Lang lang);

// The attack a recruit starts with; 0 above the party characters.
int RecruitAttack(enum_cha cha);

}  // namespace node
