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
// costs and ends the party's turn; the enemies' turn is not played yet, so it stops there.
TEST(Bot, PlaysTheFirstMapIntoItsFirstBattleAndItsFirstPartyTurnThenStops) {
  for (uint64_t seed : {3u, 8u}) {
    SCOPED_TRACE(seed);
    GameScene g({.seed = seed});
    Bot bot(g.app(), seed);
    for (int f = 0; f < 60 * 60 && !g.app().quitRequested(); ++f) g.Step();
    ASSERT_TRUE(g.app().quitRequested()) << "the bot stops by itself; last action " << bot.lastAction();
    EXPECT_EQ(bot.lastAction(), "gave up");
    EXPECT_GE(bot.clicks(), 1);
    EXPECT_EQ(bot.flicks(), 1) << "map 1 has one fork, so one throw";
    const auto& steps = g.app().report()["steps"];
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]["type"], "敌人");
    EXPECT_TRUE(steps[0]["thrown"].is_string());
    ASSERT_TRUE(steps[0].contains("battle"));
    EXPECT_EQ(steps[0]["battle"]["turns"], 1);
    EXPECT_EQ(steps[0]["battle"]["result"], "unfinished");
    auto* bm = g.managerObject().GetComponent<battle::BattleManager>();
    EXPECT_EQ(bm->turnState, enum_TurnState::enemyStart) << "the bot ended the turn";
    EXPECT_GE(bot.drops(), 1) << "it paid at least one cost";
    EXPECT_TRUE(bm->enemyHP < bm->list_level[bm->level]->enemyHp || bm->friendHP > g.team().teamHp ||
                g.managerObject().GetComponent<battle::EnemyControl>()->GetDizzEnemyCount() > 0)
        << "a skill it paid for took effect";
  }
}

}  // namespace
