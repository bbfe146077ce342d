// Hovering a map die lights the roads its faces could choose, through injected pointer moves
// on the real scene; leaving it or throwing it puts them out, and a press still throws.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "game/map/ALine.h"
#include "game/map/ANode.h"
#include "game/map/RoadHint.h"
#include "map/TravelScene.h"

namespace {

// A fork of four roads of one colour each: map 3 of seed 4.
constexpr uint64_t kSeed = 4;
constexpr int kMapBefore = 2;

std::vector<bool> Lit(ANode& node) {
  std::vector<bool> out;
  for (auto& road : node.list_lines) out.push_back(road && road->lit());
  return out;
}

// The roads of `node` a die with `faces` could choose, as the token would pick them.
std::vector<bool> Choosable(ANode& node, const std::vector<DiceColor>& faces) {
  std::vector<bool> out;
  for (auto& road : node.list_lines) {
    bool takes = false;
    for (DiceColor c : road->list_roadColor) takes = takes || std::count(faces.begin(), faces.end(), c) > 0;
    out.push_back(takes);
  }
  return out;
}

void Hover(TravelScene& t, eng::Vec2 at) {
  t.game.app().InjectNextFrame(eng::InputEvent::Move(at));
  t.game.Step();
}

TEST(RoadHint, HoveringADieLightsTheRoadsItsFacesCouldChoose) {
  const std::vector<std::vector<DiceColor>> faceSets = {
      {DiceColor::Red, DiceColor::Yellow, DiceColor::Green, DiceColor::Blue, DiceColor::Red, DiceColor::Red},
      std::vector<DiceColor>(6, DiceColor::Blue),
      std::vector<DiceColor>(6, DiceColor::Yellow),
  };
  for (const auto& faces : faceSets) {
    SCOPED_TRACE(ToInt(faces.back()));
    TravelScene t(kSeed, kMapBefore);
    ASSERT_TRUE(t.WaitForDice());
    t.game.StepSeconds(0.3f);
    DiceInMap& die = *t.Dice()[0];
    *die.list_diceFaces = faces;
    ANode& node = *t.token().nowNode;
    ASSERT_EQ(node.list_lines.size(), 4u);
    Hover(t, {0, -4.5f});
    EXPECT_EQ(Lit(node), std::vector<bool>(node.list_lines.size(), false));
    Hover(t, TravelScene::At(die));
    const std::vector<bool> lit = Lit(node);
    EXPECT_EQ(lit, Choosable(node, faces));
    EXPECT_EQ(std::count(lit.begin(), lit.end(), true), faces.back() == DiceColor::Red ? 4 : 1);
    Hover(t, {0, -4.5f});
    EXPECT_EQ(Lit(node), std::vector<bool>(node.list_lines.size(), false)) << "out when the pointer leaves";
  }
}

TEST(RoadHint, APressOnAHoveredDieStillThrowsItAndPutsTheRoadsOut) {
  TravelScene t(kSeed, kMapBefore);
  ASSERT_TRUE(t.WaitForDice());
  t.game.StepSeconds(0.3f);
  DiceInMap& die = *t.Dice()[0];
  ANode& node = *t.token().nowNode;
  *die.list_diceFaces = {DiceColor::Red, DiceColor::Yellow, DiceColor::Green, DiceColor::Blue, DiceColor::Red, DiceColor::Red};
  Hover(t, TravelScene::At(die));
  ASSERT_EQ(Lit(node), Choosable(node, *die.list_diceFaces));
  t.Tap(die);
  EXPECT_EQ(die.state, DiceState::Rolling);
  EXPECT_EQ(Lit(node), std::vector<bool>(node.list_lines.size(), false));
}

TEST(RoadHint, ALitRoadIsWiderAndGoldenAndPutOutIsAsItWasDrawn) {
  TravelScene t(kSeed, kMapBefore);
  ASSERT_TRUE(t.WaitForDice());
  ALine& road = *t.token().nowNode->list_lines.at(0);
  auto& line = *road.GetComponent<eng::LineRenderer>();
  const float width = line.width;
  const eng::Color color = line.color;
  road.Light(true);
  road.Light(true);  // twice is once
  EXPECT_FLOAT_EQ(line.width, width * ALine::kLitWidth);
  EXPECT_EQ(line.color, ALine::kLitColor);
  road.Light(false);
  EXPECT_FLOAT_EQ(line.width, width);
  EXPECT_EQ(line.color, color);
}

}  // namespace
