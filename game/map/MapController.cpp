/*
 * Builds each level's map and starts the party on it. newMap sets the order: save, advance the
 * level, clear, create nodes, draw roads, record, then reveal and send the token off. Nodes are
 * created at zero scale and mapLayer holds them by layer, start first and end last; ShowNode then
 * grows them one after another along the roads. Update only triggers the first map.
 */
#include "game/map/MapController.h"

#include <cassert>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/GameManager.h"
#include "game/model/SaveManager.h"
#include "game/model/TeamManager.h"
#include "game/map/ALine.h"
#include "game/map/ANode.h"
#include "game/tutorial/QAmanager.h"
#include "game/map/CharacterInMap.h"
#include "game/map/LineController.h"

void MapController::Update() {
  if (builtFirstMap_) return;
  // The token hands itself over on its first frame; the first map waits for it so the start
  // node becomes its current node.
  if (!characterInMap && scene().FindWithTag("Tag_chaInMap")) return;
  // Set before the ending test, so a run that goes into its ending is not asked again each frame.
  builtFirstMap_ = true;
  if (gameManager && gameManager->ContinuesIntoEnding()) return;  // no map follows the last
  newMap();
}

void MapController::newMap() {
  assert(gameManager && "the map is wired to the game manager");
  // Also set here, so a call from elsewhere before the first Update does not lead to a second map.
  builtFirstMap_ = true;
  // Saved before the level advances: continuing rebuilds this same level.
  if (auto* save = gameManager->GetComponent<SaveManager>()) save->OnSaveData.Raise();
  // Must come before generateMap, since the middle layers and the end node are chosen by the new
  // level.
  gameManager->mapLevel += 1;
  if (auto* qa = gameManager->GetComponent<QAmanager>()) qa->LoadQa(ToInt(enum_QAisComplete::map));
  const int level = gameManager->mapLevel;
  if (levelNumberRender && level >= 0 && level < static_cast<int>(list_levelNumberPic.size()))
    levelNumberRender->sprite = list_levelNumberPic[level];
  const int r = eng::Random::Range(0, 3);
  if (mapRender && r < static_cast<int>(list_MapPic.size())) mapRender->sprite = list_MapPic[r];
  // Raised before any node is drawn, which is why DrawNodeType takes one exDice off again.
  noDiceDeltaTime += exDice;
  clearMap();
  generateMap();
  // Needs the finished layers, and must precede RecordMap and ShowNode: the one reports road
  // colours and node use, the other follows the roads.
  if (lineController) lineController->drawNodeLines();
  RecordMap();
  ShowNode(*mapLayer[0][0]);
  if (characterInMap) {
    // moveNext waits for the token's arrival. By then nowNode is the new start node, set in
    // CreateStart, and its roads are drawn.
    eng::Ref<CharacterInMap> token = characterInMap;
    characterInMap->moveToInit([token] {
      if (token) token->moveNext();
    });
  }
}

eng::GameObject& MapController::generateMapNode(const eng::Template& tmpl, eng::Vec3 position) {
  assert(generateArea && "nodes are made inside the node container");
  eng::GameObject& node = scene().Instantiate(tmpl, generateArea.get(), generateArea->transform().TransformPoint(position),
                                              eng::Quat::Identity(), "node");
  // The position counts as local to generateArea; Instantiate was given its world equivalent.
  node.transform().SetLocalPosition(position);
  return node;
}

float MapController::LayerX(int i) const {
  const float sx = startNode->transform().position().x;
  const float ex = endNode->transform().position().x;
  // Splits the way from start to end into quarters: with the markers at -4 and 4, layers 1, 2 and
  // 3 stand at -2, 0 and 2.
  return sx + (ex - sx) * 0.25f * i;
}

eng::GameObject& MapController::CreateStart() {
  eng::GameObject& obj = generateMapNode(nodePre, startNode->transform().position());
  ANode* node = obj.GetComponent<ANode>();
  node->nodeType = ANodeType::start;
  // Done while the map is being built, so the token no longer refers to a node of the previous map
  // when it moves on.
  if (characterInMap) characterInMap->nowNode = node;
  obj.transform().SetLocalScale({0, 0, 0});
  return obj;
}

eng::GameObject& MapController::CreateEnd() {
  eng::GameObject& obj = generateMapNode(nodePre, endNode->transform().position());
  const int level = gameManager->mapLevel;
  obj.GetComponent<ANode>()->nodeType = (level == 2 || level == 5 || level == 8) ? ANodeType::精英 : ANodeType::end;
  obj.transform().SetLocalScale({0, 0, 0});
  return obj;
}

ANodeType MapController::DrawNodeType(int diceCount) const {
  const bool roomForDice = diceCount < battle::TeamManager::kMaxDice;
  ANodeType type;
  // Draws 0 to 7, as the upper bound is excluded: three chances in eight for 改造, two each for 训练
  // and 队员, and one for 宝藏. With the dice full, that last eighth is shared among the other three.
  const int r = eng::Random::Range(0, 8);
  if (r <= 2) {
    type = ANodeType::改造;
  } else if (r <= 4) {
    type = ANodeType::训练;
  } else if (r <= 6) {
    type = ANodeType::队员;
  } else if (roomForDice) {
    type = ANodeType::宝藏;
  } else {
    constexpr ANodeType kInstead[3] = {ANodeType::改造, ANodeType::训练, ANodeType::队员};
    type = kInstead[eng::Random::Range(0, 3)];
  }
  // Pity: one step below the counter, so the first map after a treasure forces none.
  const int c = eng::Random::Range(0, 100);
  // Overrides the draw above. With exDice at 10, say, a counter of 10 gives c < 0, which cannot
  // happen, while 20 gives c < 10, a chance of 10 in 100 for each node. A full set of dice rules
  // it out.
  if (c < noDiceDeltaTime - exDice && roomForDice) type = ANodeType::宝藏;
  return type;
}

std::vector<eng::Ref<eng::GameObject>> MapController::GetRandomLayer(int i, bool isEnemy) {
  std::vector<eng::Ref<eng::GameObject>> layer;
  const int level = gameManager->mapLevel;
  const float x = LayerX(i);
  auto make = [&](float y, ANodeType type) {
    eng::GameObject& obj = generateMapNode(nodePre, {x, y, 0});
    obj.GetComponent<ANode>()->nodeType = type;
    obj.transform().SetLocalScale({0, 0, 0});
    layer.emplace_back(obj);
  };
  // These two levels have one fixed node per layer, level with the start, and ignore isEnemy. The
  // index i - 1 needs i from 1 to 3: on level 1, layer 2 is 队员.
  if (level == 1 || level == 8) {
    constexpr ANodeType kFirst[3] = {ANodeType::敌人, ANodeType::队员, ANodeType::改造};
    constexpr ANodeType kEighth[3] = {ANodeType::宝藏, ANodeType::改造, ANodeType::训练};
    make(startNode->transform().position().y, (level == 1 ? kFirst : kEighth)[i - 1]);
    return layer;
  }
  const auto* team = gameManager->GetComponent<battle::TeamManager>();
  // Without a roster the count is 0, which leaves room for dice.
  const int dice = team ? static_cast<int>(team->list_dice.size()) : 0;
  // An enemy layer consists of 敌人 alone; otherwise each node draws its type separately.
  for (int j = 0; j < kNodesPerLayer; ++j) make(NodeY(j), isEnemy ? ANodeType::敌人 : DrawNodeType(dice));
  return layer;
}

void MapController::generateMap() {
  mapLayer.clear();
  mapLayer.push_back({eng::Ref<eng::GameObject>(CreateStart())});
  // Picks one of the middle layers 1 to 3 as the enemy layer, since 4 is excluded.
  const int e = eng::Random::Range(1, 4);
  for (int i = 1; i <= 3; ++i) mapLayer.push_back(GetRandomLayer(i, e == i));
  mapLayer.push_back({eng::Ref<eng::GameObject>(CreateEnd())});
}

void MapController::clearMap() {
  // The references go first, so mapLayer is empty even when there is no container to clear.
  mapLayer.clear();
  if (!generateArea) return;
  for (const auto& child : generateArea->children()) scene().Destroy(*child);
}

// Reveals a node and, once it has grown, the nodes its roads lead to, so the map opens layer by
// layer and ends at nodes without roads. A node reached by two roads is shown twice, but both
// tweens aim at the same scale. Nodes off the roads stay at zero scale.
void MapController::ShowNode(eng::GameObject& node) {
  eng::Ref<MapController> self(this);
  eng::Ref<eng::GameObject> shown(node);
  scene().System<eng::TweenSystem>().Scale(node, kShownScale, kShowTime).OnComplete([self, shown] {
    if (!self || !shown) return;
    ANode* n = shown->GetComponent<ANode>();
    if (!n) return;
    // Copied: a reveal further on must not see this list change under it.
    std::vector<eng::Ref<ALine>> lines = n->list_lines;
    for (auto& line : lines)
      if (line && line->endNode) self->ShowNode(*line->endNode);
  });
}

void MapController::RecordMap() const {
  auto indexOf = [this](const eng::GameObject* obj) {
    for (size_t a = 0; a < mapLayer.size(); ++a)
      for (size_t k = 0; k < mapLayer[a].size(); ++k)
        if (mapLayer[a][k].get() == obj) return nlohmann::json::array({a, k});
    // An object not in mapLayer yields an empty array instead of a [layer, place] pair.
    return nlohmann::json::array();
  };
  nlohmann::json map;
  map["level"] = gameManager->mapLevel;
  map["layers"] = nlohmann::json::array();
  for (const auto& layer : mapLayer) {
    nlohmann::json nodes = nlohmann::json::array();
    for (const auto& obj : layer) {
      // Relies on each entry of mapLayer being alive and carrying an ANode, which holds right
      // after generateMap.
      const ANode* n = obj->GetComponent<ANode>();
      nodes.push_back({{"type", std::string(Name(n->nodeType))}, {"used", n->hasUse}});
    }
    map["layers"].push_back(std::move(nodes));
  }
  map["roads"] = nlohmann::json::array();
  if (lineController)
    for (const auto& layer : lineController->linesLayer)
      for (const auto& road : layer) {
        if (!road) continue;
        nlohmann::json colours = nlohmann::json::array();
        for (DiceColor c : road->list_roadColor) colours.push_back(std::string(Name(c)));
        map["roads"].push_back({{"from", indexOf(road->startNode.get())},
                                {"to", indexOf(road->endNode.get())},
                                {"colors", std::move(colours)}});
      }
  // A missing "maps" entry starts as null, and push_back turns it into an array.
  eng::App::current().report()["maps"].push_back(std::move(map));
}
