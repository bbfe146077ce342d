/*
 * Checks the short text that counts a die's faces by colour, and the choice of the face that is up
 * from the depths of six markers. The text is tested whole and as parts, the choice with equal
 * depths.
 */
#include "game/dice/DieFaces.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace {

using C = DiceColor;

TEST(FaceSummary, CountsColoursInRedGreenBlueYellowOrderInEveryLanguage) {
  struct Case {
    std::vector<C> faces;
    const char* shown[kLangCount];  // by Lang: English, Simplified, Traditional
  } cases[] = {
      {{C::Red, C::Red, C::Green, C::Yellow, C::Yellow, C::Blue}, {"2R1G1B2Y", "2红1绿1蓝2黄", "2紅1綠1藍2黃"}},
      {{C::Blue, C::Blue, C::Blue, C::Blue, C::Blue, C::Blue}, {"6B", "6蓝", "6藍"}},
      {{C::Yellow, C::Red, C::Yellow, C::Red, C::Yellow, C::Red}, {"3R3Y", "3红3黄", "3紅3黃"}},
      {{C::Green, C::Blue, C::Green, C::Blue, C::Green, C::Green}, {"4G2B", "4绿2蓝", "4綠2藍"}},
      {{}, {"", "", ""}},
  };
  // A colour with no face is left out, and a die without faces gives empty text.
  for (const Case& c : cases)
    for (Lang lang : kLangs) {
      EXPECT_EQ(FaceSummary(c.faces, lang), c.shown[static_cast<int>(lang)]) << Tag(lang);
      // The parts, drawn one by one beside their colour's mark, join into the same text.
      std::string joined;
      for (const FaceSummaryPart& part : FaceSummaryParts(c.faces, lang)) joined += part.text;
      EXPECT_EQ(joined, c.shown[static_cast<int>(lang)]) << Tag(lang);
    }
}

TEST(UpFace, SmallestDepthWinsAndTiesKeepTheLowerFace) {
  eng::Scene scene;
  std::array<eng::Ref<eng::GameObject>, 6> markers;
  const float depths[6] = {0.4f, -0.2f, 0.1f, -0.2f, 0.0f, 0.3f};
  for (int k = 0; k < 6; ++k) {
    auto& m = scene.CreateObject("m");
    m.transform().SetPosition({0, 0, depths[k]});
    markers[k] = eng::Ref<eng::GameObject>(m);
  }
  // Indices 1 and 3 share the smallest z, -0.2; the result counts from 0, so 1 means face 2.
  EXPECT_EQ(UpFaceMarker(markers), 1) << "faces 2 and 4 tie; face 2 counts";
  // Three markers now tie at -0.2, and index 0 wins.
  markers[0]->transform().SetPosition({0, 0, -0.2f});
  EXPECT_EQ(UpFaceMarker(markers), 0);
}

}  // namespace
