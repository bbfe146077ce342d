#include "game/bot/Bot.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EnemyControl.h"
#include "game/model/TeamManager.h"
#include "support/GameScene.h"

namespace {

// The bot plays a fresh game the way a person would: it reads the map's tutorial card, clicks
// it away, flicks one map die, and the party walks into the first battle. There it rolls, pays
// costs and ends the party's turns, watching the enemies' turns, until the battle is decided;
// the next node (a recruit, or the death sequence) has no bot skill yet, so it stops there.
TEST(Bot, PlaysTheFirstMapThroughItsFirstBattleThenStops) {
  for (uint64_t seed : {3u, 8u}) {
    SCOPED_TRACE(seed);
    GameScene g({.seed = seed});
    Bot bot(g.app(), seed);
    for (int f = 0; f < 60 * 180 && !g.app().quitRequested(); ++f) g.Step();  // three minutes of game time
    ASSERT_TRUE(g.app().quitRequested()) << "the bot stops by itself; last action " << bot.lastAction();
    EXPECT_EQ(bot.lastAction(), "gave up");
    EXPECT_GE(bot.clicks(), 1);
    EXPECT_EQ(bot.flicks(), 1) << "map 1 has one fork, so one throw";
    const auto& steps = g.app().report()["steps"];
    ASSERT_GE(steps.size(), 1u);
    EXPECT_EQ(steps[0]["type"], "敌人");
    EXPECT_TRUE(steps[0]["thrown"].is_string());
    ASSERT_TRUE(steps[0].contains("battle"));
    const auto& battle = steps[0]["battle"];
    EXPECT_TRUE(battle["result"] == "won" || battle["result"] == "lost") << battle.dump();
    EXPECT_GE(battle["turns"].get<int>(), 1);
    EXPECT_GE(bot.drops(), 1) << "it paid at least one cost";
  }
}

}  // namespace
