/*
 * Answers what an enemy's skill costs and how it is described, from the identity and the numbers
 * the caller passes in. It keeps no state: CostList builds its list in a switch on each call,
 * while Description reads a constant table whose rows stand in enum_cha order. Both answer nullopt
 * for an identity they have nothing for, and a caller has to check for that before using the
 * result.
 */
#include "game/model/EnemyCatalogue.h"

#include <array>

namespace enemy_catalogue {

namespace {

using C = enum_CostEle;

// A row belongs to an identity by position alone, so a new enum_cha value needs its row at the
// same index. Where there is no description both pointers are null, which lets Description test
// just one of them.
struct Texts {
  const char* zh;  // nullptr: no description
  const char* en;
};

// Indexed by enum_cha.
constexpr std::array<Texts, kCharacterCount> kTexts = {{
    {"造成*点伤害", "Deal * damage"},
    {"造成*点伤害,增加2点伤害", "Deal * damage,return a dice,all damage +1 in this round"},
    {"随机击晕2个敌人", "Stun a random enemy"},
    {"击晕1个敌人,造成*点伤害", "Stun an enemy, deal * damage"},
    {nullptr, nullptr},  // Bruiser
    {"队伍增加2点伤害", "Increase 2 damage for the whole team"},
    {"", ""},  // Templar
    {"", ""},  // Ninja
    {"造成*点伤害,消耗增加,伤害翻倍", "Deal * damage, increase the cost, double the damage for the rest of the game"},
    {"下回合对方骰子-2", "Enemy dice(s)-2 in the next round."},
    {"造成*点伤害\n(全部骰子为红时才可攻击)", "Deal * damage"},
    {"", ""},  // Stargazer
    {"回复*点生命值", "Heal 2 health, reroll the rest of the dices"},
    {"※使用强大的元素魔法※", "※release a random powerful element magic※s"},
    {"造成*点伤害\n(从红色骰子中吸取力量)\n(变化不定！)", "Deal * damage\n(gain power from used red dices)\n(Fickling)"},
    {"造成*点伤害\n(从蓝色骰子中吸取力量)\n(变化不定！)", "Deal * damage\n(gain power from used blue dices)\n(Fickling)"},
    {"造成*点伤害\n(从绿色骰子中吸取力量)\n(变化不定！)", "Deal * damage\n(gain power from used green dices)\n(Fickling)"},
    {"造成*点伤害\n(从黄色骰子中吸取力量)\n(变化不定！)", "Deal * damage\n(gain power from used yellow dices)\n(Fickling)"},
    {"造成*点伤害,造成额外4点伤害\n(从红色骰子中吸取力量)", "Deal * damage,and deal additional 4 damage\n(gain power from used red dices)"},
    {"造成*点伤害,击晕2个敌人\n(从蓝色骰子中吸取力量)", "Deal * damage, stun 2 enemies\n(gain power from used blue dices)"},
    {"造成*点伤害,伤害增加2点\n(从绿色骰子中吸取力量)", "Deal * damage, increase 2 damage\n(gain power from used green dices)"},
    {"造成*点伤害,下回合额外扔出1个骰子\n(从黄色骰子中吸取力量)", "Deal * damage,roll an additional dice next round\n(gain power from used yellow dices)"},
}};

// The clamp matters because a negative count would convert to a huge vector size; with it, -1
// gives an empty list.
std::vector<enum_CostEle> Repeated(C colour, int times) { return std::vector<enum_CostEle>(std::max(times, 0), colour); }

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new identity that lacks a case.
std::optional<std::vector<enum_CostEle>> CostList(enum_cha cha, int stalkerSlots, int levelDice) {
  switch (cha) {
    case enum_cha::Spellsword: return {{C::Red}};
    case enum_cha::Archer: return {{C::Green}};
    case enum_cha::Shielder: return {{C::Blue}};
    case enum_cha::SpearShielder: return {{C::Blue, C::Red}};
    case enum_cha::Bruiser: return {{C::Blue, C::Green}};
    case enum_cha::Minstrel: return {{C::Blue, C::Yellow}};
    case enum_cha::Templar: return {{C::Green}};
    case enum_cha::Ninja: return {{C::Green}};
    // Green slots grow with the caller's count but never fall below one: 0 gives one slot, 3 gives
    // three.
    case enum_cha::Stalker: return Repeated(C::Green, std::max(stalkerSlots, 1));
    case enum_cha::Conjurer: return {{C::Blue, C::Yellow}};
    // With levelDice 0 this is a present but empty list, which is not the same answer as the
    // nullopt of the next case.
    case enum_cha::Berserker: return Repeated(C::Red, levelDice);
    case enum_cha::Stargazer: return std::nullopt;
    case enum_cha::Angel: return {{C::Yellow}};
    case enum_cha::Elementalist: return {{C::Yellow, C::Red, C::Green, C::Blue}};
    case enum_cha::Boss_s_R: return {{C::Red}};
    case enum_cha::Boss_s_B: return {{C::Blue}};
    case enum_cha::Boss_s_G: return {{C::Green}};
    case enum_cha::Boss_s_Y: return {{C::Yellow}};
    case enum_cha::Boss_L_R: return {{C::Red, C::Red}};
    case enum_cha::Boss_L_B: return {{C::Blue, C::Blue}};
    case enum_cha::Boss_L_G: return {{C::Green, C::Green}};
    case enum_cha::Boss_L_Y: return {{C::Yellow, C::Yellow}};
  }
  return std::nullopt;  // values past the bosses
}

// The returned view points into string literals, so it stays valid for the whole run and the
// caller need not copy it.
std::optional<std::string_view> Description(enum_cha cha, bool isChinese) {
  const int i = ToInt(cha);
  // The range check has to come before the table access, as a cast can put any integer into an
  // enum_cha.
  if (i < 0 || i >= kCharacterCount) return std::nullopt;
  const Texts& t = kTexts[i];
  // A string_view must not be built from a null pointer, so such rows leave here.
  if (!t.zh) return std::nullopt;
  return std::string_view(isChinese ? t.zh : t.en);
}

}  // namespace enemy_catalogue
