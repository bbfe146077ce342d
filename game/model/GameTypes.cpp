/*
 * Gives the shared enumerations their text by using the integer value as an index into a table,
 * with a fallback for values outside it. The tables must follow the declaration order. The
 * character names are also the spelling the data file uses, because its parser compares against
 * them.
 */
#include "game/model/GameTypes.h"

#include <array>

std::string_view Name(ANodeType t) {
  static constexpr std::array<std::string_view, 9> names = {"敌人", "队员", "宝藏", "改造", "训练",
                                                            "精英", "start", "end", "none"};
  int i = ToInt(t);
  return i >= 0 && i < 9 ? names[i] : "none";
}

std::string_view Name(DiceColor c) {
  static constexpr std::array<std::string_view, 4> names = {"Red", "Yellow", "Green", "Blue"};
  int i = ToInt(c);
  return i >= 0 && i < 4 ? names[i] : "?";
}

std::string_view Name(enum_cha c) {
  // Too few names would still compile and leave the last ones blank, so a new character has to be
  // added here too.
  static constexpr std::array<std::string_view, kCharacterCount> names = {
      "Spellsword", "Archer",   "Shielder", "SpearShielder", "Bruiser",  "Minstrel", "Templar", "Ninja",
      "Stalker",    "Conjurer", "Berserker", "Stargazer",    "Angel",    "Elementalist",
      "Boss_s_R",   "Boss_s_B", "Boss_s_G", "Boss_s_Y",      "Boss_L_R", "Boss_L_B", "Boss_L_G", "Boss_L_Y"};
  int i = ToInt(c);
  return i >= 0 && i < kCharacterCount ? names[i] : "?";
}

std::string_view Name(enum_gameState s) {
  static constexpr std::array<std::string_view, 9> names = {"map",     "battle",     "newMember",
                                                            "newDice", "changeDice", "buffCha",
                                                            "bossBattle", "dead",    "default_state"};
  int i = ToInt(s);
  return i >= 0 && i < 9 ? names[i] : "?";
}
