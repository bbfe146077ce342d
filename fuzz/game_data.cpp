// Arbitrary bytes as the data file. The loader must not crash, hang or leak; a refusal is one
// line naming a JSON path, and leaves the caller's data as it was; what it accepts holds
// everything the game counts on (four members, a battle for every map level, the elite battles
// of maps 2, 5 and 8, teams of one to four).
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DFATEROLL_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_game_data
//   build-fuzz/fuzz_game_data -max_total_time=300 fuzz/corpus/game_data
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/model/GameData.h"

#include "FuzzSupport.h"

namespace {

void Check(bool ok, const char* what) { fuzz::Check("game_data", ok, what); }

bool ValidLevel(const GameData& d, int id) { return id >= 0 && id < static_cast<int>(d.levels.size()); }

void CheckAccepted(const GameData& d) {
  Check(d.members.size() == 4, "accepted a party that is not four");
  for (const auto& m : d.members) Check(m.Attack >= 0 && m.Attack <= kMaxAttack, "accepted a member's attack out of range");
  Check(d.startingDice >= 1 && d.startingDice <= 7, "accepted a starting dice count out of range");
  Check(d.teamHp >= 1 && d.teamHp <= kMaxTeamHp, "accepted a party health out of range");
  Check(d.deadDiceAmount >= 1 && d.deadDiceAmount <= kMaxDeadDiceAmount, "accepted a revival dice count out of range");
  Check(!d.levels.empty(), "accepted no battle levels");
  for (size_t i = 0; i < d.levels.size(); ++i) {
    const LevelData& l = d.levels[i];
    Check(l.level == static_cast<int>(i), "a level's id is not its index");
    Check(!l.list_EnemyTeam.empty() && l.list_EnemyTeam.size() <= 4, "accepted a team not of one to four");
    Check(l.enemyHp >= 1, "accepted an enemy without health");
  }
  Check(d.mapLevels.size() == 10 && d.bossLevels.size() == 10, "map level tables are not ten long");
  Check(d.mapLevels[0].empty(), "map level 0 has battles");
  for (int m = 1; m <= 9; ++m) {
    Check(!d.mapLevels[m].empty(), "a map level has no battles");
    for (int id : d.mapLevels[m]) Check(ValidLevel(d, id), "a map level names a level that is not there");
  }
  for (int m = 0; m < 10; ++m) {
    bool elite = m == 2 || m == 5 || m == 8;
    Check(elite ? ValidLevel(d, d.bossLevels[m]) : d.bossLevels[m] == -1, "an elite battle on the wrong map");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  GameData d;
  d.teamHp = -7;  // a mark: a refusal must leave the caller's data untouched
  std::string error;
  if (ParseGameData(text, d, error)) {
    Check(error.empty(), "accepted with an error");
    CheckAccepted(d);
  } else {
    Check(d.teamHp == -7 && d.members.empty(), "a refusal changed the caller's data");
    Check(!error.empty() && error[0] == '$', "a refusal does not name its JSON path");
    Check(error.find('\n') == std::string::npos && error.find('\r') == std::string::npos, "a refusal of more than one line");
  }
  return 0;
}
