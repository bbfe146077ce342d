/*
 * Answers what an enemy costs, does, hits for and is called, mostly from one constant table
 * indexed by enum_cha. CostList, Description and Name look their row up through RowOf and turn a
 * missing row into an empty optional or an empty string. Shown does not use the table but decides
 * by its own switch, so changing a character's skill can mean editing both places. Nothing here
 * keeps state: the two counts that vary come in as arguments of CostList.
 */
#include "game/model/EnemyCatalogue.h"

#include <algorithm>

#include "game/model/Texts.h"

namespace enemy_catalogue {

namespace {

using C = enum_CostEle;
using D = DiceColor;
using enum enum_cha;
using enum Cost;

// The colour of a row that is no boss: never read.
constexpr D kNoColour = D::Red;

// CostList reads a row's colours only under Fixed, so the StalkerGreens and LevelReds rows leave
// them empty and get their slots from the caller's counts.
constexpr auto kRows = by_character::Table<Row, kCharacterCount>({
    {Spellsword, Fixed, {C::Red}, "enemy.Spellsword.skill", Boss::None, kNoColour, "name.Spellsword"},
    {Archer, Fixed, {C::Green}, "enemy.Archer.skill", Boss::None, kNoColour, "name.Archer"},
    {Shielder, Fixed, {C::Blue}, "enemy.Shielder.skill", Boss::None, kNoColour, "name.Shielder"},
    {SpearShielder, Fixed, {C::Blue, C::Red}, "enemy.SpearShielder.skill", Boss::None, kNoColour, "name.SpearShielder"},
    {Bruiser, Fixed, {C::Blue, C::Green}, "enemy.Bruiser.skill", Boss::None, kNoColour, "name.Bruiser"},
    {Minstrel, Fixed, {C::Blue, C::Yellow}, "enemy.Minstrel.skill", Boss::None, kNoColour, "name.Minstrel"},
    {Templar, Fixed, {C::Green}, "enemy.Templar.skill", Boss::None, kNoColour, "name.Templar"},
    {Ninja, Fixed, {C::Green}, "enemy.Ninja.skill", Boss::None, kNoColour, "name.Ninja"},
    {Stalker, StalkerGreens, {}, "enemy.Stalker.skill", Boss::None, kNoColour, "name.Stalker"},
    {Conjurer, Fixed, {C::Blue, C::Yellow}, "enemy.Conjurer.skill", Boss::None, kNoColour, "name.Conjurer"},
    {Berserker, LevelReds, {}, "enemy.Berserker.skill", Boss::None, kNoColour, "name.Berserker"},
    {Stargazer, Cost::None, {}, "enemy.Stargazer.skill", Boss::None, kNoColour, "name.Stargazer"},
    {Angel, Fixed, {C::Yellow}, "enemy.Angel.skill", Boss::None, kNoColour, "name.Angel"},
    {Elementalist, Fixed, {C::Yellow, C::Red, C::Green, C::Blue}, "enemy.Elementalist.skill", Boss::None, kNoColour, "name.Elementalist"},
    {Boss_s_R, Fixed, {C::Red}, "enemy.Boss_s_R.skill", Boss::Small, D::Red, "name.Boss_s_R"},
    {Boss_s_B, Fixed, {C::Blue}, "enemy.Boss_s_B.skill", Boss::Small, D::Blue, "name.Boss_s_B"},
    {Boss_s_G, Fixed, {C::Green}, "enemy.Boss_s_G.skill", Boss::Small, D::Green, "name.Boss_s_G"},
    {Boss_s_Y, Fixed, {C::Yellow}, "enemy.Boss_s_Y.skill", Boss::Small, D::Yellow, "name.Boss_s_Y"},
    {Boss_L_R, Fixed, {C::Red, C::Red}, "enemy.Boss_L_R.skill", Boss::Large, D::Red, "name.Boss_L_R"},
    {Boss_L_B, Fixed, {C::Blue, C::Blue}, "enemy.Boss_L_B.skill", Boss::Large, D::Blue, "name.Boss_L_B"},
    {Boss_L_G, Fixed, {C::Green, C::Green}, "enemy.Boss_L_G.skill", Boss::Large, D::Green, "name.Boss_L_G"},
    {Boss_L_Y, Fixed, {C::Yellow, C::Yellow}, "enemy.Boss_L_Y.skill", Boss::Large, D::Yellow, "name.Boss_L_Y"},
});

// Without the clamp a negative count would convert to a huge vector size.
std::vector<enum_CostEle> Repeated(C colour, int times) { return std::vector<enum_CostEle>(std::max(times, 0), colour); }

}  // namespace

// The table has static storage, so this span and the pointers from RowOf stay valid for the whole
// run.
std::span<const Row> Rows() { return kRows; }

const Row* RowOf(enum_cha cha) { return by_character::Find(kRows, cha); }

std::optional<std::vector<enum_CostEle>> CostList(enum_cha cha, int stalkerSlots, int levelDice) {
  const Row* row = RowOf(cha);
  if (!row) return std::nullopt;  // values past the bosses
  switch (row->cost) {
    case Fixed: return row->colours.List();
    // A count of 0 still asks for one green; 3 asks for three.
    case StalkerGreens: return Repeated(C::Green, std::max(stalkerSlots, 1));
    // With no dice this is an empty list, a different answer from the nullopt of a row that has no
    // slots at all.
    case LevelReds: return Repeated(C::Red, levelDice);
    case Cost::None: return std::nullopt;
  }
  return std::nullopt;
}

// The "*" stays in the returned text, since the attack is not known here; Shown gives the number
// that belongs in its place.
std::optional<std::string> Description(enum_cha cha, Lang lang) {
  const Row* row = RowOf(cha);
  if (!row || !row->description) return std::nullopt;
  return texts::Say(lang, row->description);
}

// There is no default case, so a compiler that warns about unhandled enumerators can point at a
// character added later. Values past the bosses match no case and reach the final nullopt.
std::optional<int> Shown(enum_cha cha, int attack) {
  switch (cha) {
    case Spellsword:
    case Archer:
    case SpearShielder:
    case Stalker:
    case Berserker:
    case Angel:  // a heal of the enemy side
    case Elementalist:
    case Boss_s_R:
    case Boss_s_B:
    case Boss_s_G:
    case Boss_s_Y:
    case Boss_L_B:
    case Boss_L_G:
    case Boss_L_Y: return attack;
    // An attack of 7 is shown as 12.
    case Boss_L_R: return attack + kRedBossBonus;
    case Shielder:
    case Bruiser:
    case Minstrel:
    case Templar:
    case Ninja:
    case Conjurer:
    case Stargazer: return std::nullopt;
  }
  return std::nullopt;
}

std::string Name(enum_cha cha, Lang lang) {
  const Row* row = RowOf(cha);
  return row && row->name ? texts::Say(lang, row->name) : std::string();
}

}  // namespace enemy_catalogue
