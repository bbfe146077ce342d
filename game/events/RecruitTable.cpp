/*
 * Answers the recruit event's questions about a character from one fixed table. The three public
 * functions go through Find, which turns the enum value into a row or a null pointer, and each
 * chooses its own answer for null. Costs are the exception to plain lookup: the ninja's are drawn
 * at random on each call, so two calls may disagree.
 */
#include "game/events/RecruitTable.h"

#include <array>

#include "engine/core/Random.h"

namespace node {

namespace {

using E = enum_CostEle;

// The texts are pointers to string literals, which live as long as the program, so a row owns just
// its cost list.
struct Recruit {
  std::vector<enum_CostEle> costs;  // the ninja's are drawn instead
  int attack;
  const char* chinese;
  const char* english;
};

// Built on the first call and shared afterwards. A row's position is its character's enum value,
// so the rows must follow the order of enum_cha. One row too many does not compile, but a missing
// one leaves an empty row at the end, whose null texts RecruitDescription must not turn into a
// string.
const std::array<Recruit, kPartyCharacterCount>& Table() {
  static const std::array<Recruit, kPartyCharacterCount> table = {{
      {{E::Red, E::Red}, 6, "侵略如火的魔剑士,能造成不俗的伤害\n使用魔剑造成伤害",
       "The strong attacker spellsword\nCapable of dealing considerable damage"},
      {{E::Green}, 1, "迅捷如风的神射手，擅长多段攻击\n造成伤害并返还骰子",
       "The agile archer. Good at making multiple hits\nDeal damage and return the dice"},
      {{E::Blue}, 0, "不动如山的护卫，擅长控制对手\n随机击晕一个敌人",
       "Shielder the protector, good at stunning the enemy\nStun a random enemy"},
      {{E::Blue, E::Red}, 3, "手持枪盾的魔族\n击晕敌人后造成伤害\n(眩晕的敌人越多伤害越高)",
       "A devil, holding a spear and shield\nDeal damage after stunning an enemy"},
      {{E::Blue, E::Green, E::Red}, 8, "擅长对眩晕的敌人进行多次攻击的拳手\n造成多次伤害\n(眩晕的敌人越多攻击越多)",
       "A bruiser, who is good at making multiple hits on the stunned enemy\nDeal multiple damages\n(hit increase "
       "while enemy stunned)"},
      {{E::Yellow, E::Red}, 0, "用歌声鼓励队员的诗人\n为全体队员增加攻击力",
       "A minstrel who assists her teammate by singing\nIncrease damage for all friendlies"},
      {{E::Blue, E::Green}, 0, "眩晕对手帮助队友的圣殿骑士\n击晕一个敌人,返还与眩晕敌人数量相等的骰子",
       "A templar, who can stun the enemy and help his teammate\nStun a random enemy, then return the same number of "
       "dice(s) of the stunned enemy(s)."},
      {{}, 3, "变幻不定的忍者，使用卷轴造成多种效果\n储存骰子，并造成额外的效果\n(每回合效果都会变化)",
       "An unpredictable ninja, who can cause different effects\n Hold the dice(s) and cause additional "
       "effects(change every round)"},
      {{E::Green}, 2, "致命的刺客，拥有一击致命的能力\n造成伤害,每次技能消耗增加,伤害翻倍",
       "A lethal stalker, who has the potential of taking down the enemies with a single hit\nDeal damage,  then "
       "double the next damage and increase the cost."},
      {{E::Yellow, E::Blue}, 0, "擅长黑魔法的咒术师,能诅咒敌人让敌人难以行动\n下回合敌方骰子-1",
       "A conjurer who mastered the dark magic\nCurse the enemies and restrict their moves. Enemy dice(s) -1 in the "
       "next round."},
      {{E::Red}, 1, "拥有强大力量的狂战士\n造成巨量的伤害\n(骰子全为红色才能使用技能)",
       "The powerful berserker\n.Deal huge damage\n (only available while all remaining dice(s) are red)"},
      {{E::Yellow}, 0, "能预测未来的占星术士\n将所有骰子转化为一种元素",
       "The future-predicting stargazer\n Turn all dice(s) into the same color"},
      {{E::Yellow}, 2, "治愈队员的天使，擅长重整队伍\n恢复生命值,重扔全部骰子",
       "Angel the healer, is capable of regrouping the team\nHeal up and reroll all the remaining dice(s)"},
      {{E::Red, E::Green, E::Blue, E::Yellow}, 14, "神秘而强大的大元素师,拥有一击逆转的能力\n释放强大的元素魔法",
       "The mystical powerful Elementalist, who could turn the game around with a single hit\n Release powerful "
       "element magic"},
  }};
  return table;
}

const Recruit* Find(enum_cha cha) {
  const int i = ToInt(cha);
  // Checks both ends before indexing: with fourteen party characters, 0 and 13 find a row while -1
  // and 14 give null.
  return i >= 0 && i < kPartyCharacterCount ? &Table()[i] : nullptr;
}

}  // namespace

std::optional<std::vector<enum_CostEle>> RecruitCosts(enum_cha cha) {
  const Recruit* r = Find(cha);
  if (!r) return std::nullopt;
  // Handled ahead of the table because the ninja's row has an empty cost list. Range leaves out
  // its upper bound, so the draw is 0 to 3, and using `x` twice gives both icons the same colour.
  if (cha == enum_cha::Ninja) {
    const auto x = static_cast<enum_CostEle>(eng::Random::Range(0, 4));
    return std::vector<enum_CostEle>{x, x};
  }
  // Returns a copy, so a caller may change the list without touching the shared table.
  return r->costs;
}

std::string RecruitDescription(enum_cha cha, bool isChinese) {
  const Recruit* r = Find(cha);
  return r ? (isChinese ? r->chinese : r->english) : "";
}

int RecruitAttack(enum_cha cha) {
  const Recruit* r = Find(cha);
  return r ? r->attack : 0;
}

}  // namespace node
