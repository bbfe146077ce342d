/*
 * Supplies what the screens show of a party member: cost colours, the number and the text. A
 * caller gets the text with its "*" from PartyDescription, the number from ShownDamage, and joins
 * them with FillDescription. Most answers come from fixed tables and cases; the Ninja's depend on
 * the colour drawn in PartyCostList, which the caller has to keep and pass back so that slots,
 * number and text agree.
 */
#include "game/model/PartyCatalogue.h"

#include <cstdlib>

#include "engine/core/Random.h"

namespace {

using C = enum_CostEle;

struct Texts {
  const char* zh;
  const char* en;
};

// By enum_cha; the Ninja's entry is unused (its text is built from pieces).
constexpr Texts kDescriptions[kPartyCharacterCount] = {
    {"造成*点伤害", "Deal * damage"},
    {"造成*点伤害,返还1颗骰子", "Deal * damage,return a dice"},
    {"随机击晕一个敌人", "Stun a random enemy"},
    {"击晕一个敌人,造成*点伤害\n(眩晕的敌人越多伤害越高)",
     "Stun an enemy, deal * damage (damage increases with more enemy stunned)"},
    {"造成多次*点伤害\n(眩晕的敌人越多次数越高)",
     "Deal multiple hit of * damage (hit increases with more enemy stuned)"},
    {"本局内所有角色伤害+1", "During the whole battle, all allies\xE2\x80\x99 damage +1"},
    {"击晕一个敌人,返还与眩晕敌人数量相等的骰子", "Stun a random enemy, return [amount of stunned enemy] dice(s)"},
    {"", ""},
    {"造成*点伤害,返还等同于消耗的骰子,消耗增加,伤害翻倍",
     "Deal * damage, return all dice(s), increase the cost, double the damage for the rest of the game"},
    {"下回合敌方骰子-1", "Enemy dice(s)-1 in the next round."},
    {"造成*点伤害\n(骰子全为红色才可释放)", "deal*damage\nOnly available when all dice roll red"},
    {"将所有骰子转化为一种元素", "Change the color of the rest of the dices into one same color."},
    {"恢复*点生命,重扔剩余的骰子", "Heal * health, reroll the rest of the dices"},
    {"※释放强大的元素魔法※\n(随机1种效果)", "※release a random powerful element magic※"},
};

constexpr Texts kNinjaHead{"下回合骰子+2,", "gain 1 more dice next round,"};
// Indexed by slot colour in enum_CostEle order: Red, Yellow, Green, Blue. Gray has the value 4 and
// no row, hence the range check in PartyDescription.
constexpr Texts kNinjaMiddle[4] = {
    {"造成* 点伤害\n", "deal * damage\n"},
    {"下回合骰子再+1\n", "gain another 1 more dice next round\n"},
    {"返还1颗骰子\n", "return a dice\n"},
    {"击晕一个敌人\n", "stun a random enemy\n"},
};
constexpr Texts kNinjaTail{"(每回合都会变化)", "(change every round)"};

const char* Pick(const Texts& t, bool isChinese) { return isChinese ? t.zh : t.en; }

// Has to hold before kDescriptions is indexed, as the table ends at the last party character.
bool IsParty(enum_cha cha) { return ToInt(cha) >= 0 && ToInt(cha) < kPartyCharacterCount; }

}  // namespace

std::optional<std::vector<enum_CostEle>> PartyCostList(enum_cha cha, int diceOnField) {
  switch (cha) {
    case enum_cha::Spellsword: return std::vector{C::Red, C::Red};
    case enum_cha::Archer: return std::vector{C::Green};
    case enum_cha::Shielder: return std::vector{C::Blue};
    case enum_cha::SpearShielder: return std::vector{C::Blue, C::Red};
    case enum_cha::Bruiser: return std::vector{C::Blue, C::Green, C::Red};
    case enum_cha::Minstrel: return std::vector{C::Yellow, C::Red};
    case enum_cha::Templar: return std::vector{C::Blue, C::Green};
    case enum_cha::Ninja: {
      // Drawn once and used for both slots; a draw for each slot could give two colours.
      const auto x = static_cast<C>(eng::Random::Range(0, 4));
      return std::vector{x, x};
    }
    case enum_cha::Stalker: return std::vector{C::Green};
    case enum_cha::Conjurer: return std::vector{C::Yellow, C::Blue};
    // A negative count would become a huge vector size, so it is treated as 0. No dice on the
    // field gives an empty list, not nullopt.
    case enum_cha::Berserker: return std::vector<C>(diceOnField > 0 ? diceOnField : 0, C::Red);
    case enum_cha::Stargazer: return std::vector{C::Yellow};
    case enum_cha::Angel: return std::vector{C::Yellow};
    case enum_cha::Elementalist: return std::vector{C::Red, C::Green, C::Blue, C::Yellow};
    default: return std::nullopt;
  }
}

// The sign carries meaning: a negative result marks a number that is not damage, and
// FillDescription drops the sign again for the text.
int ShownDamage(enum_cha cha, int attack, const DamageField& field) {
  switch (cha) {
    // Grows by one attack for each stunned enemy: attack 3 with two stunned shows 3 * 3 = 9.
    case enum_cha::SpearShielder: return attack * (field.stunnedEnemies + 1);
    // Only red slots deal damage. Without a second slot the plain attack is shown; with two blue
    // slots an attack of 3 gives -3.
    case enum_cha::Ninja: return field.secondSlot && *field.secondSlot != C::Red ? -attack : attack;
    // The dice count twice, added to the attack and as the multiplier: attack 2 with 4 dice shows
    // (2 + 4) * 4 = 24.
    case enum_cha::Berserker: return (attack + field.diceOnField) * field.diceOnField;
    case enum_cha::Angel: return -attack;
    default: return attack;
  }
}

// `ninjaColour` is read for the Ninja alone; other characters take their row from the table
// whatever is passed.
std::optional<std::string> PartyDescription(enum_cha cha, bool isChinese, std::optional<enum_CostEle> ninjaColour) {
  if (!IsParty(cha)) return std::nullopt;
  if (cha != enum_cha::Ninja) return std::string(Pick(kDescriptions[ToInt(cha)], isChinese));
  std::string text = Pick(kNinjaHead, isChinese);
  if (ninjaColour && ToInt(*ninjaColour) >= 0 && ToInt(*ninjaColour) < 4) {
    text += Pick(kNinjaMiddle[ToInt(*ninjaColour)], isChinese);
    text += Pick(kNinjaTail, isChinese);
  }
  return text;
}

// Works byte by byte, also on the Chinese texts: in UTF-8 the bytes of a multi-byte character are
// all above the ASCII range, so none can be mistaken for "*". With damage -5, "Heal * health"
// becomes "Heal 5 health".
std::string FillDescription(const std::string& des, int damage) {
  const std::string number = std::to_string(std::abs(damage));
  std::string out;
  for (char ch : des) {
    if (ch == '*') out += number;
    else out += ch;
  }
  return out;
}
