#pragma once
// The game's tunables and tables, read from data/game.json at start-up: the starting roster and
// dice, the party's health, the revival game's dice, the map's treasure settings, the battle
// levels and which levels each map level draws from.
#include <filesystem>
#include <string>
#include <vector>

#include "game/model/GameTypes.h"

struct EnemyData {
  enum_cha cha;
  int Attack;
};

struct LevelData {
  int level;  // id: its index in the level list
  int diceAmount;
  int enemyHp;
  std::vector<EnemyData> list_EnemyTeam;
};

struct MemberData {
  enum_cha cha;
  int Attack;
};

// The data file's limits. A save holds values grown from these in play (training adds attack and
// health), so it is checked against twice these: anything above is no value a run makes.
constexpr int kMaxAttack = 999;
constexpr int kMaxTeamHp = 9999;
constexpr int kMaxDeadDiceAmount = 20;

struct GameData {
  std::vector<MemberData> members;  // exactly four
  int startingDice = 4;
  int teamHp = 20;
  int deadDiceAmount = 5;
  int exDice = 10;
  int noDiceDeltaTime = 0;
  std::vector<LevelData> levels;
  std::vector<std::vector<int>> mapLevels;  // index = map level 0..9; level ids (empty for 0)
  std::vector<int> bossLevels;              // index = map level 0..9; level id or -1
};

// Parses and checks `text`. On a bad value, returns false and sets `error` to one line naming
// the JSON path and what is wrong with it.
bool ParseGameData(const std::string& text, GameData& out, std::string& error);
// Reads the file and parses it; errors start with the file name.
bool LoadGameData(const std::string& path, GameData& out, std::string& error);
// Where a program finds the game's data folder (game.json and lang/).
struct DataLayout {
  std::filesystem::path buildTree;   // the build folder, whose programs read the source's data
  std::filesystem::path sourceData;  // the source tree's data/
  std::filesystem::path installed;   // the installed data folder, relative to the installed program's folder
};
// This build's layout, fixed when it was configured.
const DataLayout& BuiltLayout();
// `overrideFolder` (FATEROLL_DATA_DIR; null or empty when unset) wins; a program in the build
// folder reads the source's data; any other is an installed copy and reads its own, never the
// source's (a broken install must say so rather than run on files it did not ship).
std::filesystem::path DataFolderFor(const std::filesystem::path& program, const char* overrideFolder,
                                    const DataLayout& layout);
// The data file of this run: DataFolderFor this program, FATEROLL_DATA_DIR and BuiltLayout().
std::string DefaultGameDataPath();
// The loaded data of this run; main loads it before the first scene.
const GameData& Data();
void SetData(GameData data);
