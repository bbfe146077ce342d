#pragma once
// What a map die under the pointer could do: the roads from the token's node that one of its
// faces would choose are lit until the pointer leaves the die or it is thrown.
#include <vector>

#include "game/model/GameTypes.h"

class ANode;

// Lights the roads leaving `node` whose colours include one of `faces`; the others stay as they
// are. Returns how many it lit.
int LightRoadsFor(ANode& node, const std::vector<DiceColor>& faces);
// Every road leaving `node` back to its usual look.
void UnlightRoads(ANode& node);
