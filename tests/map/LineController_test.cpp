#include "game/map/LineController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "game/art/Art.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "map/MapScene.h"

namespace {

constexpr std::array<int, 7> kRandomLevels = {2, 3, 4, 5, 6, 7, 9};

// The shape of one random map's roads, checked against every rule a thrown colour relies on.
struct ForkShape {
  int layer = -1;
  std::vector<int> targets;
};

ForkShape CheckRandomMap(MapScene& s) {
  ForkShape fork;
  auto& layers = s.map().mapLayer;
  for (int a = 0; a < 4; ++a)
    for (size_t k = 0; k < layers[a].size(); ++k) {
      ANode& n = s.Node(a, static_cast<int>(k));
      const bool coloured = !n.list_lines.empty() && !n.list_lines[0]->list_roadColor.empty();
      if (!coloured) {
        // Not the fork: one road without colours if used, none if not.
        EXPECT_EQ(n.list_lines.size(), n.hasUse ? 1u : 0u) << "layer " << a << " node " << k;
        for (auto& road : n.list_lines) EXPECT_TRUE(road->list_roadColor.empty());
        continue;
      }
      EXPECT_EQ(fork.layer, -1) << "a second fork";
      fork.layer = a;
      std::multiset<DiceColor> colours;
      for (auto& road : n.list_lines) {
        EXPECT_FALSE(road->list_roadColor.empty()) << "a fork road without a colour";
        colours.insert(road->list_roadColor.begin(), road->list_roadColor.end());
        fork.targets.push_back(s.IndexIn(a + 1, road->endNode.get()));
      }
      EXPECT_EQ(colours, (std::multiset<DiceColor>{DiceColor::Red, DiceColor::Yellow, DiceColor::Green, DiceColor::Blue}));
    }
  EXPECT_GE(fork.layer, 0);
  if (fork.layer < 0) return fork;
  // A single chain up to the fork: one used node in each layer before it.
  for (int a = 0; a <= fork.layer; ++a) {
    int used = 0;
    for (size_t k = 0; k < layers[a].size(); ++k) used += s.Node(a, static_cast<int>(k)).hasUse;
    EXPECT_EQ(used, 1) << "layer " << a << " before the fork";
  }
  // Every road joins neighbouring layers and marks its end; every used node but the start is
  // the end of some road; the last node has no road.
  std::set<const eng::GameObject*> reached;
  for (int a = 0; a < 4; ++a)
    for (auto& road : s.lines().linesLayer[a]) {
      EXPECT_GE(s.IndexIn(a, road->startNode.get()), 0);
      EXPECT_GE(s.IndexIn(a + 1, road->endNode.get()), 0);
      EXPECT_TRUE(road->endNode->GetComponent<ANode>()->hasUse);
      reached.insert(road->endNode.get());
    }
  for (int a = 1; a < 5; ++a)
    for (auto& obj : layers[a]) EXPECT_EQ(obj->GetComponent<ANode>()->hasUse, reached.count(obj.get()) == 1);
  EXPECT_TRUE(s.Node(4, 0).list_lines.empty());
  EXPECT_TRUE(s.Node(0, 0).hasUse);
  return fork;
}

TEST(Roads, RandomMapsForkOnceAndEveryColourChoosesOneRoad) {
  MapScene s;
  std::array<int, 3> forkLayer{};
  std::array<int, 5> roadCount{};
  int twoRoadSplits = 0, twoRoadMaps = 0;
  int maps = 0;
  for (int level : kRandomLevels)
    for (uint64_t seed = 1; seed <= 60; ++seed, ++maps) {
      SCOPED_TRACE("map " + std::to_string(level) + " seed " + std::to_string(seed));
      s.Build(level, seed * 7 + level);
      ForkShape fork = CheckRandomMap(s);
      if (testing::Test::HasFailure()) return;
      ++forkLayer[fork.layer];
      ++roadCount[fork.targets.size()];
      const std::vector<std::vector<int>> allowed = {{1, 2}, {1, 2, 0}, {1, 2, 3}, {1, 2, 0, 3}};
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), fork.targets), allowed.end());
      if (fork.targets.size() == 2) {
        ++twoRoadMaps;
        auto& roads = s.Node(fork.layer, s.IndexIn(fork.layer, s.lines().linesLayer[fork.layer][0]->startNode.get())).list_lines;
        twoRoadSplits += roads[0]->list_roadColor.size() != 2;
      }
      s.game.Step();
    }
  for (int n : forkLayer) EXPECT_NEAR(n / double(maps), 1 / 3.0, 0.08);
  EXPECT_EQ(roadCount[0] + roadCount[1], 0);
  EXPECT_NEAR(roadCount[2] / double(maps), 0.25, 0.07);
  EXPECT_NEAR(roadCount[3] / double(maps), 0.5, 0.08);
  EXPECT_NEAR(roadCount[4] / double(maps), 0.25, 0.07);
  // The two left-over colours land on either road: a 3 + 1 split happens half the time.
  EXPECT_GT(twoRoadSplits, 0);
  EXPECT_LT(twoRoadSplits, twoRoadMaps);
}

TEST(Roads, FixedMapsAreSingleChains) {
  MapScene s;
  for (int level : {1, 8}) {
    s.Build(level, 9);
    ASSERT_EQ(s.lines().linesLayer.size(), 4u);
    for (int a = 0; a < 4; ++a) {
      ASSERT_EQ(s.lines().linesLayer[a].size(), 1u);
      ALine& road = *s.lines().linesLayer[a][0];
      EXPECT_EQ(road.startNode.get(), s.map().mapLayer[a][0].get());
      EXPECT_EQ(road.endNode.get(), s.map().mapLayer[a + 1][0].get());
      const std::vector<DiceColor> expected =
          level == 1 && a == 0
              ? std::vector<DiceColor>{DiceColor::Red, DiceColor::Blue, DiceColor::Green, DiceColor::Yellow}
              : std::vector<DiceColor>{};
      EXPECT_EQ(road.list_roadColor, expected);
    }
    for (int a = 0; a < 5; ++a) EXPECT_TRUE(s.Node(a, 0).hasUse);
    s.game.Step();
  }
}

TEST(Roads, LinesJoinTheNodesOnScreenAndOldRoadsGo) {
  MapScene s;
  s.Build(3, 40);
  std::vector<eng::Ref<eng::GameObject>> old;
  for (auto& child : s.lines().gameObject().children()) old.emplace_back(*child);
  s.Build(4, 41);
  s.game.Step();
  for (auto& r : old) EXPECT_FALSE(r);
  size_t drawn = 0;
  for (auto& layer : s.lines().linesLayer)
    for (auto& road : layer) {
      ++drawn;
      auto* line = road->GetComponent<eng::LineRenderer>();
      ASSERT_NE(line, nullptr);
      // The line's points, in the drawer's space, land on the nodes' world positions.
      EXPECT_EQ(road->transform().TransformPoint(line->points[0]), road->startNode->transform().position());
      EXPECT_EQ(road->transform().TransformPoint(line->points[1]), road->endNode->transform().position());
    }
  EXPECT_EQ(s.lines().gameObject().children().size(), drawn);
}

// A road between two points carrying the given colours, made from the scene's own template.
ALine& MakeRoad(MapScene& s, eng::Vec3 a, eng::Vec3 b, std::vector<DiceColor> colours) {
  eng::Scene& scene = s.game.app().scene();
  eng::GameObject& from = scene.CreateObject("from", s.map().generateArea.get());
  from.transform().SetLocalPosition(a);
  eng::GameObject& to = scene.CreateObject("to", s.map().generateArea.get());
  to.transform().SetLocalPosition(b);
  eng::GameObject& obj = s.lines().generateLine(s.lines().linePre);
  ALine& road = *obj.GetComponent<ALine>();
  road.startNode = from;
  road.endNode = to;
  road.list_roadColor = std::move(colours);
  return road;
}

// Markers keep the rule's x about the road's middle and lie on the road itself, so a steep
// road's markers read along it; neighbours never overlap, the level road being the tightest.
TEST(Roads, MarkersSitOnTheRoadAboutItsMiddleInColourOrderAndApart) {
  MapScene s;
  using C = DiceColor;
  struct Case {
    eng::Vec3 a, b;
    std::vector<C> colours;
    std::vector<float> dx;  // offsets from the middle's x
  };
  const eng::Vec3 a{-2, 1, 0}, b{1, -3, 0}, levelA{-2, 0.1f, 0}, levelB{1.1f, 0.1f, 0};
  const std::vector<Case> cases = {
      {a, b, {}, {}},
      {a, b, {C::Green}, {0}},
      {a, b, {C::Blue, C::Red}, {-0.2f, 0.15f}},
      {a, b, {C::Yellow, C::Green, C::Red, C::Blue}, {-0.2f, 0.15f, 0.5f, 0.85f}},
      {levelA, levelB, {C::Red, C::Blue, C::Green, C::Yellow}, {-0.2f, 0.15f, 0.5f, 0.85f}},
  };
  std::vector<ALine*> roads;
  for (const Case& c : cases) roads.push_back(&MakeRoad(s, c.a, c.b, c.colours));
  s.game.Step();  // the markers appear on the road's first frame
  for (size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE(n);
    const Case& c = cases[n];
    const float mx = (c.a.x + c.b.x) * 0.5f;
    const auto& markers = roads[n]->gameObject().children();
    ASSERT_EQ(markers.size(), c.colours.size());
    for (size_t i = 0; i < markers.size(); ++i) {
      eng::Vec3 p = markers[i]->transform().position();
      EXPECT_NEAR(p.x, mx + c.dx[i], 1e-5f) << i;
      const float onRoad = c.a.y + (c.b.y - c.a.y) * (p.x - c.a.x) / (c.b.x - c.a.x);
      EXPECT_NEAR(p.y, onRoad, 1e-5f) << i;
      EXPECT_EQ(p.z, 0);
      auto* sprite = markers[i]->GetComponent<eng::SpriteRenderer>();
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->sprite, Art::RoadMarker(ToInt(c.colours[i])));
      if (i > 0) {
        const eng::Vec3 q = markers[i - 1]->transform().position();
        EXPECT_GE((p.xy() - q.xy()).Length(), sprite->size.x) << "markers " << i - 1 << " and " << i << " overlap";
      }
    }
  }
}

TEST(Roads, DrawingOrderPutsRoadsUnderMarkersUnderNodes) {
  MapScene s;  // map 1: the first road carries four markers
  s.game.Step();
  ALine& road = *s.lines().linesLayer[0][0];
  ASSERT_EQ(road.gameObject().children().size(), 4u);
  const int roadOrder = road.GetComponent<eng::LineRenderer>()->sortingOrder;
  const int markerOrder = road.gameObject().children()[0]->GetComponent<eng::SpriteRenderer>()->sortingOrder;
  const int nodeOrder = s.map().mapLayer[0][0]->GetComponent<eng::SpriteRenderer>()->sortingOrder;
  EXPECT_LT(roadOrder, markerOrder);
  EXPECT_LT(markerOrder, nodeOrder);
  EXPECT_EQ(nodeOrder, 2);
  // Each node shows its own type's picture.
  for (int a = 0; a < 5; ++a)
    EXPECT_EQ(s.map().mapLayer[a][0]->GetComponent<eng::SpriteRenderer>()->sprite,
              Art::NodeIcon(ToInt(s.Node(a, 0).nodeType)));
}

}  // namespace
