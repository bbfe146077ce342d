/*
 * Sets up the party's starting state and the battle tables for each map, then picks battles from
 * them. Awake copies members and dice from the game data, resolves level numbers into references,
 * and ends with RandomDice, which replaces the faces on every die. LoadBattle and LoadBossBattle
 * both finish in RaiseLoadBattle, which sends only the level number through battleLink.
 */
#include "game/model/TeamManager.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/model/GameData.h"

namespace battle {

void TeamManager::Awake() {
  const GameData& data = Data();
  teamHp = data.teamHp;
  for (const MemberData& m : data.members) list_TeamCha.push_back(std::make_shared<Cha>(Cha{m.cha, m.Attack}));
  for (int i = 0; i < data.startingDice; ++i) list_dice.push_back(std::make_shared<Dice>());

  std::map<int, Level*> byId;
  // emplace keeps the first Level found for a number; a later duplicate is ignored.
  for (Level* l : scene().FindComponents<Level>()) byId.emplace(l->level, l);
  auto find = [&](int id) -> eng::Ref<Level> {
    auto it = byId.find(id);
    return it == byId.end() ? eng::Ref<Level>() : eng::Ref<Level>(it->second);
  };
  list_MapLevel.assign(kMapLevels, {});
  list_BossLevel.assign(kMapLevels, {});
  for (int m = 0; m < kMapLevels; ++m) {
    // The data may hold fewer rows than kMapLevels; the remaining maps keep an empty list, and
    // LoadBattle then does nothing.
    if (m < static_cast<int>(data.mapLevels.size()))
      for (int id : data.mapLevels[m])
        if (auto l = find(id)) list_MapLevel[m].list_level.push_back(l);
    // A negative number means no elite level, so the reference stays null and RaiseLoadBattle
    // returns early.
    if (m < static_cast<int>(data.bossLevels.size()) && data.bossLevels[m] >= 0) list_BossLevel[m] = find(data.bossLevels[m]);
  }

  RandomDice();
}

void TeamManager::RandomDice() {
  for (auto& dice : list_dice) {
    std::vector<DiceColor> faces{DiceColor::Red, DiceColor::Green, DiceColor::Blue, DiceColor::Yellow};
    for (int k = 0; k < 2; ++k) {
      int r = eng::Random::Range(0, 6);
      // Of the six rolls, 0 and 1 give red, 2 and 3 green, 4 yellow, 5 blue.
      faces.push_back(r <= 1 ? DiceColor::Red : r <= 3 ? DiceColor::Green : r == 4 ? DiceColor::Yellow : DiceColor::Blue);
    }
    dice->list_diceColor = std::move(faces);
  }
}

void TeamManager::LoadBattle(int Maplevel) {
  if (Maplevel < 0 || Maplevel >= static_cast<int>(list_MapLevel.size())) return;
  const auto& levels = list_MapLevel[Maplevel].list_level;
  if (levels.empty()) return;
  int idx = eng::Random::Range(0, static_cast<int>(levels.size()));
  RaiseLoadBattle(levels[idx].get());
}

void TeamManager::LoadBossBattle(int mapLevel) {
  if (mapLevel < 0 || mapLevel >= static_cast<int>(list_BossLevel.size())) return;
  RaiseLoadBattle(list_BossLevel[mapLevel].get());
}

void TeamManager::RaiseLoadBattle(const Level* level) {
  if (!level) return;
  if (battleLink.OnLoadBattle) battleLink.OnLoadBattle(level->level);
}

}  // namespace battle
