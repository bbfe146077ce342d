#pragma once
// The enumerations every subsystem of the game shares. They are plain integers underneath and
// index picture lists, view groups and catalogues directly.
#include <string_view>

enum class enum_gameState : int {
  map,
  battle,
  newMember,
  newDice,
  changeDice,
  buffCha,
  bossBattle,     // never entered: an elite battle runs as `battle`
  dead,
  default_state,  // never entered
};

// Kind of a map node; the member names are the names the map shows.
enum class ANodeType : int { 敌人, 队员, 宝藏, 改造, 训练, 精英, start, end, none };
constexpr int kNodeTypeCount = 9;

enum class DiceColor : int { Red, Yellow, Green, Blue };
constexpr int kDiceColorCount = 4;

enum class DiceState : int { Idle, Rolling, Stop, Back };

// Colour a cost slot asks for; Gray takes no die.
enum class enum_CostEle : int { Red, Yellow, Green, Blue, Gray };
constexpr int kCostEleCount = 5;

enum class enum_cha : int {
  Spellsword, Archer, Shielder, SpearShielder, Bruiser, Minstrel, Templar, Ninja, Stalker,
  Conjurer, Berserker, Stargazer, Angel, Elementalist,
  Boss_s_R, Boss_s_B, Boss_s_G, Boss_s_Y, Boss_L_R, Boss_L_B, Boss_L_G, Boss_L_Y,
};
// The party characters come first, then the bosses; the counts follow the enumeration.
constexpr int kPartyCharacterCount = static_cast<int>(enum_cha::Boss_s_R);
constexpr int kCharacterCount = static_cast<int>(enum_cha::Boss_L_Y) + 1;
static_assert(kNodeTypeCount == static_cast<int>(ANodeType::none) + 1);
static_assert(kDiceColorCount == static_cast<int>(DiceColor::Blue) + 1);
static_assert(kCostEleCount == static_cast<int>(enum_CostEle::Gray) + 1);
// A slot's colour is the die colour it takes: the two enumerations share their values.
static_assert(static_cast<int>(enum_CostEle::Blue) == static_cast<int>(DiceColor::Blue));

enum class enum_state : int { idle, dizz };

enum class enum_TurnState : int { friendStart, friendMain, friendEnd, enemyStart, enemyMain, enemyEnd };

// Music tracks; indexes MusicManager::list_music.
enum class enum_Music : int { map, battle, newMenber, node, die };
constexpr int kMusicCount = 5;

constexpr int ToInt(auto e) { return static_cast<int>(e); }

// Member names as declared, for the run report and data files.
std::string_view Name(ANodeType t);
std::string_view Name(DiceColor c);
std::string_view Name(enum_cha c);
std::string_view Name(enum_gameState s);
