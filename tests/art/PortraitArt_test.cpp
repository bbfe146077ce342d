/*
 * Judges the portrait pictures by measurement: difference scores between whole portraits, and mean
 * colours over small regions given as fractions of the picture. Indices below Art::kBossFirst are
 * characters with a separate picture for the enemy side; from there up to Art::kPortraits they are
 * bosses, which look the same on both sides. Index -1 stands in for any index out of range and
 * yields the shared fallback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ArtMeasure.h"
#include "game/art/Art.h"



TEST(PortraitArt, EveryPortraitIsItsOwn) {
  std::vector<eng::Sprite> all;
  for (int i = 0; i < Art::kPortraits; ++i) all.push_back(Art::Portrait(i));
  // The fallback joins as the last entry, so a portrait that merely came out as the fallback fails
  // too. In a failure message, index Art::kPortraits means the fallback.
  all.push_back(Art::Portrait(-1));
  for (size_t a = 0; a < all.size(); ++a)
    for (size_t b = a + 1; b < all.size(); ++b)
      EXPECT_GT(arttest::ColourDifference(all[a], all[b]), 0.03f) << a << " vs " << b;
}

TEST(PortraitArt, BossesAreTintedInTheirColour) {
  // 14..17 and 18..21 run red, blue, green, yellow.
  const int colours[4] = {0, 3, 2, 1};
  for (int i = Art::kBossFirst; i < Art::kPortraits; ++i) {
    // With the first boss at 14, portrait 19 gives (19 - 14) % 4 = 1, and colours[1] is 3, blue.
    int colour = colours[(i - Art::kBossFirst) % 4];
    arttest::Stats face = arttest::Measure(Art::Portrait(i), 0.3f, 0.3f, 0.7f, 0.7f);
    for (int other = 0; other < Art::kDieColours; ++other)
      if (other != colour) {
        EXPECT_LT(arttest::ColourDistance(face.meanColour, Art::Colour(colour)),
                  arttest::ColourDistance(face.meanColour, Art::Colour(other)))
            << "boss " << i << " reads as colour " << other;
      }
  }
}

TEST(PortraitArt, SameColourBossesDifferBySize) {
  // Four apart means the same colour, such as 14 and 18, so the pair is compared in gray.
  for (int k = 0; k < 4; ++k)
    EXPECT_GT(arttest::GrayDifference(Art::Portrait(Art::kBossFirst + k), Art::Portrait(Art::kBossFirst + 4 + k)), 0.05f);
}

TEST(PortraitArt, AnyIndexOutOfRangeGivesTheFallback) {
  eng::Sprite fallback = Art::Portrait(-1);
  // Without this stop, a null fallback would equal other null sprites and the loop would pass with
  // no picture at all.
  ASSERT_TRUE(fallback);
  for (int i : {-1000, -1, Art::kPortraits, Art::kPortraits + 1, 1 << 30}) EXPECT_EQ(Art::Portrait(i), fallback) << i;
}

TEST(PortraitArt, ACharacterWithTheEnemiesNeverLooksLikeThePartysOwn) {
  const eng::Color bronze{0xc0 / 255.0f, 0x8a / 255.0f, 0x3e / 255.0f, 1};
  const eng::Color red{0.85f, 0.2f, 0.18f, 1};
  for (int i = 0; i < Art::kBossFirst; ++i) {
    const eng::Sprite hero = Art::Portrait(i), foe = Art::EnemyPortrait(i);
    EXPECT_GT(arttest::ColourDifference(hero, foe), 0.05f) << i;
    // The rim (a band along the top edge, where the frame is) reads red on the enemy side and
    // bronze on the party's.
    const arttest::Stats foeRim = arttest::Measure(foe, 0.4f, 0.0f, 0.6f, 0.07f);
    const arttest::Stats heroRim = arttest::Measure(hero, 0.4f, 0.0f, 0.6f, 0.07f);
    EXPECT_LT(arttest::ColourDistance(foeRim.meanColour, red), arttest::ColourDistance(foeRim.meanColour, bronze)) << i;
    EXPECT_LT(arttest::ColourDistance(heroRim.meanColour, bronze), arttest::ColourDistance(heroRim.meanColour, red)) << i;
    // Its middle is a dark red ground, not the hero's own hue.
    const arttest::Stats ground = arttest::Measure(foe, 0.12f, 0.45f, 0.2f, 0.55f);
    EXPECT_GT(ground.meanColour.r, ground.meanColour.g + 0.1f) << i;
  }
  for (int i = Art::kBossFirst; i < Art::kPortraits; ++i) EXPECT_EQ(Art::EnemyPortrait(i), Art::Portrait(i)) << "a boss is its own";
}
