/*
 * Matches a die's faces against the colours of the roads leaving a node; one shared colour is
 * enough to light a road.
 */
#include "game/map/RoadHint.h"

#include <algorithm>

#include "game/map/ALine.h"
#include "game/map/ANode.h"

int LightRoadsFor(ANode& node, const std::vector<DiceColor>& faces) {
  int lit = 0;
  for (const eng::Ref<ALine>& road : node.list_lines) {
    if (!road) continue;
    const auto& colours = road->list_roadColor;
    const bool takes = std::any_of(colours.begin(), colours.end(),
                                   [&](DiceColor c) { return std::find(faces.begin(), faces.end(), c) != faces.end(); });
    // Called with false too, so a road lit for other faces goes back when these do not match.
    road->Light(takes);
    lit += takes;
  }
  return lit;
}

void UnlightRoads(ANode& node) {
  for (const eng::Ref<ALine>& road : node.list_lines)
    if (road) road->Light(false);
}
