#include "game/map/MapController.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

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

TEST(MapGeneration, ReportRecordsEveryNodeAndRoadOfEachMap) {
  MapScene s;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    s.Build(static_cast<int>(seed) + 1, seed);
    const nlohmann::json& m = s.game.app().report()["maps"].back();
    EXPECT_EQ(m["level"], seed + 1);
    ASSERT_EQ(m["layers"].size(), 5u);
    for (int a = 0; a < 5; ++a) {
      ASSERT_EQ(m["layers"][a].size(), s.map().mapLayer[a].size());
      for (size_t k = 0; k < s.map().mapLayer[a].size(); ++k) {
        ANode& n = s.Node(a, static_cast<int>(k));
        EXPECT_EQ(m["layers"][a][k]["type"], Name(n.nodeType));
        EXPECT_EQ(m["layers"][a][k]["used"], n.hasUse);
      }
    }
    size_t r = 0;
    for (int a = 0; a < 4; ++a)
      for (auto& road : s.lines().linesLayer[a]) {
        ASSERT_LT(r, m["roads"].size());
        const nlohmann::json& j = m["roads"][r++];
        EXPECT_EQ(j["from"], nlohmann::json::array({a, s.IndexIn(a, road->startNode.get())}));
        EXPECT_EQ(j["to"], nlohmann::json::array({a + 1, s.IndexIn(a + 1, road->endNode.get())}));
        nlohmann::json colours = nlohmann::json::array();
        for (DiceColor c : road->list_roadColor) colours.push_back(Name(c));
        EXPECT_EQ(j["colors"], colours);
      }
    EXPECT_EQ(r, m["roads"].size());
    s.game.Step();
  }
  EXPECT_EQ(s.game.app().report()["maps"].size(), 7u);
}

}  // namespace
