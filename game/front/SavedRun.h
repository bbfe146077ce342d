#pragma once
// What a save file holds, read for the title: which map continue opens, who is in the party and
// how much health it has. The game itself reads the save in GameManager::LoadData; this only
// looks, so a save it cannot read whole still shows the keys it can.
#include <string>
#include <vector>

#include "game/model/GameTypes.h"
#include "game/model/Language.h"

namespace eng {
class SaveStore;
}

struct SavedRun {
  int map = 1;  // the map continue plays: a save is written just before its map is built
  std::vector<enum_cha> members;
  int teamHp = 0;
  int dice = 0;
};

// Keys that are missing read as a new game's values (the data file's roster and health).
SavedRun ReadSavedRun(const eng::SaveStore& save);

// "Map 3 · HP 20 · 5 dice" / "第 3 张地图 · 生命 20 · 骰子 5".
std::string SavedRunLine(const SavedRun& run, Lang lang);
