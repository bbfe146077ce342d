/*
 * Checks buttons, panels and bar frames by their world size and by sampled pixels. Text is judged
 * through InkOf, which renders a button with and without its label and boxes the pixels that
 * differ, so the tests need no knowledge of fonts or layout. The box is in pixels and is divided
 * by the button's size before it is compared with a limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <cmath>
#include <string>

#include "ArtMeasure.h"
#include "game/art/Art.h"



namespace {

// Where a label's ink is: the pixels that differ between the button with the text and the
// same button without any.
arttest::Stats InkOf(const std::string& text, float w, float h, Art::Scheme s, int& x0, int& y0, int& x1, int& y1) {
  // Size and scheme must match in both calls, so that the label is the only difference and the
  // same x, y can be read from both.
  eng::Sprite with = Art::Button(text, w, h, s), without = Art::Button("", w, h, s);
  // The box starts inside out, so the first ink pixel sets all four edges. Without ink it stays
  // that way and the coverage is 0.
  x0 = with->width(), y0 = with->height(), x1 = -1, y1 = -1;
  int n = 0;
  for (int y = 0; y < with->height(); ++y)
    for (int x = 0; x < with->width(); ++x)
      if (std::fabs(arttest::GrayOver(arttest::At(with, x, y)) - arttest::GrayOver(arttest::At(without, x, y))) > 0.25f) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ++n;
      }
  // Only coverage is filled in; the other fields keep their defaults.
  arttest::Stats st;
  st.coverage = static_cast<float>(n) / (with->width() * with->height());
  return st;
}

}  // namespace

TEST(ButtonArt, ButtonHasTheAskedSize) {
  eng::Sprite b = Art::Button("开始", 2.6f, 0.8f);
  EXPECT_NEAR(b->worldSize().x, 2.6f, 0.01f);
  EXPECT_NEAR(b->worldSize().y, 0.8f, 0.01f);
  // Rounded: the corners are clear, the middle is solid.
  EXPECT_EQ(arttest::At(b, 0, 0).a, 0.0f);
  EXPECT_EQ(arttest::At(b, b->width() / 2, b->height() / 2).a, 1.0f);
}

TEST(ButtonArt, ShortTextIsCentredAndLarge) {
  for (const char* text : {"确定", "Continue", "设置 Settings"}) {
    SCOPED_TRACE(text);
    int x0, y0, x1, y1;
    arttest::Stats ink = InkOf(text, 2.6f, 0.8f, Art::Scheme::Green, x0, y0, x1, y1);
    // This has to come before the box is used: without ink, a button 260 wide would give (260 - 1)
    // * 0.5 / 260 = 0.498 and pass as centred.
    ASSERT_GT(ink.coverage, 0.01f);
    eng::Sprite b = Art::Button(text, 2.6f, 0.8f, Art::Scheme::Green);
    float cx = (x0 + x1) * 0.5f / b->width(), cy = (y0 + y1) * 0.5f / b->height();
    EXPECT_NEAR(cx, 0.5f, 0.02f);
    // Allows a centre from 0.42 to 0.54 of the height, so the text may sit a little above the
    // middle.
    EXPECT_NEAR(cy, 0.48f, 0.06f);
    // Legible: the letters stand at least a third of the button's height.
    EXPECT_GT(static_cast<float>(y1 - y0) / b->height(), 0.33f);
  }
}

TEST(ButtonArt, LongTextStaysInsideTheButton) {
  std::string text = "这是一段相当长的按钮文字 with some English words";
  int x0, y0, x1, y1;
  // The coverage is not needed here: without ink y1 - y0 is negative, and the height check at the
  // end fails.
  InkOf(text, 3.0f, 0.8f, Art::Scheme::Blue, x0, y0, x1, y1);
  eng::Sprite b = Art::Button(text, 3.0f, 0.8f, Art::Scheme::Blue);
  EXPECT_GT(x0, b->width() * 0.03f);
  EXPECT_LT(x1, b->width() * 0.97f);
  EXPECT_GT(y0, 0);
  EXPECT_LT(y1, b->height() - 1);
  // Broken into two lines rather than shrunk to dust.
  EXPECT_GT(static_cast<float>(y1 - y0) / b->height(), 0.45f);
}

// Same text and size for each pair, so the difference comes from the scheme alone.
TEST(ButtonArt, SchemesGiveDifferentColours) {
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b)
      EXPECT_GT(arttest::ColourDifference(Art::Button("OK", 2, 0.8f, static_cast<Art::Scheme>(a)),
                                          Art::Button("OK", 2, 0.8f, static_cast<Art::Scheme>(b))),
                0.04f)
          << a << " vs " << b;
}

TEST(ButtonArt, PanelIsARoundedCardOfAnySize) {
  for (auto [w, h] : {std::pair{4.0f, 2.5f}, std::pair{12.0f, 7.0f}, std::pair{0.5f, 0.5f}}) {
    eng::Sprite light = Art::Panel(w, h, Art::Scheme::Wood), dark = Art::Panel(w, h, Art::Scheme::Blue);
    EXPECT_NEAR(light->worldSize().x, w, 0.02f);
    EXPECT_NEAR(light->worldSize().y, h, 0.02f);
    EXPECT_EQ(arttest::At(light, 0, 0).a, 0.0f);
    EXPECT_GT(arttest::At(light, light->width() / 2, light->height() / 2).a, 0.9f);
    // Parchment for dark text, a dark card for light text.
    EXPECT_GT(arttest::Measure(light, 0.2f, 0.2f, 0.8f, 0.8f).meanGray, 0.75f);
    // The window from 0.2 to 0.8 keeps the edges and rounded corners out of the mean.
    EXPECT_LT(arttest::Measure(dark, 0.2f, 0.2f, 0.8f, 0.8f).meanGray, 0.2f);
  }
}

TEST(ButtonArt, BarFrameLeavesItsInsideClear) {
  eng::Sprite f = Art::BarFrame(3, 0.3f);
  EXPECT_NEAR(f->worldSize().x, 3, 0.02f);
  EXPECT_NEAR(f->worldSize().y, 0.3f, 0.02f);
  EXPECT_EQ(arttest::At(f, f->width() / 2, f->height() / 2).a, 0.0f);
  // Row 1 of the middle column lies in the top band of the frame, which must be solid while the
  // centre is fully transparent.
  EXPECT_EQ(arttest::At(f, f->width() / 2, 1).a, 1.0f);
}
