#include "game/model/EnemyCatalogue.h"

#include <gtest/gtest.h>

namespace {

using C = enum_CostEle;
using enemy_catalogue::CostList;
using enemy_catalogue::Description;

// The two lists that depend on the battle, and the identities without a list.
TEST(EnemyCatalogue, ComputedAndMissingCostLists) {
  struct Case {
    enum_cha cha;
    int stalkerSlots, levelDice;
    std::optional<std::vector<enum_CostEle>> want;
  };
  // The Stalker's list grows with its slots but never drops below one Green, so 0 and 1 slots give
  // the same answer. The Berserker's follows the level dice down to zero, where the list is empty
  // yet still present. kCharacterCount, cast to the enum, stands for an identity outside the
  // range.
  const std::vector<Case> cases = {
      {enum_cha::Stalker, 0, 3, std::vector<C>{C::Green}},
      {enum_cha::Stalker, 1, 3, std::vector<C>{C::Green}},
      {enum_cha::Stalker, 3, 3, std::vector<C>{C::Green, C::Green, C::Green}},
      {enum_cha::Berserker, 1, 4, std::vector<C>{C::Red, C::Red, C::Red, C::Red}},
      {enum_cha::Berserker, 1, 0, std::vector<C>{}},
      {enum_cha::Stargazer, 1, 3, std::nullopt},
      {static_cast<enum_cha>(kCharacterCount), 1, 3, std::nullopt},
      {enum_cha::Elementalist, 1, 3, std::vector<C>{C::Yellow, C::Red, C::Green, C::Blue}},
      {enum_cha::Boss_L_B, 1, 3, std::vector<C>{C::Blue, C::Blue}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToInt(c.cha));
    EXPECT_EQ(CostList(c.cha, c.stalkerSlots, c.levelDice), c.want);
  }
  // Every identity but the Stargazer asks for something; a new list per call.
  for (int i = 0; i < kCharacterCount; ++i) {
    auto a = CostList(static_cast<enum_cha>(i), 1, 3);
    EXPECT_EQ(a.has_value(), static_cast<enum_cha>(i) != enum_cha::Stargazer) << i;
    // front() on an empty list is undefined, so empty lists are skipped.
    if (a && !a->empty()) {
      a->front() = C::Gray;
      // Gray written into the first result must not show up in the second, so no identity's own
      // list may begin with Gray either.
      EXPECT_NE(CostList(static_cast<enum_cha>(i), 1, 3)->front(), C::Gray) << i;
    }
  }
}

// Every enemy says what it does to the party, from the party's side, the languages agreeing.
TEST(EnemyCatalogue, DescriptionsSayWhatTheEnemyDoesToTheParty) {
  EXPECT_EQ(Description(static_cast<enum_cha>(kCharacterCount), Lang::zhHans), std::nullopt);
  for (enum_cha idle : {enum_cha::Bruiser, enum_cha::Templar, enum_cha::Ninja, enum_cha::Stargazer}) {
    EXPECT_EQ(Description(idle, Lang::en), "Does nothing to your party") << ToInt(idle);
    EXPECT_EQ(Description(idle, Lang::zhHans), "对我方没有任何作用") << ToInt(idle);
  }
  EXPECT_EQ(Description(enum_cha::Shielder, Lang::en), "Stun 2 random members of your party");
  EXPECT_EQ(Description(enum_cha::Shielder, Lang::zhHans), "随机击晕我方2名角色");
  EXPECT_EQ(Description(enum_cha::Archer, Lang::en), "Deal * damage to your party, then its damage +2");
  EXPECT_EQ(Description(enum_cha::Angel, Lang::en), "Heal the enemies by * health");
  EXPECT_EQ(Description(enum_cha::Conjurer, Lang::zhHans), "下回合我方骰子-2");
  EXPECT_EQ(Description(enum_cha::Boss_s_G, Lang::zhHans), "造成*点伤害\n(从绿色骰子中吸取力量)\n(变化不定！)");
  EXPECT_EQ(Description(enum_cha::Boss_L_R, Lang::en), "Deal * damage\n(gain power from used red dices)");
  // A stun names the party's members, never "enemies", in both scripts.
  for (int c = 0; c < kCharacterCount; ++c)
    for (Lang lang : kLangs) {
      const std::string text = Description(static_cast<enum_cha>(c), lang).value_or("");
      if (text.find("tun") != std::string::npos) {
        EXPECT_NE(text.find("your party"), std::string::npos) << c;
      }
      if (text.find("击晕") != std::string::npos || text.find("擊暈") != std::string::npos) {
        EXPECT_NE(text.find("我方"), std::string::npos) << c;
      }
    }
  // The number in the card is the health it moves: the large red boss's five more included.
  EXPECT_EQ(enemy_catalogue::Shown(enum_cha::Boss_L_R, 4), 9);
  EXPECT_EQ(enemy_catalogue::Shown(enum_cha::Shielder, 4), std::nullopt);
  // Every boss names the colour it draws power from, in both languages, as its identity says.
  const char* zhColour[] = {"红", "蓝", "绿", "黄"};
  const char* enColour[] = {"red", "blue", "green", "yellow"};
  for (int b = 0; b < 8; ++b) {
    const auto cha = static_cast<enum_cha>(ToInt(enum_cha::Boss_s_R) + b);
    EXPECT_NE(Description(cha, Lang::zhHans)->find(std::string(zhColour[b % 4]) + "色骰子"), std::string::npos) << b;
    EXPECT_NE(Description(cha, Lang::en)->find(std::string("used ") + enColour[b % 4]), std::string::npos) << b;
    EXPECT_EQ(Description(cha, Lang::zhHans)->find("(变化不定！)") != std::string::npos, b < 4) << b;
  }
}

}  // namespace
