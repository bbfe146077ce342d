/*
 * Checks that the team manager is filled from the game data and draws from it correctly. The first
 * test compares roster, dice and level tables with the loaded data, the second replays the random
 * die faces with a second generator, and the third listens to the battle manager's OnLoadBattle
 * event to see which level ids are raised.
 */
#include "game/model/TeamManager.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/battle/BattleManager.h"
#include "game/model/GameData.h"
#include "support/GameScene.h"

namespace {

TEST(TeamManager, StartingRosterAndLevelTablesComeFromTheData) {
  GameScene g;
  const GameData& data = Data();
  battle::TeamManager& team = g.team();
  EXPECT_EQ(team.teamHp, data.teamHp);
  // The size must be right before the loop indexes both lists.
  ASSERT_EQ(team.list_TeamCha.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(team.list_TeamCha[k]->cha, data.members[k].cha);
    EXPECT_EQ(team.list_TeamCha[k]->Attack, data.members[k].Attack);
  }
  EXPECT_EQ(team.list_dice.size(), static_cast<size_t>(data.startingDice));

  ASSERT_EQ(team.list_MapLevel.size(), 10u);
  for (int m = 0; m < 10; ++m) {
    std::vector<int> ids;
    for (auto& l : team.list_MapLevel[m].list_level) {
      ASSERT_TRUE(l);
      ids.push_back(l->level);
      // A level's number is also its index in data.levels, which is what makes this lookup valid.
      const LevelData& d = data.levels[l->level];
      EXPECT_EQ(l->diceAmount, d.diceAmount);
      EXPECT_EQ(l->enemyHp, d.enemyHp);
      ASSERT_EQ(l->list_EnemyTeam.size(), d.list_EnemyTeam.size());
      // Only the first enemy is compared; reading it is valid because the parser refuses a level
      // with an empty team.
      EXPECT_EQ(l->list_EnemyTeam[0].cha, d.list_EnemyTeam[0].cha);
    }
    EXPECT_EQ(ids, data.mapLevels[m]) << "map level " << m;
    // A negative entry in the data becomes an empty pointer in the team's table.
    if (data.bossLevels[m] >= 0) {
      ASSERT_TRUE(team.list_BossLevel[m]) << m;
      EXPECT_EQ(team.list_BossLevel[m]->level, data.bossLevels[m]);
    } else {
      EXPECT_FALSE(team.list_BossLevel[m]) << m;
    }
  }
}

TEST(TeamManager, RandomDiceFixesFourFacesAndDrawsTheOtherTwo) {
  GameScene g;
  battle::TeamManager& team = g.team();
  const battle::Dice* first = team.list_dice[0].get();
  for (uint64_t seed : {1u, 2u, 99u, 12345u}) {
    eng::Random::Seed(seed);
    team.RandomDice();
    // A second generator with the same seed predicts the draws. It must be asked in the same order
    // as RandomDice, two draws per die, so an extra or reordered draw there breaks this test.
    eng::Rng expected(seed);
    // Faces 5 and 6, die after die: 0-1 red, 2-3 green, 4 yellow, 5 blue.
    const DiceColor drawn[6] = {DiceColor::Red, DiceColor::Red, DiceColor::Green, DiceColor::Green, DiceColor::Yellow, DiceColor::Blue};
    for (auto& dice : team.list_dice) {
      const auto& f = dice->list_diceColor;
      ASSERT_EQ(f.size(), 6u);
      EXPECT_EQ(f[0], DiceColor::Red);
      EXPECT_EQ(f[1], DiceColor::Green);
      EXPECT_EQ(f[2], DiceColor::Blue);
      EXPECT_EQ(f[3], DiceColor::Yellow);
      // Range leaves out its upper bound, so the index is 0 to 5: a draw of 3 gives green, a draw
      // of 5 blue.
      EXPECT_EQ(f[4], drawn[expected.Range(0, 6)]) << "seed " << seed;
      EXPECT_EQ(f[5], drawn[expected.Range(0, 6)]) << "seed " << seed;
    }
  }
  EXPECT_EQ(team.list_dice[0].get(), first);  // the records stay; only their faces change
}

TEST(TeamManager, BattlesAreDrawnFromTheMapLevelsTable) {
  GameScene g;
  battle::TeamManager& team = g.team();
  std::vector<int> raised;
  // Results are judged by the ids raised on this event, since the load calls are used for their
  // effect and not for a return value.
  g.managerObject().GetComponent<battle::BattleManager>()->OnLoadBattle.Subscribe(&raised, [&](int id) { raised.push_back(id); });
  struct Case {
    const char* name;
    void (*load)(battle::TeamManager&);
    std::set<int> allowed;  // every one of them turns up; empty: nothing is raised
  };
  const Case cases[] = {
      {"the ending's map draws from map 8's list", [](battle::TeamManager& t) { t.LoadBattle(9); }, {37, 38, 39, 40, 41}},
      {"five-entry list", [](battle::TeamManager& t) { t.LoadBattle(2); }, {5, 6, 7, 8, 9}},
      {"elite level is fixed", [](battle::TeamManager& t) { t.LoadBossBattle(5); }, {26}},
      {"map level without an elite", [](battle::TeamManager& t) { t.LoadBossBattle(3); }, {}},
      {"map level without battles", [](battle::TeamManager& t) { t.LoadBattle(0); }, {}},
      {"past the table", [](battle::TeamManager& t) { t.LoadBattle(10); t.LoadBossBattle(-1); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    raised.clear();
    // Repeated so that each id in a list turns up: with five even entries, a given one is missed
    // with a chance of 0.8^60, about two in a million.
    for (int i = 0; i < 60; ++i) c.load(team);
    std::set<int> seen(raised.begin(), raised.end());
    EXPECT_EQ(seen, c.allowed);
    // The set hides repeats, so the count is checked too: one event per load, 60 in all, or none.
    EXPECT_EQ(raised.size(), c.allowed.empty() ? 0u : 60u);
  }
}

}  // namespace
