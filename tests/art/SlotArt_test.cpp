/*
 * Measures the slot pictures by number instead of by eye: the states of one colour and the colours
 * of one state must stand apart in gray, and a filled slot's mean colour must lie nearest to its
 * own die colour.
 */
#include <gtest/gtest.h>

#include "ArtMeasure.h"
#include "game/art/Art.h"


using State = Art::SlotState;

TEST(SlotArt, OpenFilledAndStunnedReadApartInGrayscale) {
  for (int c = 0; c < Art::kSlotColours; ++c) {
    SCOPED_TRACE(c);
    auto open = Art::Slot(c, State::Open), filled = Art::Slot(c, State::Filled), stunned = Art::Slot(c, State::Stunned);
    EXPECT_GT(arttest::GrayDifference(open, filled), 0.08f);
    EXPECT_GT(arttest::GrayDifference(open, stunned), 0.05f);
    EXPECT_GT(arttest::GrayDifference(filled, stunned), 0.08f);
    // A filled slot is lit; an open one is a dark hollow.
    EXPECT_GT(arttest::Measure(filled).meanGray, arttest::Measure(open).meanGray + 0.15f);
  }
}

TEST(SlotArt, SlotsOfDifferentColoursDifferInGrayscale) {
  for (State s : {State::Open, State::Filled})
    for (int a = 0; a < Art::kSlotColours; ++a)
      for (int b = a + 1; b < Art::kSlotColours; ++b)
        EXPECT_GT(arttest::GrayDifference(Art::Slot(a, s), Art::Slot(b, s)), 0.02f)
            << a << " vs " << b << " state " << static_cast<int>(s);
}

TEST(SlotArt, FilledSlotIsLitInItsColour) {
  for (int c = 0; c < Art::kDieColours; ++c) {
    arttest::Stats filled = arttest::Measure(Art::Slot(c, State::Filled), 0.15f, 0.15f, 0.85f, 0.3f);
    // A nearest match, not a fixed tolerance: the measured mean must be closer to colour c than to
    // every other die colour.
    for (int other = 0; other < Art::kDieColours; ++other)
      if (other != c) {
        EXPECT_LT(arttest::ColourDistance(filled.meanColour, Art::Colour(c)),
                  arttest::ColourDistance(filled.meanColour, Art::Colour(other)))
            << c << " reads as " << other;
      }
  }
}

// Compares the returned values themselves, not a gray measure, so index 17 has to end at the very
// result of index 4.
TEST(SlotArt, AnUnknownColourIsGray) { EXPECT_EQ(Art::Slot(17, State::Open), Art::Slot(4, State::Open)); }
