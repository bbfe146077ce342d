/*
 * Draws the map's roads layer by layer and gives the fork roads their colours. drawNodeLines
 * starts from the first node of layer 0 and marks each road's end node with hasUse; as roads lead
 * only to the next layer, the mark is final before that node's own turn comes. Nodes left unmarked
 * get no road and later remove themselves. MapController must have filled mapLayer beforehand.
 */
#include "game/map/LineController.h"

#include <cassert>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "game/flow/GameManager.h"
#include "game/map/ALine.h"
#include "game/map/ANode.h"
#include "game/map/MapController.h"

void LineController::Awake() { linesLayer.clear(); }

void LineController::clearLines() {
  for (const auto& child : gameObject().children()) scene().Destroy(*child);
  linesLayer.clear();
}

eng::GameObject& LineController::generateLine(const eng::Template& tmpl) {
  eng::GameObject& line = scene().Instantiate(tmpl, &gameObject(), transform().position(), transform().rotation(), "line");
  line.transform().SetLocalPosition({0, 0, 0});
  return line;
}

ALine& LineController::DrawRoad(eng::GameObject& from, eng::GameObject& to, int layer) {
  eng::GameObject& obj = generateLine(linePre);
  auto* road = obj.GetComponent<ALine>();
  assert(road && "the road template carries an ALine");
  // The order of this list matters: moveNext looks at its first road, and DoMove takes the first
  // one carrying the thrown colour.
  from.GetComponent<ANode>()->list_lines.emplace_back(road);
  road->startNode = from;
  road->endNode = to;
  if (auto* line = obj.GetComponent<eng::LineRenderer>()) {
    line->SetPosition(0, from.transform().localPosition());
    line->SetPosition(1, to.transform().localPosition());
  }
  linesLayer[layer].emplace_back(road);
  return *road;
}

namespace {

ANode& NodeOf(const eng::Ref<eng::GameObject>& obj) {
  ANode* node = obj ? obj->GetComponent<ANode>() : nullptr;
  assert(node && "every map node carries an ANode");
  return *node;
}

}  // namespace

void LineController::drawNodeLines() {
  clearLines();
  assert(mapController && "the road drawer is wired to the map");
  auto& layers = mapController->mapLayer;
  assert(layers.size() == MapController::kLayerCount);
  const GameManager* game = gm ? gm->GetComponent<GameManager>() : nullptr;
  const int mapLevel = game ? game->mapLevel : 0;

  // The fork lies in layer 0, 1 or 2. Its targets go up to index 3, so the layer after it needs at
  // least four nodes.
  const int f = eng::Random::Range(0, 3);
  NodeOf(layers[0][0]).hasUse = true;

  for (int a = 0; a + 1 < MapController::kLayerCount; ++a) {
    const int b = a + 1;
    linesLayer.emplace_back();
    for (size_t k = 0; k < layers[a].size(); ++k) {
      ANode& from = NodeOf(layers[a][k]);
      // Tested before the fork, so these two levels have none. Both ends are node 0 whatever k is,
      // so a single chain relies on one node per layer.
      if (mapLevel == 8 || mapLevel == 1) {
        ALine& road = DrawRoad(*layers[a][0], *layers[b][0], a);
        NodeOf(layers[b][0]).hasUse = true;
        // The tutorial's first road takes every colour: any throw follows it.
        if (mapLevel == 1 && a == 0)
          road.list_roadColor = {DiceColor::Red, DiceColor::Blue, DiceColor::Green, DiceColor::Yellow};
      } else if (a == f) {
        // Each used node has its own four colours. With targets 1, 2 and 0, three roads take one
        // colour each and the fourth goes to one of those roads below. Four targets at most mean
        // the pool can't run out early.
        std::vector<DiceColor> pool = {DiceColor::Red, DiceColor::Blue, DiceColor::Green, DiceColor::Yellow};
        std::vector<int> targets = {1, 2};
        if (eng::Random::Range(0, 2) == 1) targets.push_back(0);
        if (eng::Random::Range(0, 2) == 1) targets.push_back(3);
        for (int t : targets) {
          // The draws above are made for unused nodes too, so testing hasUse earlier would shift
          // the random sequence.
          if (!from.hasUse) continue;
          ALine& road = DrawRoad(*layers[a][k], *layers[b][t], a);
          NodeOf(layers[b][t]).hasUse = true;
          const int c = eng::Random::Range(0, static_cast<int>(pool.size()));
          road.list_roadColor.push_back(pool[c]);
          pool.erase(pool.begin() + c);
        }
        // Colours left over go to fork roads at random, so every colour chooses a road.
        if (!pool.empty() && from.hasUse) {
          while (!pool.empty()) {
            const int r = eng::Random::Range(0, static_cast<int>(from.list_lines.size()));
            const int c = eng::Random::Range(0, static_cast<int>(pool.size()));
            from.list_lines[r]->list_roadColor.push_back(pool[c]);
            pool.erase(pool.begin() + c);
          }
        }
      } else if (from.hasUse) {
        // One road per used node, without colours. Several nodes may pick the same target, which
        // is how the branches can join again after the fork.
        const int r = eng::Random::Range(0, static_cast<int>(layers[b].size()));
        DrawRoad(*layers[a][k], *layers[b][r], a);
        NodeOf(layers[b][r]).hasUse = true;
      }
    }
  }
}
