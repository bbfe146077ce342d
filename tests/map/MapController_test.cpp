#include "game/map/MapController.h"

#include <gtest/gtest.h>

#include <set>

#include <map>

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/art/Art.h"
#include "engine/render/SpriteRenderer.h"
#include "game/map/CharacterInMap.h"
#include "map/MapScene.h"

namespace {

using T = ANodeType;
constexpr std::array<int, 7> kRandomLevels = {2, 3, 4, 5, 6, 7, 9};

TEST(MapGeneration, FirstFrameBuildsMapOneAndSavesTheOldLevel) {
  MapScene s;
  EXPECT_EQ(s.manager().mapLevel, 1);
  ASSERT_EQ(s.map().mapLayer.size(), 5u);
  // The save of a new map holds the level before it, so continuing rebuilds the same map.
  nlohmann::json save = s.game.ReadSave();
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["mapLevel"], 0);
  EXPECT_EQ(s.game.app().report()["maps"].size(), 1u);

  s.game.Reopen();
  s.game.Step();
  EXPECT_EQ(s.manager().mapLevel, 1);
  auto* map = s.game.app().scene().FindComponents<MapController>().front();
  EXPECT_EQ(map->mapLayer[1][0]->GetComponent<ANode>()->nodeType, T::敌人);
  EXPECT_EQ(s.game.ReadSave()["mapLevel"], 0);
}

TEST(MapGeneration, NewMapPutsTheTokenOnTheStartAndSetsItGoing) {
  GameScene g;
  g.Step();
  eng::GameObject* tokenObj = g.app().scene().FindWithTag("Tag_chaInMap");
  ASSERT_NE(tokenObj, nullptr);
  auto* token = tokenObj->GetComponent<CharacterInMap>();
  MapController& map = *g.app().scene().FindComponents<MapController>().front();
  ASSERT_EQ(map.characterInMap.get(), token);
  EXPECT_EQ(token->nowNode.get(), map.mapLayer[0][0]->GetComponent<ANode>());
  EXPECT_TRUE(token->list_dices.empty());
  // A second apart the token stands on the start; map 1's first road is coloured, so moving
  // on lays out the party's dice for a throw.
  g.StepSeconds(1.1f);
  EXPECT_EQ(tokenObj->transform().position(), map.startNode->transform().position());
  EXPECT_EQ(token->list_dices.size(), g.team().list_dice.size());
}

TEST(MapGeneration, FixedMapsOneAndEight) {
  MapScene s;
  struct Case {
    int level;
    std::array<T, 5> types;
  };
  for (const Case& c : {Case{1, {T::start, T::敌人, T::队员, T::改造, T::end}},
                        Case{8, {T::start, T::宝藏, T::改造, T::训练, T::精英}}}) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(seed));
      s.Build(c.level, seed);
      const float sy = s.map().startNode->transform().position().y;
      for (int a = 0; a < 5; ++a) {
        ASSERT_EQ(s.Types(a), std::vector<T>{c.types[a]});
        EXPECT_FLOAT_EQ(s.map().mapLayer[a][0]->transform().localPosition().y, sy);
      }
      s.game.Step();
    }
  }
}

TEST(MapGeneration, LayersAreEvenlySpacedBetweenTheMarkers) {
  MapScene s;
  s.Build(4, 3);
  const eng::Vec3 start = s.map().startNode->transform().position();
  const eng::Vec3 end = s.map().endNode->transform().position();
  EXPECT_EQ(s.map().mapLayer[0][0]->transform().localPosition(), start);
  EXPECT_EQ(s.map().mapLayer[4][0]->transform().localPosition(), end);
  for (int i = 1; i <= 3; ++i)
    for (int j = 0; j < 4; ++j) {
      eng::Vec3 p = s.map().mapLayer[i][j]->transform().localPosition();
      EXPECT_FLOAT_EQ(p.x, start.x + (end.x - start.x) * 0.25f * i);
      EXPECT_FLOAT_EQ(p.y, j * 2.4f - 3.5f);
      EXPECT_EQ(p.z, 0);
      EXPECT_EQ(s.map().mapLayer[i][j]->transform().localScale(), eng::Vec3(0, 0, 0));
    }
}

TEST(MapGeneration, EndNodeIsEliteExactlyOnMapsTwoFiveAndEight) {
  MapScene s;
  for (int level = 1; level <= 9; ++level) {
    s.Build(level, 100 + level);
    const bool elite = level == 2 || level == 5 || level == 8;
    EXPECT_EQ(s.Types(4), std::vector<T>{elite ? T::精英 : T::end}) << "map " << level;
    EXPECT_EQ(s.Types(0), std::vector<T>{T::start});
    s.game.Step();
  }
}

TEST(MapGeneration, ExactlyOneMiddleLayerIsAllEnemiesWithEqualChance) {
  MapScene s;
  std::array<int, 4> enemyLayer{};
  int maps = 0;
  for (int level : kRandomLevels)
    for (uint64_t seed = 1; seed <= 60; ++seed, ++maps) {
      s.Build(level, seed * 31 + level);
      int layers = 0, enemies = 0;
      for (int i = 1; i <= 3; ++i) {
        std::vector<T> types = s.Types(i);
        ASSERT_EQ(types.size(), 4u);
        int e = static_cast<int>(std::count(types.begin(), types.end(), T::敌人));
        enemies += e;
        if (e == 4) ++layers, ++enemyLayer[i];
      }
      ASSERT_EQ(layers, 1) << "map " << level << " seed " << seed;
      ASSERT_EQ(enemies, 4) << "drawn nodes are never enemies";
      s.game.Step();
    }
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(enemyLayer[i] / double(maps), 1 / 3.0, 0.07) << "layer " << i;
}

// Counts the drawn (non-enemy) nodes of a middle layer that came out as treasure.
struct TreasureCount {
  int treasures = 0, drawn = 0;
  double rate() const { return drawn ? double(treasures) / drawn : 0; }
};

void CountTreasure(MapScene& s, TreasureCount& out) {
  for (int i = 1; i <= 3; ++i)
    for (T t : s.Types(i)) {
      if (t == T::敌人) continue;
      ++out.drawn;
      out.treasures += t == T::宝藏;
    }
}

TEST(MapGeneration, EightDiceDrawNoTreasureButMapEightKeepsIts) {
  MapScene s;
  s.SetDice(8);
  std::array<int, 5> seen{};
  for (uint64_t seed = 1; seed <= 150; ++seed) {
    s.map().noDiceDeltaTime = 90;  // the pity rule would force most nodes if it applied
    s.Build(kRandomLevels[seed % kRandomLevels.size()], seed);
    for (int i = 1; i <= 3; ++i)
      for (T t : s.Types(i)) {
        ASSERT_NE(t, T::宝藏) << "seed " << seed;
        ++seen[ToInt(t)];
      }
    s.game.Step();
  }
  // The seventh draw falls back to the other three kinds, so their shares are 3.33 : 2.33 : 2.33.
  const double drawn = seen[ToInt(T::改造)] + seen[ToInt(T::训练)] + seen[ToInt(T::队员)];
  EXPECT_NEAR(seen[ToInt(T::改造)] / drawn, 10 / 24.0, 0.04);
  EXPECT_NEAR(seen[ToInt(T::训练)] / drawn, 7 / 24.0, 0.04);
  EXPECT_NEAR(seen[ToInt(T::队员)] / drawn, 7 / 24.0, 0.04);

  s.Build(8, 5);
  EXPECT_EQ(s.Types(1), std::vector<T>{T::宝藏});
}

TEST(MapGeneration, TreasurePityGrowsOneStepPerMapAfterATreasure) {
  MapScene s;
  ASSERT_EQ(s.map().exDice, 10);
  // Chance of treasure per drawn node on the k-th map after a treasure: 1/8 from the draw, and
  // (k - 1) x 10 % of the rest forced by the pity rule.
  constexpr int kMaps = 600;
  std::array<TreasureCount, 3> byMap{};
  for (int run = 0; run < kMaps; ++run) {
    s.map().noDiceDeltaTime = 0;  // a treasure node was just entered
    for (int k = 0; k < 3; ++k) {
      s.Build(3 + k, 123457 + run * 1009 + k * 17);
      EXPECT_EQ(s.map().noDiceDeltaTime, 10 * (k + 1));
      CountTreasure(s, byMap[k]);
    }
    s.game.Step();
  }
  EXPECT_NEAR(byMap[0].rate(), 0.125, 0.025);
  EXPECT_NEAR(byMap[1].rate(), 0.125 + 0.875 * 0.1, 0.025);
  EXPECT_NEAR(byMap[2].rate(), 0.125 + 0.875 * 0.2, 0.025);
}

TEST(MapGeneration, CounterGrowsOnFixedMapsToo) {
  MapScene s;
  const int before = s.map().noDiceDeltaTime;
  s.Build(8, 1);
  s.Build(1, 1);
  EXPECT_EQ(s.map().noDiceDeltaTime, before + 20);
}

TEST(MapGeneration, LevelNumberAndBackgroundFollowTheNewMap) {
  MapScene s;
  std::array<int, 3> backgrounds{};
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    int level = 1 + static_cast<int>(seed % 9);
    s.Build(level, seed);
    EXPECT_EQ(s.map().levelNumberRender->sprite, Art::LevelNumber(level));
    const eng::Sprite& bg = s.map().mapRender->sprite;
    int found = -1;
    for (int i = 0; i < 3; ++i)
      if (bg == Art::MapBackground(i)) found = i;
    ASSERT_GE(found, 0);
    ++backgrounds[found];
    s.game.Step();
  }
  for (int n : backgrounds) EXPECT_GT(n, 8);
  // The background is the map view's own.
  EXPECT_EQ(s.map().mapRender.get(),
            s.manager().list_NodeObj[ToInt(enum_gameState::map)]->GetComponent<eng::SpriteRenderer>());
}

TEST(MapGeneration, NextMapReplacesTheOldNodesAndUnusedNodesGoOnTheirFirstFrame) {
  MapScene s;
  s.Build(3, 21);
  std::vector<eng::Ref<eng::GameObject>> old;
  for (auto& layer : s.map().mapLayer)
    for (auto& n : layer) old.push_back(n);
  s.game.Step();
  s.Build(4, 22);
  // Built between frames: all fourteen new nodes are there until their first frame ends.
  const auto& layers = s.map().mapLayer;
  size_t used = 0;
  for (auto& layer : layers)
    for (auto& n : layer) {
      ASSERT_TRUE(n);
      used += n->GetComponent<ANode>()->hasUse;
    }
  EXPECT_LT(used, 14u);
  s.game.Step();
  for (auto& n : old) EXPECT_FALSE(n);
  size_t alive = 0;
  for (auto& layer : layers)
    for (auto& n : layer)
      if (n) {
        ++alive;
        EXPECT_TRUE(n->GetComponent<ANode>()->hasUse);
      }
  EXPECT_EQ(alive, used);
  EXPECT_EQ(s.map().generateArea->children().size(), used);
}

TEST(MapGeneration, NodesRevealAlongTheRoadsFromTheStart) {
  MapScene s;  // map 1: a chain of five
  auto scale = [&](int a) { return s.map().mapLayer[a][0]->transform().localScale().x; };
  EXPECT_GT(scale(0), 0);
  EXPECT_LT(scale(0), 0.5f);
  EXPECT_EQ(scale(1), 0);
  s.game.StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(scale(0), 0.5f);
  EXPECT_LT(scale(1), 0.5f);
  EXPECT_EQ(scale(4), 0);
  s.game.StepSeconds(0.75f);
  EXPECT_GT(scale(4), 0);
  s.game.StepSeconds(0.5f);
  for (int a = 0; a < 5; ++a) EXPECT_EQ(s.map().mapLayer[a][0]->transform().localScale(), eng::Vec3(0.5f, 0.5f, 0.5f));
}

TEST(MapGeneration, NodeDispatchReachesTheMap) {
  MapScene s;
  EXPECT_TRUE(s.manager().mapLink.newMap && s.manager().mapLink.resetTreasureWait);
  s.manager().LoadNode(T::end);  // the end node of map 1 leads straight on
  EXPECT_EQ(s.manager().mapLevel, 2);
  EXPECT_EQ(s.Types(4), std::vector<T>{T::精英});
  EXPECT_EQ(s.game.app().report()["maps"].size(), 2u);

  s.map().noDiceDeltaTime = 40;
  s.manager().LoadNode(T::宝藏);  // entering a treasure resets the pity counter
  EXPECT_EQ(s.map().noDiceDeltaTime, 0);
}

// The report's maps read by themselves against the map's rules, as someone checking a run would:
// five layers with the start and the last node alone in theirs; roads only from a layer to the
// next and only between used nodes; every used node reached from the start and, but the last,
// with a road on; on a random map one fork whose two to four roads carry every colour exactly
// once, no colour on any other road; map 1's single road from the start carries all four, map 8
// none.
TEST(MapGeneration, ReportedMapsKeepTheMapsRules) {
  MapScene s;
  std::vector<int> levels = {1, 8};
  for (int level = 2; level <= 7; ++level) levels.push_back(level);
  uint64_t seed = 1;
  for (int level : levels)
    for (int again = 0; again < 4; ++again, ++seed) {
      SCOPED_TRACE("map " + std::to_string(level) + " seed " + std::to_string(seed));
      s.Build(level, seed);
      const nlohmann::json m = s.game.app().report()["maps"].back();
      s.game.Step();
      EXPECT_EQ(m["level"], level);
      const nlohmann::json& layers = m["layers"];
      ASSERT_EQ(layers.size(), 5u);
      const bool fixedMap = level == 1 || level == 8;
      EXPECT_EQ(layers[0], nlohmann::json::array({nlohmann::json{{"type", "start"}, {"used", true}}}));
      const bool elite = level == 2 || level == 5 || level == 8;
      EXPECT_EQ(layers[4], nlohmann::json::array({nlohmann::json{{"type", elite ? "精英" : "end"}, {"used", true}}}));
      for (int a = 1; a <= 3; ++a) EXPECT_EQ(layers[a].size(), fixedMap ? 1u : 4u) << "layer " << a;

      std::map<std::pair<int, int>, std::vector<const nlohmann::json*>> out;  // roads by the node they leave
      for (const nlohmann::json& road : m["roads"]) {
        const int a = road["from"][0], k = road["from"][1], b = road["to"][0], t = road["to"][1];
        EXPECT_EQ(b, a + 1) << "a road skips a layer";
        EXPECT_TRUE(layers[a][k]["used"]) << "a road from an unused node";
        EXPECT_TRUE(layers[b][t]["used"]) << "a road to an unused node";
        out[{a, k}].push_back(&road);
      }
      std::set<std::pair<int, int>> reached = {{0, 0}};
      for (int a = 0; a < 4; ++a)
        for (const auto& [from, roads] : out)
          if (from.first == a && reached.count(from))
            for (const nlohmann::json* road : roads)
              reached.insert(std::make_pair((*road)["to"][0].get<int>(), (*road)["to"][1].get<int>()));
      for (int a = 0; a < 5; ++a)
        for (int k = 0; k < static_cast<int>(layers[a].size()); ++k) {
          if (!layers[a][k]["used"]) continue;
          EXPECT_TRUE(reached.count({a, k})) << "node " << a << "," << k << " cannot be reached";
          if (a < 4) {
            EXPECT_TRUE(out.count({a, k})) << "node " << a << "," << k << " leads nowhere";
          }
        }

      std::vector<std::pair<int, int>> forks;
      for (const auto& [from, roads] : out) {
        bool coloured = false;
        for (const nlohmann::json* road : roads) coloured |= !(*road)["colors"].empty();
        if (coloured || roads.size() > 1) forks.push_back(from);
      }
      if (level == 8) {
        EXPECT_TRUE(forks.empty()) << "map 8 takes no throw";
        continue;
      }
      ASSERT_EQ(forks.size(), 1u) << "one fork a map";
      const auto& roads = out[forks[0]];
      if (level == 1) {
        EXPECT_EQ(forks[0], std::make_pair(0, 0));
        ASSERT_EQ(roads.size(), 1u);
        EXPECT_EQ((*roads[0])["colors"], nlohmann::json::array({"Red", "Blue", "Green", "Yellow"}));
        continue;
      }
      EXPECT_GE(roads.size(), 2u);
      EXPECT_LE(roads.size(), 4u);
      std::multiset<std::string> colours;
      std::set<int> targets;
      for (const nlohmann::json* road : roads) {
        EXPECT_FALSE((*road)["colors"].empty()) << "a fork road no colour chooses";
        for (const auto& c : (*road)["colors"]) colours.insert(c.get<std::string>());
        targets.insert((*road)["to"][1].get<int>());
      }
      EXPECT_EQ(colours, (std::multiset<std::string>{"Blue", "Green", "Red", "Yellow"})) << "each colour once";
      EXPECT_EQ(targets.size(), roads.size()) << "two roads to one node";
      EXPECT_TRUE(targets.count(1) && targets.count(2)) << "a fork always reaches nodes 1 and 2";
    }
}

}  // namespace
