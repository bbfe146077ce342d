// The catalogue as a whole: every fixed picture exists, has the world size the game places it
// at, is not blank, and is made once and shared.
#include "game/art/Art.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ArtMeasure.h"
#include "engine/art/PictureCache.h"



namespace {

// Checks the pictures that Art hands out against expected sizes and coverages, and checks the
// cache behind them. Catalogue requests the fixed pictures and pairs each with its limits; one
// test measures those rows, another calls it only to see whether the requests add cache entries.
// The tests share one picture cache and one switch for drawing on demand. So a test that compares
// cache counts takes its own baseline first, and the test that turns the switch on turns it off
// again before its checks.
struct Expect {
  std::string name;
  eng::Sprite sprite;
  float width, height;  // world units
  float minCoverage;    // share of pixels that must be drawn
};

// Building the list already requests every picture in it, which is what the preload test relies
// on. Names matter too: a name starting with "background" gets the looser sharpness and contrast
// limits below.
std::vector<Expect> Catalogue() {
  std::vector<Expect> v;
  for (int c = 0; c < Art::kDieColours; ++c) v.push_back({"face " + std::to_string(c), Art::DieFace(c), 0.8f, 0.8f, 0.99f});
  v.push_back({"blank face", Art::BlankFace(), 0.8f, 0.8f, 0.99f});
  for (int c = 0; c < Art::kSlotColours; ++c)
    for (int s = 0; s < 3; ++s)
      v.push_back({"slot " + std::to_string(c) + "/" + std::to_string(s), Art::Slot(c, static_cast<Art::SlotState>(s)), 0.8f,
                   0.8f, 0.5f});
  for (int k = 0; k < Art::kNodeKinds - 1; ++k) v.push_back({"node " + std::to_string(k), Art::NodeIcon(k), 1, 1, 0.4f});
  // Kind 8 is the nearly empty badge, so it has its own row: the icon tests want every other badge
  // to cover over five times as much, which keeps this one below 0.2, and the 0.4 limit above
  // would fail.
  v.push_back({"node none", Art::NodeIcon(8), 1, 1, 0.03f});
  for (int c = 0; c < Art::kDieColours; ++c) v.push_back({"marker " + std::to_string(c), Art::RoadMarker(c), 0.45f, 0.45f, 0.6f});
  for (int i = 0; i < Art::kPortraits; ++i) v.push_back({"portrait " + std::to_string(i), Art::Portrait(i), 1.6f, 1.6f, 0.6f});
  v.push_back({"portrait fallback", Art::Portrait(-1), 1.6f, 1.6f, 0.6f});
  v.push_back({"compass rose", Art::CompassRose(), 2.0f, 2.0f, 0.7f});
  v.push_back({"compass needle", Art::CompassNeedle(), 0.3f, 1.7f, 0.3f});
  v.push_back({"chest shut", Art::Chest(false), 2.2f, 2.0f, 0.3f});
  v.push_back({"chest open", Art::Chest(true), 2.2f, 2.0f, 0.3f});
  // At 100 pixels to the unit, 19.2 by 10.8 is the full 1920 by 1080 screen. A limit of 1 means
  // every pixel must be more than half opaque.
  for (int b = 0; b < Art::kBackdrops; ++b)
    v.push_back({"background " + std::to_string(b), Art::Background(static_cast<Art::Backdrop>(b)), 19.2f, 10.8f, 1});
  return v;
}

}  // namespace

TEST(Art, EveryPictureHasItsWorldSizeAndIsNotBlank) {
  for (const Expect& e : Catalogue()) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(e.sprite);
    ASSERT_NE(e.sprite->surface(), nullptr);
    // Measure reads four bytes per pixel in the order red, green, blue, alpha, so its numbers mean
    // something only in this format.
    EXPECT_EQ(e.sprite->surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    eng::Vec2 size = e.sprite->worldSize();
    EXPECT_NEAR(size.x, e.width, 0.02f);
    EXPECT_NEAR(size.y, e.height, 0.02f);
    // Crisp on a 1080p screen, where a world unit is 100 pixels.
    EXPECT_GE(e.sprite->pixelsPerUnit(), e.name.rfind("background", 0) == 0 ? 30.0f : 100.0f);
    arttest::Stats st = arttest::Measure(e.sprite);
    EXPECT_GE(st.coverage, e.minCoverage);
    // Backgrounds are meant to be quiet; everything else has a clear figure.
    EXPECT_GT(st.grayStdDev, e.name.rfind("background", 0) == 0 ? 0.008f : 0.05f) << "a flat picture";
  }
}

// A picture that is made only when needed gives its size first: the size the drawing then has,
// for every family and for sizes the game chooses (odd ones too), or the layout would differ.
TEST(Art, PicturesKnownBeforeTheyAreDrawnHaveTheSizeTheyAreDrawnAt) {
  using Scheme = Art::Scheme;
  // Functions rather than sprites, so that each picture can be requested twice, once in each
  // drawing mode.
  std::vector<std::pair<std::string, std::function<eng::Sprite()>>> pictures = {
      {"face", [] { return Art::DieFace(1); }},
      {"blank face", [] { return Art::BlankFace(); }},
      {"slot", [] { return Art::Slot(4, Art::SlotState::Stunned); }},
      {"node", [] { return Art::NodeIcon(5); }},
      {"marker", [] { return Art::RoadMarker(2); }},
      {"colour mark", [] { return Art::ColourMark(3); }},
      {"halo", [] { return Art::Halo(); }},
      {"heart", [] { return Art::Heart(); }},
      {"compass rose", [] { return Art::CompassRose(); }},
      {"compass needle", [] { return Art::CompassNeedle(); }},
      {"portrait", [] { return Art::Portrait(Art::kPortraits - 1); }},
      {"enemy portrait", [] { return Art::EnemyPortrait(0); }},
      {"stun mark", [] { return Art::StunMark(); }},
      {"background", [] { return Art::Background(Art::Backdrop::Night); }},
      {"button", [] { return Art::Button("Go on", 2.35f, 0.77f, Scheme::Green); }},
      {"long thin button", [] { return Art::Button("x", 30, 0.05f); }},
      {"panel", [] { return Art::Panel(7.13f, 3.3f, Scheme::Wood); }},
      {"huge panel", [] { return Art::Panel(40, 25, Scheme::Red); }},
      {"bar frame", [] { return Art::BarFrame(3.01f, 0.01f); }},
      {"felt", [] { return Art::TableFelt(17.3f, 6.45f); }},
      {"wide felt", [] { return Art::TableFelt(30, 4); }},
      {"chest", [] { return Art::Chest(true); }},
      {"light", [] { return Art::Light(); }},
      {"glow", [] { return Art::Glow(); }},
      {"ending", [] { return Art::EndingPicture(); }},
  };
  // Pictures already drawn by earlier tests would otherwise come from the cache with a surface.
  Art::Clear();
  eng::art::DrawPicturesWhenNeeded(true);
  std::vector<eng::Sprite> known;
  for (auto& [name, make] : pictures) known.push_back(make());
  // Without this second clearing the calls below would get the undrawn sprites back; `known` keeps
  // those alive for the comparison.
  Art::Clear();
  eng::art::DrawPicturesWhenNeeded(false);
  for (size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(pictures[i].first);
    ASSERT_EQ(known[i]->surface(), nullptr) << "not drawn until needed";
    eng::Sprite drawn = pictures[i].second();
    ASSERT_NE(drawn->surface(), nullptr);
    EXPECT_EQ(known[i]->width(), drawn->width());
    EXPECT_EQ(known[i]->height(), drawn->height());
    EXPECT_EQ(known[i]->pixelsPerUnit(), drawn->pixelsPerUnit());
  }
  Art::Clear();
}

TEST(Art, PicturesAreMadeOnceAndShared) {
  // Sprites compare by identity, not by content: further down, two equal drawings of one icon must
  // count as different.
  EXPECT_EQ(Art::DieFace(2), Art::DieFace(2));
  EXPECT_EQ(Art::Portrait(7), Art::Portrait(7));
  EXPECT_EQ(Art::Button("好", 2, 0.8f), Art::Button("好", 2, 0.8f));
  eng::Sprite before = Art::NodeIcon(3);
  size_t count = Art::cachedCount();
  Art::NodeIcon(3);
  EXPECT_EQ(Art::cachedCount(), count);
  // After Clear the picture is made again, the same as before; the old one stays valid.
  Art::Clear();
  EXPECT_EQ(Art::cachedCount(), 0u);
  eng::Sprite after = Art::NodeIcon(3);
  EXPECT_NE(before, after);
  // ColourDifference walks the first picture's size and reads the second at the same places, so
  // unequal sizes must stop the test here.
  ASSERT_EQ(before->width(), after->width());
  EXPECT_EQ(arttest::ColourDifference(before, after), 0.0f);
}

TEST(Art, PreloadLeavesNoFixedPictureToBeMadeLater) {
  Art::Clear();
  Art::Preload();
  size_t count = Art::cachedCount();
  // The result is dropped; only the requests count.
  Catalogue();
  for (int n = 1; n <= 9; ++n) Art::LevelNumber(n);
  for (int i = -1; i <= 2 * Art::kPortraits; ++i) Art::Portrait(i);  // out of range: the fallback
  EXPECT_EQ(Art::cachedCount(), count);
}

TEST(Art, ColoursAndSymbolsAreTheirOwn) {
  for (int a = 0; a < Art::kSlotColours; ++a)
    for (int b = a + 1; b < Art::kSlotColours; ++b) {
      EXPECT_GT(arttest::ColourDistance(Art::Colour(a), Art::Colour(b)), 0.25f) << a << " vs " << b;
      EXPECT_NE(Art::Symbol(a), Art::Symbol(b));
    }
  // Indexes below and above the range both give colour 4.
  EXPECT_EQ(Art::Colour(-3), Art::Colour(4));
  EXPECT_EQ(Art::Colour(99), Art::Colour(4));
}
