#pragma once
// What the hub asks of the map screen. The hub stands below the screens and cannot name them,
// so the scene builder fills these hooks with the map's and the party token's operations. An
// empty hook is skipped, as a scene without a map has none.
#include <functional>

struct MapLink {
  std::function<void()> newMap;                  // MapController: build the next map
  std::function<void()> resetTreasureWait;       // MapController: noDiceDeltaTime = 0
  std::function<void()> moveToInit;              // CharacterInMap: back to the start marker
  std::function<void()> moveNext;                // CharacterInMap: on from the current node
  std::function<void()> LoadChaAni;              // CharacterInMap: show the leader
  std::function<void()> LoadNowNode;             // CharacterInMap: enter the same node again
};
