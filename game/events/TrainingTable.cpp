/*
 * Looks up by character number what training gives and which wording its card shows. Both public
 * functions go through Find, so a number outside 0..13 yields a zero effect and an empty text
 * instead of a read past the table.
 */
#include "game/events/TrainingTable.h"

#include <array>

namespace node {

namespace {

// Kept apart from the numbers because equal effects can read differently: Atk(1) shows the attack
// line for Archer and the healing line for Angel.
enum class Line { Attack, HitAttack, Healing, TeamHp };

struct Training {
  TrainingEffect effect;
  Line line;
};

constexpr TrainingEffect kHp{0, 5};
constexpr TrainingEffect Atk(int n) { return {n, 0}; }

// Indexed directly by the enum_cha number, so the rows must keep the enum's order. A row too few
// would still compile and leave the last entry with no effect and Line::Attack.
constexpr std::array<Training, kPartyCharacterCount> kTable = {{
    {Atk(3), Line::Attack},     // Spellsword
    {Atk(1), Line::Attack},     // Archer
    {kHp, Line::TeamHp},        // Shielder
    {Atk(2), Line::Attack},     // SpearShielder
    {Atk(3), Line::HitAttack},  // Bruiser
    {kHp, Line::TeamHp},        // Minstrel
    {kHp, Line::TeamHp},        // Templar
    {kHp, Line::TeamHp},        // Ninja
    {Atk(1), Line::Attack},     // Stalker
    {kHp, Line::TeamHp},        // Conjurer
    {Atk(1), Line::Attack},     // Berserker
    {kHp, Line::TeamHp},        // Stargazer
    {Atk(1), Line::Healing},    // Angel
    {Atk(4), Line::Attack},     // Elementalist
}};

const Training* Find(enum_cha cha) {
  const int i = ToInt(cha);
  return i >= 0 && i < kPartyCharacterCount ? &kTable[i] : nullptr;
}

}  // namespace

TrainingEffect TrainingEffectOf(enum_cha cha) {
  const Training* t = Find(cha);
  return t ? t->effect : TrainingEffect{};
}

std::string TrainingText(enum_cha cha, bool isChinese) {
  const Training* t = Find(cha);
  if (!t) return "";
  switch (t->line) {
    case Line::Attack: return isChinese ? "增加伤害" : "Buff Attack";
    // Same English as Attack; only the Chinese wording tells the two apart.
    case Line::HitAttack: return isChinese ? "增加单次伤害" : "Buff Attack";
    case Line::Healing: return isChinese ? "增加回复量" : "Increase team hp regeneration";
    case Line::TeamHp: return isChinese ? "增加小队血量" : "Increase team hp";
  }
  return "";
}

}  // namespace node
