#pragma once
// The party characters' catalogue as every screen shows it: the colours each one's skill costs,
// the number its description and badge carry, and its description in both languages. The
// recruit event shows these too, so they live below the screens; what the skills do is the
// battle's.
#include <optional>
#include <string>
#include <vector>

#include "game/model/GameTypes.h"

// The cost colours, in slot order; none for a value that is no party character. The Ninja's
// two slots share one colour drawn here (a new draw per call); the Berserker asks one red per
// party die on the field.
std::optional<std::vector<enum_CostEle>> PartyCostList(enum_cha cha, int diceOnField);

// What the number in a description depends on, besides the attack.
struct DamageField {
  int stunnedEnemies = 0;
  int diceOnField = 0;                       // thrown and not yet thrown, not yet spent
  std::optional<enum_CostEle> secondSlot;    // colour of the member's second slot, if it has two
};

// The number a member's description and badge show. A heal, or an effect other than damage,
// comes out negative: the text shows its size, the badge hides.
int ShownDamage(enum_cha cha, int attack, const DamageField& field);

// The description with "*" where the number goes; none for a value that is no party character.
// The Ninja's text depends on its slot colour: without one (before its first slots) it is the
// head alone.
std::optional<std::string> PartyDescription(enum_cha cha, bool isChinese,
                                            std::optional<enum_CostEle> ninjaColour = std::nullopt);

// Every "*" replaced by the decimal of |damage|.
std::string FillDescription(const std::string& des, int damage);
