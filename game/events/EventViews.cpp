/*
 * Builds all five event views from one call, in the order written here.
 */
#include "game/events/EventViews.h"

namespace node {

void BuildEventViews(eng::Scene& scene, GameManager& game) {
  BuildRecruitView(scene, game);
  BuildTrainingView(scene, game);
  BuildModificationView(scene, game);
  BuildTreasureView(scene, game);
  BuildRevivalView(scene, game);
}

}  // namespace node
