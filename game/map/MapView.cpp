#include "game/map/MapView.h"

#include <cassert>
#include <vector>

#include "game/art/Art.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/flow/GameManager.h"
#include "game/map/ALine.h"
#include "game/map/ANode.h"
#include "game/map/LineController.h"
#include "game/map/MapController.h"

namespace {

// The field is 19.2 x 10.8 centred on the origin. The left strip, to x -4.3, is the map dice's
// (two columns with their summaries); the five layers spread over the rest, 3.1 apart, which
// leaves a four-colour road's last marker clear of the node it leads to.
constexpr eng::Vec3 kStartMarker{-3.75f, 0.1f, 0};  // 0.1: halfway between the rows -3.5 and 3.7
constexpr eng::Vec3 kEndMarker{8.65f, 0.1f, 0};
constexpr eng::Vec3 kLevelNumberAt{8.75f, 4.6f, 0};

// Nodes show at half scale: 2 units of picture read as 1 unit on the map.
constexpr float kNodePictureSize = 2.0f;
// A lone marker's size; markers in a row take what their spacing leaves them (ALine).
constexpr float kMarkerShownSize = ALine::kMarkerLargest;
constexpr float kRoadWidth = 0.09f;
constexpr eng::Color kRoadColour{0.98f, 0.93f, 0.78f, 0.9f};

constexpr int kRoadOrder = 0;
constexpr int kNodeOrder = 2;  // the order a node returns to after its entry pop
constexpr int kLevelNumberOrder = 40;  // over anything that rolls

}  // namespace

MapController& BuildMapView(eng::Scene& scene, GameManager& game) {
  const int mapIndex = ToInt(enum_gameState::map);
  assert(mapIndex < static_cast<int>(game.list_NodeObj.size()) && game.list_NodeObj[mapIndex]);
  eng::GameObject& view = *game.list_NodeObj[mapIndex];
  // The group's note of what would come here gives way to the map itself.
  for (const auto& child : view.children())
    if (child->GetComponent<eng::TextLabel>()) child->SetActive(false);

  std::vector<eng::Sprite> nodePics;
  for (int t = 0; t <= ToInt(ANodeType::end); ++t) nodePics.push_back(Art::NodeIcon(t));
  std::vector<eng::Sprite> markerPics;
  for (int c = 0; c < Art::kDieColours; ++c) markerPics.push_back(Art::RoadMarker(c));

  eng::Template markerPre = [](eng::GameObject& root) {
    auto& sprite = root.AddComponent<eng::SpriteRenderer>();
    sprite.size = {kMarkerShownSize, kMarkerShownSize};
    sprite.sortingOrder = ALine::kMarkerOrder;
  };
  eng::Template nodePre = [nodePics](eng::GameObject& root) {
    auto& sprite = root.AddComponent<eng::SpriteRenderer>();
    sprite.size = {kNodePictureSize, kNodePictureSize};
    sprite.sortingOrder = kNodeOrder;
    root.AddComponent<ANode>().list_nodePic = nodePics;
  };
  eng::Template linePre = [markerPics, markerPre](eng::GameObject& root) {
    auto& line = root.AddComponent<eng::LineRenderer>();
    line.useWorldSpace = false;  // points are node positions in the container, as the drawer is
    line.width = kRoadWidth;
    line.color = kRoadColour;
    line.sortingOrder = kRoadOrder;
    auto& road = root.AddComponent<ALine>();
    road.list_pic = markerPics;
    road.colorPre = markerPre;
  };

  // The node container and the road drawer share the origin, so a node's local position is
  // both its place on screen and a road's end point.
  eng::GameObject& area = scene.CreateObject("generateArea", &view);
  eng::GameObject& roads = scene.CreateObject("LineController", &view);
  eng::GameObject& start = scene.CreateObject("startNode", &view);
  start.transform().SetLocalPosition(kStartMarker);
  eng::GameObject& end = scene.CreateObject("endNode", &view);
  end.transform().SetLocalPosition(kEndMarker);

  eng::GameObject& number = scene.CreateObject("levelNumber", &view);
  number.transform().SetLocalPosition(kLevelNumberAt);
  auto& numberSprite = number.AddComponent<eng::SpriteRenderer>();
  numberSprite.sortingOrder = kLevelNumberOrder;

  eng::GameObject& controllerObj = scene.CreateObject("MapController", &view);
  auto& map = controllerObj.AddComponent<MapController>();
  auto& lines = roads.AddComponent<LineController>();

  map.gameManager = game;
  map.nodePre = nodePre;
  map.generateArea = area;
  map.startNode = start;
  map.endNode = end;
  map.lineController = lines;
  for (int n = 0; n <= GameManager::kEndingMapLevel; ++n) map.list_levelNumberPic.push_back(Art::LevelNumber(n));
  map.levelNumberRender = numberSprite;
  for (int i = 0; i < 3; ++i) map.list_MapPic.push_back(Art::MapBackground(i));
  map.mapRender = view.GetComponent<eng::SpriteRenderer>();

  lines.linePre = linePre;
  lines.mapController = map;
  lines.gm = game.gameObject();
  return map;
}
