#pragma once
// What training does for each party character: a rise of its attack or of the party's shared
// health, and the line the training card shows for it.
#include <string>

#include "game/model/GameTypes.h"

namespace node {

struct TrainingEffect {
  int attack = 0;  // added to the member's Attack
  int teamHp = 0;  // added to the party's shared health
};

// Nothing above the party characters.
TrainingEffect TrainingEffectOf(enum_cha cha);

// The card's line; empty above the party characters.
std::string TrainingText(enum_cha cha, bool isChinese);

}  // namespace node
