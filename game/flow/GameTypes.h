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

enum class DiceColor : int { Red, Yellow, Green, Blue };

enum class DiceState : int { Idle, Rolling, Stop, Back };

// Colour a cost slot asks for; Gray takes no die.
enum class enum_CostEle : int { Red, Yellow, Green, Blue, Gray };

enum class enum_cha : int {
  Spellsword, Archer, Shielder, SpearShielder, Bruiser, Minstrel, Templar, Ninja, Stalker,
  Conjurer, Berserker, Stargazer, Angel, Elementalist,
  Boss_s_R, Boss_s_B, Boss_s_G, Boss_s_Y, Boss_L_R, Boss_L_B, Boss_L_G, Boss_L_Y,
};
constexpr int kPartyCharacterCount = 14;  // enum_cha 0..13 can be party members
constexpr int kCharacterCount = 22;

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
