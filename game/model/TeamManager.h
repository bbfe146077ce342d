#pragma once
// Everything the party owns across maps: shared health, four members, the dice with their
// faces; and the tables every battle on the map is drawn from.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/GameTypes.h"
#include "game/model/BattleLink.h"
#include "game/model/Level.h"

namespace battle {

struct Cha {
  enum_cha cha = enum_cha::Spellsword;
  int Attack = 0;
};

struct Dice {
  // Entry i is face i + 1 of the die model; always six. A new record starts with each colour
  // at least once, as a starting die does, until someone gives it its real faces.
  std::vector<DiceColor> list_diceColor{DiceColor::Red,    DiceColor::Green, DiceColor::Blue,
                                        DiceColor::Yellow, DiceColor::Red,   DiceColor::Green};
};

class TeamManager : public eng::Component {
 public:
  static constexpr int kMaxDice = 8;
  static constexpr int kMapLevels = 10;  // map levels 0..9 index the level tables

  int teamHp = 0;
  // Shared pointers so that die objects, events and the save code all hold the very same
  // records: a die shows and rolls its record's face list, never a copy.
  std::vector<std::shared_ptr<Cha>> list_TeamCha;
  std::vector<std::shared_ptr<Dice>> list_dice;
  std::vector<LevelInMap> list_MapLevel;         // by map level
  std::vector<eng::Ref<Level>> list_BossLevel;   // by map level; empty where a map has no elite
  BattleLink battleLink;                         // to BattleManager.OnLoadBattle, filled by the scene

  // Takes the starting roster and the level tables from the game data (the Level objects must
  // exist already), then gives the starting dice their faces.
  void Awake() override;

  // Faces 1-4 are red, green, blue, yellow; faces 5 and 6 are drawn, red and green twice as
  // likely as yellow and blue.
  void RandomDice();
  // Draws one of the map level's battle levels and raises BattleManager.OnLoadBattle with it.
  void LoadBattle(int Maplevel);
  // Raises BattleManager.OnLoadBattle with the map level's elite level: always the same one.
  void LoadBossBattle(int mapLevel);

 private:
  void RaiseLoadBattle(const Level* level);
};

}  // namespace battle
