/*
 * Turns values of the shared enumerations into the names that reports and data files use. Three of
 * the lookups index a fixed array with the integer value, so each array must list its names in
 * declaration order. Characters go through a constexpr switch instead, which lets the build itself
 * test the character count. A value outside its enumeration gets a fallback name, not a read past
 * the table.
 */
#include "game/model/GameTypes.h"

#include <array>

std::string_view Name(ANodeType t) {
  static constexpr std::array<std::string_view, 9> names = {"敌人", "队员", "宝藏", "改造", "训练",
                                                            "精英", "start", "end", "none"};
  int i = ToInt(t);
  // An enum value cast from a plain int can be anything, so both ends are tested before indexing:
  // 8 gives "none" from the table, 9 or -1 gives it from the fallback.
  return i >= 0 && i < 9 ? names[i] : "none";
}

std::string_view Name(DiceColor c) {
  static constexpr std::array<std::string_view, 4> names = {"Red", "Yellow", "Green", "Blue"};
  int i = ToInt(c);
  return i >= 0 && i < 4 ? names[i] : "?";
}

namespace {

// Every member, so a new one is named here by the compiler; a member after the bosses must be
// counted by kCharacterCount too.
constexpr std::string_view CharacterName(enum_cha c) {
  switch (c) {
    case enum_cha::Spellsword: return "Spellsword";
    case enum_cha::Archer: return "Archer";
    case enum_cha::Shielder: return "Shielder";
    case enum_cha::SpearShielder: return "SpearShielder";
    case enum_cha::Bruiser: return "Bruiser";
    case enum_cha::Minstrel: return "Minstrel";
    case enum_cha::Templar: return "Templar";
    case enum_cha::Ninja: return "Ninja";
    case enum_cha::Stalker: return "Stalker";
    case enum_cha::Conjurer: return "Conjurer";
    case enum_cha::Berserker: return "Berserker";
    case enum_cha::Stargazer: return "Stargazer";
    case enum_cha::Angel: return "Angel";
    case enum_cha::Elementalist: return "Elementalist";
    case enum_cha::Boss_s_R: return "Boss_s_R";
    case enum_cha::Boss_s_B: return "Boss_s_B";
    case enum_cha::Boss_s_G: return "Boss_s_G";
    case enum_cha::Boss_s_Y: return "Boss_s_Y";
    case enum_cha::Boss_L_R: return "Boss_L_R";
    case enum_cha::Boss_L_B: return "Boss_L_B";
    case enum_cha::Boss_L_G: return "Boss_L_G";
    case enum_cha::Boss_L_Y: return "Boss_L_Y";
  }
  return "?";
}
// Boss_L_Y is 21, so the count is 22 and 22 must fall through the switch to "?". A member appended
// after Boss_L_Y would take 22 and have a name there, which stops the build until the count
// follows.
static_assert(CharacterName(static_cast<enum_cha>(kCharacterCount)) == "?", "kCharacterCount must count every enum_cha member");

}  // namespace

std::string_view Name(enum_cha c) { return CharacterName(c); }

std::string_view Name(enum_gameState s) {
  static constexpr std::array<std::string_view, 9> names = {"map",     "battle",     "newMember",
                                                            "newDice", "changeDice", "buffCha",
                                                            "bossBattle", "dead",    "default_state"};
  int i = ToInt(s);
  return i >= 0 && i < 9 ? names[i] : "?";
}
