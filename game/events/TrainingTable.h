#pragma once
// What training does for each party character, read from its row of the party catalogue: a
// rise of its attack or of the party's shared health, and the line the training card shows.
#include <string>

#include "game/model/GameTypes.h"
#include "game/model/Language.h"
#include "game/model/PartyCatalogue.h"

namespace node {

using TrainingEffect = TrainingGain;

// Nothing above the party characters.
TrainingEffect TrainingEffectOf(enum_cha cha);

// The card's line; empty above the party characters.
std::string TrainingText(enum_cha cha, Lang lang);

}  // namespace node
