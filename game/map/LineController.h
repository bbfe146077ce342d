#pragma once
// Draws the roads of a new map, colours the fork's roads and marks every node on a road.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

class MapController;
class ALine;

class LineController : public eng::Component {
 public:
  eng::Template linePre;                  // one road: a two-point line and an ALine
  eng::Ref<MapController> mapController;
  std::vector<std::vector<eng::Ref<ALine>>> linesLayer;  // drawn roads, by the layer they leave
  eng::Ref<eng::GameObject> gm;           // the manager object, for the map level

  void Awake() override;

  // Destroys every road of the previous map (their markers go with them).
  void clearLines();
  eng::GameObject& generateLine(const eng::Template& tmpl);
  void drawNodeLines();

 private:
  ALine& DrawRoad(eng::GameObject& from, eng::GameObject& to, int layer);
};
