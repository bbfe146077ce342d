#include "game/bot/Bot.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "support/GameScene.h"

namespace {

// The bot plays a fresh game the way a person would: it reads the map's tutorial card, clicks
// it away, flicks one map die, and the party walks into the first battle. There it rolls, pays
// costs and ends the party's turns, watching the enemies' turns, until the battle is decided.
TEST(Bot, PlaysTheFirstMapThroughItsFirstBattle) {
  for (uint64_t seed : {3u, 8u}) {
    SCOPED_TRACE(seed);
    GameScene g({.seed = seed});
    Bot bot(g.app(), seed);
    const auto& steps = g.app().report()["steps"];
    auto decided = [&] {
      if (!steps.is_array() || steps.empty() || !steps[0].contains("battle")) return false;
      const auto& result = steps[0]["battle"]["result"];
      return result == "won" || result == "lost";
    };
    for (int f = 0; f < 60 * 180 && !decided() && !g.app().quitRequested(); ++f) g.Step();  // three minutes of game time
    ASSERT_TRUE(decided()) << "the first battle ends; last action " << bot.lastAction();
    EXPECT_GE(bot.clicks(), 1);
    EXPECT_EQ(bot.flicks(), 1) << "map 1 has one fork before its first battle, so one throw";
    EXPECT_EQ(steps[0]["type"], "敌人");
    EXPECT_TRUE(steps[0]["thrown"].is_string());
    EXPECT_GE(steps[0]["battle"]["turns"].get<int>(), 1);
    EXPECT_GE(bot.drops(), 1) << "it paid at least one cost";
  }
}

}  // namespace
