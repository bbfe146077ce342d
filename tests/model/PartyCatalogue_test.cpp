// The party characters' catalogue, one row per character: cost colours, the number shown for a
// given attack and field, and the description in both languages, character for character.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/model/PartyCatalogue.h"

namespace {

using C = enum_CostEle;

// What one character must give in the catalogue; the test below supplies the fixed attack and
// field that the shown number depends on.
struct Row {
  enum_cha cha;
  std::vector<C> cost;  // with 4 dice on the field; empty for the Ninja (drawn)
  int shown;            // attack 3, 2 enemies stunned and 1 idle, 4 slots, second slot blue
  const char* zh;
  const char* en;
};

// The texts keep their star, since the number goes in later through FillDescription, and they are
// compared byte for byte, punctuation and line breaks included. A negative number is one that is
// not damage, such as the Angel's healing: -3 here is printed as 3.
const Row kRows[] = {
    {enum_cha::Spellsword, {C::Red, C::Red}, 3, "造成*点伤害", "Deal * damage"},
    {enum_cha::Archer, {C::Green}, 3, "造成*点伤害,返还1颗骰子", "Deal * damage,return a dice"},
    {enum_cha::Shielder, {C::Blue}, 0, "随机击晕一个敌人", "Stun a random enemy"},
    {enum_cha::SpearShielder, {C::Blue, C::Red}, 12, "击晕一个敌人,造成*点伤害\n(眩晕的敌人越多伤害越高)",
     "Stun an enemy, deal * damage (damage increases with more enemy stunned)"},
    {enum_cha::Bruiser, {C::Blue, C::Green, C::Red}, 9, "造成多次*点伤害\n(眩晕的敌人越多次数越高)",
     "Deal multiple hit of * damage (hit increases with more enemy stuned)"},
    {enum_cha::Minstrel, {C::Yellow, C::Red}, 0, "本局内所有角色伤害+1", "During the whole battle, all allies’ damage +1"},
    {enum_cha::Templar, {C::Blue, C::Green}, 0, "击晕一个敌人,返还与眩晕敌人数量相等的骰子",
     "Stun a random enemy, return [amount of stunned enemy] dice(s)"},
    {enum_cha::Ninja, {}, -3, "下回合骰子+2,击晕一个敌人\n(每回合都会变化)",
     "gain 1 more dice next round,stun a random enemy\n(change every round)"},
    {enum_cha::Stalker, {C::Green}, 3, "造成*点伤害,返还等同于消耗的骰子,消耗增加,伤害翻倍",
     "Deal * damage, return all dice(s), increase the cost, double the damage for the rest of the game"},
    {enum_cha::Conjurer, {C::Yellow, C::Blue}, 0, "下回合敌方骰子-1", "Enemy dice(s)-1 in the next round."},
    {enum_cha::Berserker, {C::Red, C::Red, C::Red, C::Red}, 28, "造成*点伤害\n(骰子全为红色才可释放)",
     "deal*damage\nOnly available when all dice roll red"},
    {enum_cha::Stargazer, {C::Yellow}, 0, "将所有骰子转化为一种元素", "Change the color of the rest of the dices into one same color."},
    {enum_cha::Angel, {C::Yellow}, -3, "恢复*点生命,重扔剩余的骰子", "Heal * health, reroll the rest of the dices"},
    {enum_cha::Elementalist, {C::Red, C::Green, C::Blue, C::Yellow}, 3, "※释放强大的元素魔法※\n(随机1种效果)",
     "※release a random powerful element magic※"},
};

TEST(PartyCatalogue, EveryCharacterHasItsCostNumberAndBothDescriptions) {
  // A character added to the party without a row here stops the build.
  static_assert(std::size(kRows) == kPartyCharacterCount);
  // Two enemies stunned, one idle, four slots and a blue second slot. The blue slot is why the
  // Ninja's row expects -3 and not 3.
  const DamageField field{2, 1, 4, C::Blue};
  for (const Row& r : kRows) {
    SCOPED_TRACE(std::string(Name(r.cha)));
    auto cost = PartyCostList(r.cha, 4);
    // The list is dereferenced next, so a character without one has to end the test here.
    ASSERT_TRUE(cost);
    // The Ninja's colours are drawn at random, so there is no fixed list to compare; the drawing
    // test below covers them.
    if (r.cha != enum_cha::Ninja) {
      EXPECT_EQ(*cost, r.cost);
    }
    EXPECT_EQ(ShownDamage(r.cha, 3, field), r.shown);
    // Comparing with an optional makes an absent description fail as a mismatch instead of being
    // dereferenced.
    EXPECT_EQ(PartyDescription(r.cha, Lang::zhHans, C::Blue), std::optional<std::string>(r.zh));
    EXPECT_EQ(PartyDescription(r.cha, Lang::en, C::Blue), std::optional<std::string>(r.en));
  }
}

TEST(PartyCatalogue, BossesHaveNoCatalogueEntry) {
  // Relies on the order of enum_cha: party characters come first, bosses from kPartyCharacterCount
  // up to kCharacterCount. A party character placed among the bosses would be expected to have no
  // entry.
  for (int c = kPartyCharacterCount; c < kCharacterCount; ++c) {
    EXPECT_FALSE(PartyCostList(static_cast<enum_cha>(c), 4));
    EXPECT_FALSE(PartyDescription(static_cast<enum_cha>(c), Lang::zhHans));
  }
}

TEST(PartyCatalogue, TheNinjasTextIsBuiltFromItsSlotColour) {
  struct Case {
    std::optional<C> colour;
    const char* zh;
    const char* en;
  };
  // Without a colour only the opening clause is given, with no closing line about the change each
  // round. Blue is missing here because the table above already checks the Ninja's text with it.
  const Case cases[] = {
      {std::nullopt, "下回合骰子+2,", "gain 1 more dice next round,"},
      {C::Red, "下回合骰子+2,造成* 点伤害\n(每回合都会变化)", "gain 1 more dice next round,deal * damage\n(change every round)"},
      {C::Yellow, "下回合骰子+2,下回合骰子再+1\n(每回合都会变化)",
       "gain 1 more dice next round,gain another 1 more dice next round\n(change every round)"},
      {C::Green, "下回合骰子+2,返还1颗骰子\n(每回合都会变化)", "gain 1 more dice next round,return a dice\n(change every round)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PartyDescription(enum_cha::Ninja, Lang::zhHans, c.colour), std::optional<std::string>(c.zh));
    EXPECT_EQ(PartyDescription(enum_cha::Ninja, Lang::en, c.colour), std::optional<std::string>(c.en));
  }
  // Red slots deal damage; any other colour's number is not damage.
  EXPECT_EQ(ShownDamage(enum_cha::Ninja, 4, {0, 0, 2, C::Red}), 4);
  // Green keeps the size of the attack and turns the sign: 4 becomes -4.
  EXPECT_EQ(ShownDamage(enum_cha::Ninja, 4, {0, 0, 2, C::Green}), -4);
  // With no colour yet the number counts as damage, so it stays at plus 4.
  EXPECT_EQ(ShownDamage(enum_cha::Ninja, 4, {0, 0, 0, std::nullopt}), 4) << "before its slots exist";
}

TEST(PartyCatalogue, TheNinjaDrawsOneColourForBothSlotsAndEveryColourComesUp) {
  // A fixed seed makes the draws the same on each run, so the check on all four colours cannot
  // fail by chance now and then.
  eng::Random::Seed(5);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    auto cost = PartyCostList(enum_cha::Ninja, 0);
    // Both entries are indexed next, so the size has to be settled first.
    ASSERT_EQ(cost->size(), 2u);
    EXPECT_EQ((*cost)[0], (*cost)[1]);
    seen.insert(ToInt((*cost)[0]));
  }
  // Comparing the whole set also catches a value outside 0 to 3, not just a colour that never came
  // up.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST(PartyCatalogue, TheNumberGoesInForEveryStarAsItsSize) {
  // The sign is dropped and each of the three stars is replaced, so -12 reads as 12 three times.
  // Zero is still written as a digit, and a text without a star comes back unchanged.
  EXPECT_EQ(FillDescription("deal*damage * *", -12), "deal12damage 12 12");
  EXPECT_EQ(FillDescription("造成*点伤害", 0), "造成0点伤害");
  EXPECT_EQ(FillDescription("※no star※", 5), "※no star※");
}

}  // namespace
