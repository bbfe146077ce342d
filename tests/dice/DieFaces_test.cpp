/*
 * Checks two readings of a die's faces: the short colour summary in English and Chinese, and which
 * of six face markers counts as up.
 */
#include "game/dice/DieFaces.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace {

using C = DiceColor;

// Colours a die lacks are left out rather than written as zero, as in 6B, and the order of the
// faces does not matter.
TEST(FaceSummary, CountsColoursInRedGreenBlueYellowOrder) {
  struct Case {
    std::vector<C> faces;
    const char* en;
    const char* zh;
  } cases[] = {
      {{C::Red, C::Red, C::Green, C::Yellow, C::Yellow, C::Blue}, "2R1G1B2Y", "2红1绿1蓝2黄"},
      {{C::Blue, C::Blue, C::Blue, C::Blue, C::Blue, C::Blue}, "6B", "6蓝"},
      {{C::Yellow, C::Red, C::Yellow, C::Red, C::Yellow, C::Red}, "3R3Y", "3红3黄"},
      {{C::Green, C::Blue, C::Green, C::Blue, C::Green, C::Green}, "4G2B", "4绿2蓝"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FaceSummary(c.faces, false), c.en);
    EXPECT_EQ(FaceSummary(c.faces, true), c.zh);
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
  // The result is a zero-based index, so 1 means face 2; markers 1 and 3 share the depth -0.2.
  EXPECT_EQ(UpFaceMarker(markers), 1) << "faces 2 and 4 tie; face 2 counts";
  // Now three markers tie at -0.2, and the lowest index, 0, must win.
  markers[0]->transform().SetPosition({0, 0, -0.2f});
  EXPECT_EQ(UpFaceMarker(markers), 0);
}

}  // namespace
