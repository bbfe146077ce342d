#include "engine/render/CubeFaces.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using eng::CubeFaces;
using eng::Quat;
using eng::Vec2;
using eng::Vec3;

const std::array<Vec3, 6> kNormals{Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{0, 1, 0},
                                   Vec3{0, -1, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}};

// Signed area of a screen-projected picture, walking top-left, top-right, bottom-right: negative
// in a y-up plane for an upright, unmirrored picture.
float Winding(const eng::CubeFace& f) {
  Vec2 a = f.corners[0].xy(), b = f.corners[1].xy(), c = f.corners[2].xy();
  Vec2 ab = b - a, ac = c - a;
  return ab.x * ac.y - ab.y * ac.x;
}

TEST(CubeFaces, FrontOnShowsOnlyTheFaceTowardTheCamera) {
  std::array<eng::CubeFace, 6> out;
  ASSERT_EQ(CubeFaces::Visible({}, Quat::Identity(), {0.5f, 0.5f, 0.5f}, kNormals, out), 1);
  EXPECT_EQ(out[0].index, 0);
  // Upright: top-left is up and to the left.
  EXPECT_NEAR(out[0].corners[0].x, -0.5f, 1e-5f);
  EXPECT_NEAR(out[0].corners[0].y, 0.5f, 1e-5f);
  EXPECT_NEAR(out[0].corners[0].z, -0.5f, 1e-5f);
}

TEST(CubeFaces, TiltedCubeShowsThreeFacesThatTileItsOutline) {
  std::array<eng::CubeFace, 6> out;
  Quat q = Quat::Euler(30, 40, 0);
  int n = CubeFaces::Visible({2, 1, 0}, q, {0.5f, 0.5f, 0.5f}, kNormals, out);
  ASSERT_EQ(n, 3);
  std::set<int> seen;
  float area = 0;
  for (int i = 0; i < n; ++i) {
    seen.insert(out[i].index);
    EXPECT_LT(out[i].normal.z, 0);
    area += -Winding(out[i]);  // twice the parallelogram's half, i.e. its area
  }
  EXPECT_EQ(seen.size(), 3u);
  // The visible faces of a convex body cover its outline once: their projected areas add up to
  // the sum over all faces of |normal.z| / 2 times the face area (here 1 each).
  float expected = 0;
  for (Vec3 nrm : kNormals) expected += std::fabs(q.Rotate(nrm).z);
  EXPECT_NEAR(area, expected / 2, 1e-4f);
}

TEST(CubeFaces, NoPictureIsEverMirrored) {
  std::array<eng::CubeFace, 6> out;
  int faces = 0;
  for (float x = 0; x < 360; x += 23)
    for (float y = 0; y < 360; y += 29)
      for (float z = 0; z < 360; z += 41) {
        int n = CubeFaces::Visible({}, Quat::Euler(x, y, z), {0.4f, 0.4f, 0.4f}, kNormals, out);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        for (int i = 0; i < n; ++i, ++faces) ASSERT_LT(Winding(out[i]), 0) << x << " " << y << " " << z;
      }
  EXPECT_GT(faces, 1000);
}

TEST(CubeFaces, TopFaceTippedTowardTheViewerIsUpright) {
  // Tipping the cube's top toward the camera shows the top face with its picture's up pointing up
  // the screen, as a player looking down at a die would read it.
  std::array<eng::CubeFace, 6> out;
  int n = CubeFaces::Visible({}, Quat::Euler(-60, 0, 0), {0.5f, 0.5f, 0.5f}, kNormals, out);
  const eng::CubeFace* top = nullptr;
  for (int i = 0; i < n; ++i)
    if (out[i].index == 2) top = &out[i];
  ASSERT_NE(top, nullptr);
  EXPECT_GT(top->corners[0].y, top->corners[3].y);  // top-left above bottom-left
  EXPECT_LT(top->corners[0].x, top->corners[1].x);  // top-left left of top-right
}

TEST(CubeFaces, LightFromUpperLeftFront) {
  float front = CubeFaces::Brightness({0, 0, -1});
  float top = CubeFaces::Brightness({0, 1, 0});
  float left = CubeFaces::Brightness({-1, 0, 0});
  float right = CubeFaces::Brightness({1, 0, 0});
  float bottom = CubeFaces::Brightness({0, -1, 0});
  EXPECT_GT(front, top);
  EXPECT_GT(top, left);
  EXPECT_GT(left, right);
  EXPECT_FLOAT_EQ(right, CubeFaces::kAmbient);  // facing away: ambient only
  EXPECT_FLOAT_EQ(bottom, CubeFaces::kAmbient);
  EXPECT_LE(front, 1.0f + 1e-5f);
}

}  // namespace
