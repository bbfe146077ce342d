#include <gtest/gtest.h>

#include <vector>

#include "ArtMeasure.h"
#include "game/art/Art.h"



// A colour-blind player tells the faces apart by their symbols: every pair of faces, and each
// face and the blank one, must differ clearly even with the colour taken away.
TEST(DieFaceArt, FacesDifferEvenInGrayscale) {
  std::vector<eng::Sprite> faces;
  for (int c = 0; c < Art::kDieColours; ++c) faces.push_back(Art::DieFace(c));
  faces.push_back(Art::BlankFace());
  for (size_t a = 0; a < faces.size(); ++a)
    for (size_t b = a + 1; b < faces.size(); ++b)
      EXPECT_GT(arttest::GrayDifference(faces[a], faces[b]), 0.05f) << a << " vs " << b;
}

TEST(DieFaceArt, ColouredFacesCarryASymbolTheBlankDoesNot) {
  arttest::Stats blank = arttest::Measure(Art::BlankFace(), 0.3f, 0.3f, 0.7f, 0.7f);
  EXPECT_LT(blank.grayStdDev, 0.03f);
  for (int c = 0; c < Art::kDieColours; ++c) {
    arttest::Stats centre = arttest::Measure(Art::DieFace(c), 0.3f, 0.3f, 0.7f, 0.7f);
    EXPECT_GT(centre.grayStdDev, 0.07f) << "colour " << c;
  }
}

TEST(DieFaceArt, FacesShowTheirColour) {
  for (int c = 0; c < Art::kDieColours; ++c) {
    // The rim band, outside the symbol, is the colour itself.
    arttest::Stats rim = arttest::Measure(Art::DieFace(c), 0.1f, 0.1f, 0.9f, 0.2f);
    for (int other = 0; other < Art::kDieColours; ++other)
      if (other != c) {
        EXPECT_LT(arttest::ColourDistance(rim.meanColour, Art::Colour(c)),
                  arttest::ColourDistance(rim.meanColour, Art::Colour(other)))
            << c << " reads as " << other;
      }
  }
}

TEST(DieFaceArt, AnIndexWithoutColourGivesTheBlankFace) {
  EXPECT_EQ(Art::DieFace(-1), Art::BlankFace());
  EXPECT_EQ(Art::DieFace(4), Art::BlankFace());
}
