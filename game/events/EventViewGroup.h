#pragma once
// The view group of an event state, which the scene builder made before the events.
#include <cassert>

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"

namespace node {

inline eng::GameObject& ViewGroup(GameManager& game, enum_gameState state) {
  const int i = ToInt(state);
  assert(i < static_cast<int>(game.list_NodeObj.size()) && game.list_NodeObj[i] && "view groups come first");
  return *game.list_NodeObj[i];
}

}  // namespace node
