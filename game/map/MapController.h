#pragma once
// Builds each map: five layers of nodes from left to right, the roads between them, the
// reveal along the roads, and the token's walk to the start. Building a map saves the game
// and advances the map level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/model/GameData.h"

class GameManager;
class LineController;
class CharacterInMap;

class MapController : public eng::Component {
 public:
  static constexpr int kLayerCount = 5;
  static constexpr int kNodesPerLayer = 4;
  static constexpr float kShownScale = 0.5f;
  static constexpr float kShowTime = 0.25f;
  // y of node j in a layer of four, in the node container.
  static constexpr float NodeY(int j) { return j * 2.4f - 3.5f; }

  eng::Ref<GameManager> gameManager;
  eng::Template nodePre;                 // one node: an ANode with a sprite
  eng::Ref<eng::GameObject> generateArea;  // every node is its child
  eng::Ref<eng::GameObject> startNode;   // marker: where the start node goes
  eng::Ref<eng::GameObject> endNode;     // marker: where the last node goes
  eng::Ref<LineController> lineController;
  eng::Ref<CharacterInMap> characterInMap;  // the party token, also set by the token itself
  std::vector<std::vector<eng::Ref<eng::GameObject>>> mapLayer;  // layers 0..4
  std::vector<eng::Sprite> list_levelNumberPic;  // indexed by mapLevel
  eng::Ref<eng::SpriteRenderer> levelNumberRender;
  std::vector<eng::Sprite> list_MapPic;          // backgrounds; the first three are used
  eng::Ref<eng::SpriteRenderer> mapRender;
  int noDiceDeltaTime = Data().noDiceDeltaTime;  // treasure pity counter, percent points
  int exDice = Data().exDice;                    // its step per map

  // The first map is built on the controller's first frame, once the token is in place.
  void Update() override;

  void newMap();
  void generateMap();
  eng::GameObject& CreateStart();
  eng::GameObject& CreateEnd();
  std::vector<eng::Ref<eng::GameObject>> GetRandomLayer(int i, bool isEnemy);
  eng::GameObject& generateMapNode(const eng::Template& tmpl, eng::Vec3 position);
  void clearMap();
  void ShowNode(eng::GameObject& node);

 private:
  ANodeType DrawNodeType(int diceCount) const;
  float LayerX(int i) const;
  void RecordMap() const;
  bool builtFirstMap_ = false;
};
