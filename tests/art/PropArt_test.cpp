/*
 * Checks the chest in both states and the table felt by measuring windows given as fractions of
 * each picture.
 */
#include <gtest/gtest.h>

#include "ArtMeasure.h"
#include "game/art/Art.h"



TEST(PropArt, ChestOpensInPlace) {
  eng::Sprite shut = Art::Chest(false), open = Art::Chest(true);
  // Equal sizes let one picture replace the other without a shift, and ColourDifference depends on
  // them.
  ASSERT_EQ(shut->width(), open->width());
  ASSERT_EQ(shut->height(), open->height());
  EXPECT_GT(arttest::ColourDifference(shut, open), 0.03f);
  // The open chest glows gold above the rim.
  arttest::Stats top = arttest::Measure(open, 0.3f, 0.3f, 0.7f, 0.48f);
  arttest::Stats shutTop = arttest::Measure(shut, 0.3f, 0.3f, 0.7f, 0.48f);
  EXPECT_GT(top.meanGray, shutTop.meanGray + 0.15f);
}

TEST(PropArt, FeltFillsTheTableWithAWoodenRail) {
  eng::Sprite felt = Art::TableFelt(12, 4.5f);
  EXPECT_NEAR(felt->worldSize().x, 12, 0.05f);
  EXPECT_NEAR(felt->worldSize().y, 4.5f, 0.05f);
  arttest::Stats inside = arttest::Measure(felt, 0.3f, 0.3f, 0.7f, 0.7f);
  // Exactly 1 means that no pixel in the window is half transparent or more.
  EXPECT_EQ(inside.coverage, 1.0f);
  EXPECT_GT(inside.meanColour.g, inside.meanColour.r * 1.3f);
  // The top 2 percent of the height lies on the rail, where red outweighs green, the reverse of
  // the felt.
  arttest::Stats rail = arttest::Measure(felt, 0.3f, 0.0f, 0.7f, 0.02f);
  EXPECT_GT(rail.meanColour.r, rail.meanColour.g);
}
