// A node hands control back to the map once: a second StartLoadMap for the same node is
// ignored, so no screen can move the token twice; the next node may return again.
#include <gtest/gtest.h>

#include "support/EventScene.h"

namespace {

TEST(MapReturn, ASecondCallForTheSameNodeIsIgnored) {
  EventScene e;
  int& returns = e.CountMapReturns();
  e.Enter(ANodeType::宝藏);
  e.manager().StartLoadMap();
  e.game.Step(3);
  e.manager().StartLoadMap();  // mid-fade
  e.game.StepSeconds(GameManager::kFadeIn + GameManager::kFadeOut);
  e.manager().StartLoadMap();  // back on the map
  e.game.StepSeconds(1);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(e.manager().gameState, enum_gameState::map);

  e.Enter(ANodeType::改造);
  EXPECT_EQ(e.manager().gameState, enum_gameState::changeDice);
  e.manager().StartLoadMap();
  e.game.StepSeconds(GameManager::kFadeIn + 0.6f);
  EXPECT_EQ(returns, 2) << "a new node returns again";
  EXPECT_EQ(e.manager().gameState, enum_gameState::map);
}

}  // namespace
