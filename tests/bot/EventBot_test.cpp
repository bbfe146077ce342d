// The bot plays every event through to the map, as a person would, with its pointer alone.
#include <gtest/gtest.h>

#include "game/bot/Bot.h"
#include "support/EventScene.h"

namespace {

// Adds the team's hit points and every member's Attack into one number, so a training that raises
// either one shows up as a larger sum, whichever it happened to be.
int Strength(const battle::TeamManager& team) {
  int sum = team.teamHp;
  for (auto& m : team.list_TeamCha) sum += m->Attack;
  return sum;
}

TEST(EventBot, PlaysEachEventBackToTheMap) {
  struct Case {
    const char* name;
    ANodeType node;
  };
  const Case cases[] = {{"treasure", ANodeType::宝藏},
                        {"training", ANodeType::训练},
                        {"recruit", ANodeType::队员},
                        {"modification", ANodeType::改造}};
  for (const Case& c : cases) {
    for (uint64_t seed : {3u, 11u}) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      EventScene e(seed);
      Bot bot(e.game.app(), seed);
      // Both figures are taken before the node starts, as the baseline for the checks after the
      // event.
      const size_t dice = e.team().list_dice.size();
      const int strength = Strength(e.team());
      e.manager().StartLoadNextNode(c.node);
      e.game.StepSeconds(GameManager::kFadeIn + 0.1f);
      // The event must have left the map state by now; otherwise the wait below would be met at
      // once without the bot having played anything.
      ASSERT_NE(e.manager().gameState, enum_gameState::map);
      // Twenty seconds is the limit for the whole event, and a failure names the bot's last action
      // to show where it got stuck.
      ASSERT_TRUE(e.StepUntil([&] { return e.manager().gameState == enum_gameState::map; }, 20))
          << "last action " << bot.lastAction();
      EXPECT_FALSE(e.game.app().quitRequested());
      if (c.node == ANodeType::宝藏) {
        EXPECT_EQ(e.team().list_dice.size(), dice + 1);
      }
      if (c.node == ANodeType::训练) {
        EXPECT_GT(Strength(e.team()), strength);
      }
    }
  }
}

TEST(EventBot, ThrowsEveryRevivalDie) {
  EventScene e;
  Bot bot(e.game.app(), 5);
  e.manager().StartLoadDead();
  // Waiting for the dead state first keeps the second wait from passing on a map state that was
  // never left.
  ASSERT_TRUE(e.StepUntil([&] { return e.manager().gameState == enum_gameState::dead; }, 1));
  ASSERT_TRUE(e.StepUntil([&] { return e.manager().gameState == enum_gameState::map; }, 30))
      << "last action " << bot.lastAction();
  EXPECT_EQ(e.manager().DeadDiceAmount, 4);
}

}  // namespace
