#pragma once
// The map view's nodes and roads: the generator, the road drawer, their templates and
// pictures, the layer markers and the level number, built under the map's view group.
namespace eng {
class Scene;
}
class GameManager;
class MapController;

// Needs the view groups in place (GameManager::list_NodeObj); answers the map controller.
MapController& BuildMapView(eng::Scene& scene, GameManager& game);
