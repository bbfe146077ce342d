#pragma once
// The real game scene with its first map built, and a way to build any map level with a
// chosen seed, for property tests that look at many maps.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"
#include "game/map/ALine.h"
#include "game/map/ANode.h"
#include "game/map/LineController.h"
#include "game/map/MapController.h"
#include "support/GameScene.h"

class MapScene {
 public:
  // After the first frame the token is taken off the map: maps built here in quick
  // succession would each send it walking, and the tests look at the map alone.
  explicit MapScene(GameSceneOptions options = {}) : game(options) {
    game.Step();
    if (eng::GameObject* token = game.app().scene().FindWithTag("Tag_chaInMap")) {
      game.app().scene().System<eng::TweenSystem>().KillAll(*token);
      map().characterInMap.reset();
    }
  }

  MapController& map() {
    auto* m = game.app().scene().FindComponents<MapController>().front();
    return *m;
  }
  LineController& lines() { return *map().lineController; }
  GameManager& manager() { return game.manager(); }

  // Builds map `level` from `seed` as the game would after map level - 1, and leaves the
  // previous map's objects to go at the end of the next frame.
  void Build(int level, uint64_t seed) {
    manager().mapLevel = level - 1;
    eng::Random::Seed(seed);
    map().newMap();
  }

  ANode& Node(int layer, int index) { return *map().mapLayer[layer][index]->GetComponent<ANode>(); }
  std::vector<ANodeType> Types(int layer) {
    std::vector<ANodeType> out;
    for (auto& obj : map().mapLayer[layer]) out.push_back(obj->GetComponent<ANode>()->nodeType);
    return out;
  }
  // Index of a node object inside its layer, -1 if it is not in `layer`.
  int IndexIn(int layer, const eng::GameObject* obj) {
    auto& l = map().mapLayer[layer];
    for (size_t k = 0; k < l.size(); ++k)
      if (l[k].get() == obj) return static_cast<int>(k);
    return -1;
  }

  void SetDice(size_t count) {
    auto& dice = game.team().list_dice;
    while (dice.size() < count) dice.push_back(std::make_shared<battle::Dice>());
    dice.resize(count);
  }

  GameScene game;
};
