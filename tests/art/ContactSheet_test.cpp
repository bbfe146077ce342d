// Writes every picture on one sheet for a person to look at:
//   FATEROLL_ART_SHEET=/tmp/art_sheet.png ./test_engine --gtest_filter='ContactSheet.*'
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "ArtSheet.h"

TEST(ContactSheet, WritesEveryPictureWhenAsked) {
  const char* path = std::getenv("FATEROLL_ART_SHEET");
  if (!path || !*path) GTEST_SKIP() << "set FATEROLL_ART_SHEET to a PNG path to write the sheet";
  SDL_Surface* sheet = arttest::BuildSheet();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(IMG_SavePNG(sheet, path), 0) << IMG_GetError();
  SDL_FreeSurface(sheet);
  SDL_Surface* back = IMG_Load(path);
  ASSERT_NE(back, nullptr);
  EXPECT_GT(back->w, 1000);
  SDL_FreeSurface(back);
}
