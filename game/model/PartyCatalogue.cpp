/*
 * Holds the fixed table of party characters and answers questions about it by switching on the
 * rule each row names. PartyCostList makes the slots, ShownDamage works out the number from attack
 * and field, and PartyDescription assembles the text whose "*" FillDescription then replaces with
 * that number. Apart from the Ninja's random colour, the results depend on the arguments, the
 * table and the text catalogues. A character without a row gets an empty or neutral answer.
 */
#include "game/model/PartyCatalogue.h"

#include <cstdlib>

#include "engine/core/Random.h"
#include "game/model/Texts.h"

namespace {

using C = enum_CostEle;
using enum enum_cha;
using enum PartyCost;
using enum PartyShown;

// TrainingGain lists attack first and team health second, so this raises the shared health by 5
// and AttackUp(3) raises only the member's attack.
constexpr TrainingGain kTeamHp{0, 5};
constexpr TrainingGain AttackUp(int n) { return {n, 0}; }
constexpr const char* kAttackLine = "training.line.attack";
constexpr const char* kHitAttackLine = "training.line.hit_attack";
constexpr const char* kHealingLine = "training.line.healing";
constexpr const char* kTeamHpLine = "training.line.team_hp";

// clang-format off
constexpr auto kRows = by_character::Table<PartyRow, kPartyCharacterCount>({
    {Spellsword, Fixed, {C::Red, C::Red}, Attack, "party.Spellsword.skill", {}, nullptr,
     "recruit.Spellsword.text", 6, AttackUp(3), kAttackLine, "🗡️", 215, PartyEffect::None, 8, "name.Spellsword"},
    {Archer, Fixed, {C::Green}, Attack, "party.Archer.skill", {}, nullptr,
     "recruit.Archer.text", 1, AttackUp(1), kAttackLine, "🏹", 110, PartyEffect::Volley, 6, "name.Archer"},
    {Shielder, Fixed, {C::Blue}, Nothing, "party.Shielder.skill", {}, nullptr,
     "recruit.Shielder.text", 0, kTeamHp, kTeamHpLine, "🛡️", 30, PartyEffect::None, 4, "name.Shielder"},
    {SpearShielder, Fixed, {C::Blue, C::Red}, StunnedTimes, "party.SpearShielder.skill", {}, nullptr,
     "recruit.SpearShielder.text", 3, AttackUp(2), kAttackLine, "🔱", 190, PartyEffect::None, 5, "name.SpearShielder"},
    {Bruiser, Fixed, {C::Blue, C::Green, C::Red}, HitPerStunned, "party.Bruiser.skill", {}, nullptr,
     "recruit.Bruiser.text", 8, AttackUp(3), kHitAttackLine, "👊", 5, PartyEffect::None, 8, "name.Bruiser"},
    {Minstrel, Fixed, {C::Yellow, C::Red}, Nothing, "party.Minstrel.skill", {}, nullptr,
     "recruit.Minstrel.text", 0, kTeamHp, kTeamHpLine, "🎻", 330, PartyEffect::None, 5, "name.Minstrel"},
    {Templar, Fixed, {C::Blue, C::Green}, Nothing, "party.Templar.skill", {}, nullptr,
     "recruit.Templar.text", 0, kTeamHp, kTeamHpLine, "😇", 50, PartyEffect::None, 4, "name.Templar"},
    {Ninja, DrawnPair, {}, DamageIfRed, "party.Ninja.head",
     {"party.Ninja.middle.Red", "party.Ninja.middle.Yellow", "party.Ninja.middle.Green", "party.Ninja.middle.Blue"},
     "party.Ninja.tail", "recruit.Ninja.text", 3, kTeamHp, kTeamHpLine, "🥷", 260, PartyEffect::None, 4, "name.Ninja"},
    {Stalker, Fixed, {C::Green}, Attack, "party.Stalker.skill", {}, nullptr,
     "recruit.Stalker.text", 2, AttackUp(1), kAttackLine, "🐺", 150, PartyEffect::None, 6, "name.Stalker"},
    {Conjurer, Fixed, {C::Yellow, C::Blue}, Nothing, "party.Conjurer.skill", {}, nullptr,
     "recruit.Conjurer.text", 0, kTeamHp, kTeamHpLine, "🔮", 285, PartyEffect::None, 4, "name.Conjurer"},
    {Berserker, RedPerDie, {C::Red}, RedsPerSlot, "party.Berserker.skill", {}, nullptr,
     "recruit.Berserker.text", 1, AttackUp(1), kAttackLine, "🪓", 355, PartyEffect::None, 3, "name.Berserker"},
    {Stargazer, Fixed, {C::Yellow}, Nothing, "party.Stargazer.skill", {}, nullptr,
     "recruit.Stargazer.text", 0, kTeamHp, kTeamHpLine, "🔭", 235, PartyEffect::None, 3, "name.Stargazer"},
    {Angel, Fixed, {C::Yellow}, Heal, "party.Angel.skill", {}, nullptr,
     "recruit.Angel.text", 2, AttackUp(1), kHealingLine, "👼", 175, PartyEffect::None, 6, "name.Angel"},
    {Elementalist, Fixed, {C::Red, C::Green, C::Blue, C::Yellow}, Chance, "party.Elementalist.skill", {},
     nullptr, "recruit.Elementalist.text", 14, AttackUp(4), kAttackLine, "🌀", 80, PartyEffect::None, 10, "name.Elementalist"},
});
// clang-format on

}  // namespace

std::span<const PartyRow> PartyRows() { return kRows; }

const PartyRow* PartyRowOf(enum_cha cha) { return by_character::Find(kRows, cha); }

// The colour lists come back by value, so a caller may change its slots without touching the
// table.
std::optional<std::vector<enum_CostEle>> PartyCostList(enum_cha cha, int diceOnField) {
  const PartyRow* row = PartyRowOf(cha);
  if (!row) return std::nullopt;
  switch (row->cost) {
    case Fixed: return row->colours.List();
    case DrawnPair: {
      // One draw fills both slots, which is what keeps them equal. Each call draws again, so a
      // caller that needs the same colours later must keep the list. The number casts straight to
      // a colour because Red to Blue are 0 to 3.
      const auto x = static_cast<C>(eng::Random::Range(0, 4));
      return std::vector{x, x};
    }
    // A negative count would turn into a huge vector size, so it is held at zero. Five dice give
    // five red slots, none gives an empty list.
    case RedPerDie: return std::vector<C>(diceOnField > 0 ? diceOnField : 0, C::Red);
  }
  return std::nullopt;
}

// The sign carries meaning for the callers: negative marks a heal or other effect. For
// StunnedTimes, attack 3 with one enemy stunned and two idle gives 3 × (1 + 1 + 1) = 9; with none
// idle there is nobody left to stun, so it is 3 × (1 + 0 + 1) = 6.
int ShownDamage(enum_cha cha, int attack, const DamageField& field) {
  const PartyRow* row = PartyRowOf(cha);
  if (!row) return attack;
  switch (row->shown) {
    case Attack:
    case Chance: return attack;
    // Its blow lands after its own stun, which takes an enemy while one is idle.
    case StunnedTimes: return attack * (field.stunnedEnemies + (field.idleEnemies > 0 ? 1 : 0) + 1);
    // Attack 8 with two enemies stunned gives 8 × 3 = 24.
    case HitPerStunned: return attack * (field.stunnedEnemies + 1);
    // With no second slot known yet the attack stays positive, as if the slot were red.
    case DamageIfRed: return field.secondSlot && *field.secondSlot != C::Red ? -attack : attack;
    // Slots count twice, as a bonus to the attack and as the number of blows: attack 1 with four
    // slots gives (1 + 4) × 4 = 20.
    case RedsPerSlot: return (attack + field.slots) * field.slots;
    case Heal: return -attack;
    case Nothing: return 0;
  }
  return attack;
}

bool ShownRange(enum_cha cha) {
  const PartyRow* row = PartyRowOf(cha);
  return row && row->shown == Chance;
}

// Must agree with ShownDamage: the rules answering true are those that read its field argument
// there. A rule that starts to use the field has to move to that group, or its description keeps
// an old number.
bool ShownFollowsField(enum_cha cha) {
  const PartyRow* row = PartyRowOf(cha);
  if (!row) return false;
  switch (row->shown) {
    case Attack:
    case Heal:
    case Nothing:
    case Chance: return false;
    case StunnedTimes:
    case HitPerStunned:
    case DamageIfRed:
    case RedsPerSlot: return true;
  }
  return false;
}

std::optional<std::string> PartyDescription(enum_cha cha, Lang lang, std::optional<enum_CostEle> ninjaColour) {
  const PartyRow* row = PartyRowOf(cha);
  if (!row) return std::nullopt;
  std::string text = texts::Say(lang, row->skill);
  // A non-null tail marks a description in pieces. The range test keeps Gray, which is 4, from
  // indexing past the four middles; such a colour leaves the head alone, and rows without a tail
  // ignore the colour.
  if (row->tail && ninjaColour && ToInt(*ninjaColour) >= 0 && ToInt(*ninjaColour) < 4) {
    text += texts::Say(lang, row->middle[ToInt(*ninjaColour)]);
    text += texts::Say(lang, row->tail);
  }
  return text;
}

// The sign is dropped, so a heal of -2 reads as "2". Text without "*" comes back unchanged.
std::string FillDescription(const std::string& des, int damage) {
  const std::string number = std::to_string(std::abs(damage));
  std::string out;
  // Going byte by byte works for the Chinese texts too: in UTF-8 no byte of a multi-byte character
  // equals '*'.
  for (char ch : des) {
    if (ch == '*') out += number;
    else out += ch;
  }
  return out;
}
