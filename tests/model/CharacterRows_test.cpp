// The character tables: one row per character in enum_cha order (also checked while
// compiling), and every text key a row names in the catalogues, with no character text left
// over that no row names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/model/EnemyCatalogue.h"
#include "game/model/PartyCatalogue.h"
#include "game/model/Texts.h"

namespace {

TEST(CharacterRows, OneRowPerCharacterInOrder) {
  ASSERT_EQ(PartyRows().size(), static_cast<size_t>(kPartyCharacterCount));
  ASSERT_EQ(enemy_catalogue::Rows().size(), static_cast<size_t>(kCharacterCount));
  for (int i = 0; i < kPartyCharacterCount; ++i) EXPECT_EQ(ToInt(PartyRows()[i].cha), i);
  for (int i = 0; i < kCharacterCount; ++i) EXPECT_EQ(ToInt(enemy_catalogue::Rows()[i].cha), i);
  EXPECT_FALSE(PartyRowOf(enum_cha::Boss_s_R));
  EXPECT_FALSE(PartyRowOf(static_cast<enum_cha>(-1)));
  EXPECT_FALSE(enemy_catalogue::RowOf(static_cast<enum_cha>(kCharacterCount)));
}

TEST(CharacterRows, EveryRowsTextsAreInTheCataloguesAndNoCharacterTextIsLeftOver) {
  std::set<std::string> named;
  auto name = [&](const char* key, enum_cha cha) {
    SCOPED_TRACE(std::string(Name(cha)));
    ASSERT_TRUE(key);
    EXPECT_TRUE(texts::Has(key)) << key;
    EXPECT_TRUE(named.insert(key).second || std::string(key).starts_with("training.")) << key << " named twice";
  };
  for (const PartyRow& row : PartyRows()) {
    name(row.skill, row.cha);
    name(row.recruit, row.cha);
    name(row.trainingLine, row.cha);
    // A description in pieces has all of them, one middle per colour a slot can take.
    for (const char* middle : row.middle) {
      if (row.tail) {
        name(middle, row.cha);
      } else {
        EXPECT_FALSE(middle) << Name(row.cha);
      }
    }
    if (row.tail) name(row.tail, row.cha);
    EXPECT_FALSE(row.emoji.empty()) << Name(row.cha);
    name(row.name, row.cha);
  }
  for (const enemy_catalogue::Row& row : enemy_catalogue::Rows()) {
    EXPECT_TRUE(row.description) << Name(row.cha) << ": every enemy says what it does";
    if (row.description) name(row.description, row.cha);
    // A party character is called the same on either side.
    const PartyRow* hero = PartyRowOf(row.cha);
    if (hero) {
      EXPECT_STREQ(row.name, hero->name);
    } else {
      name(row.name, row.cha);
    }
  }

  for (const std::string& key : texts::Keys())
    for (const char* prefix : {"party.", "enemy.", "recruit.", "training.", "name."})
      if (key.starts_with(prefix)) {
        EXPECT_TRUE(named.count(key)) << key << " is named by no row";
      }
}

}  // namespace
