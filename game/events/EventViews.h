#pragma once
// The event views: each builds its event's manager on the manager object and its scene parts
// under the event's view group. BuildEventViews builds all five.
namespace eng {
class Scene;
}
class GameManager;

namespace node {

// Each needs the view groups in place (GameManager::list_NodeObj).
void BuildRecruitView(eng::Scene& scene, GameManager& game);
void BuildTrainingView(eng::Scene& scene, GameManager& game);
void BuildModificationView(eng::Scene& scene, GameManager& game);
void BuildTreasureView(eng::Scene& scene, GameManager& game);
void BuildRevivalView(eng::Scene& scene, GameManager& game);

void BuildEventViews(eng::Scene& scene, GameManager& game);

}  // namespace node
