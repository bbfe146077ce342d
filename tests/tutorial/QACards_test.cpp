// The card pictures. To look at them:
//   FATEROLL_QA_CARDS=/tmp/cards ./test_tutorial --gtest_filter='QACards.*'
// writes card<N>_en.png, card<N>_zh-Hans.png and card<N>_zh-Hant.png into that folder.
#include "game/tutorial/QACards.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/art/PictureCache.h"
#include "game/model/Texts.h"
#include "game/tutorial/QAmanager.h"

namespace {

// Reads the fourth byte of a pixel, so the surface must have four bytes per pixel with alpha last
// in memory. Rows are stepped by `pitch`, which counts bytes and may include padding: x = 80, y =
// 45 reads byte 45 * pitch + 323.
unsigned char AlphaAt(SDL_Surface* s, int x, int y) {
  return static_cast<const unsigned char*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

// Checks each card drawn at once in each language, then the deferred mode, then out-of-range
// indexes and reuse. The picture cache and its mode are shared by the process, so the order of
// these parts matters.
TEST(QACards, EveryCardIsAFullFieldPictureWithItsWordsAndTheRightHint) {
  const char* dir = std::getenv("FATEROLL_QA_CARDS");
  for (Lang lang : kLangs) {
    const std::string tag(Tag(lang));
    for (int i = 0; i < QACards::kCount; ++i) {
      SCOPED_TRACE(std::to_string(i) + " " + tag);
      QACards::Words w = QACards::Text(i, lang);
      EXPECT_FALSE(w.title.empty());
      EXPECT_GE(w.lines.size(), 2u);
      EXPECT_LE(w.lines.size(), 3u);
      const bool last = QAmanager::IsLastCard(i);
      EXPECT_EQ(w.hint, texts::Say(lang, last ? "tutorial.start" : "tutorial.next"));
      for (const std::string& line : w.lines) EXPECT_EQ(line.find('['), std::string::npos) << "a key the catalogues lack: " << line;

      eng::Sprite card = QACards::Card(i, lang);
      // Fatal, because the lines below dereference the card.
      ASSERT_TRUE(card);
      EXPECT_EQ(card->width(), QACards::kWidth);
      EXPECT_EQ(card->height(), QACards::kHeight);
      EXPECT_NEAR(card->worldSize().x, 19.2f, 1e-3f);
      EXPECT_NEAR(card->worldSize().y, 10.8f, 1e-3f);
      // Opaque everywhere sampled: nothing of the game shows through the words.
      SDL_Surface* s = card->surface();
      // Samples a grid, not each pixel. The first sample that is not opaque ends the whole test,
      // so that card's PNG is not written.
      for (int y = 0; y < s->h; y += 45)
        for (int x = 0; x < s->w; x += 80) ASSERT_EQ(AlphaAt(s, x, y), 255) << x << "," << y;
      if (dir && *dir) {
        std::filesystem::create_directories(dir);
        std::string path = std::string(dir) + "/card" + std::to_string(i) + "_" + tag + ".png";
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
      }
    }
  }
  // Made only when needed, a card has the same size before it is drawn.
  eng::art::ClearPictures();
  // The cache was emptied first; otherwise the cards drawn in the loop above could be returned
  // with their surfaces and the null check would fail.
  eng::art::DrawPicturesWhenNeeded(true);
  // -1 lies outside the cards and stands for the blank one; the other two are the first and last
  // real cards.
  for (int i : {-1, 0, QACards::kCount - 1}) {
    eng::Sprite later = QACards::Card(i, Lang::zhHant);
    EXPECT_EQ(later->surface(), nullptr);
    EXPECT_EQ(later->width(), QACards::kWidth);
    EXPECT_EQ(later->height(), QACards::kHeight);
    EXPECT_NEAR(later->worldSize().x, 19.2f, 1e-3f);
  }
  // Back to drawing at once, and the undrawn cards are dropped, so neither the checks below nor
  // later tests in this process inherit them.
  eng::art::DrawPicturesWhenNeeded(false);
  eng::art::ClearPictures();
  EXPECT_EQ(QACards::Card(-1, Lang::en)->width(), QACards::kWidth) << "the blank card too";
  // Indexes past either end must give empty words, not a failure.
  EXPECT_TRUE(QACards::Text(10, Lang::en).title.empty());
  EXPECT_TRUE(QACards::Text(-1, Lang::zhHant).lines.empty());
  // The cache has just been cleared, so the first of these two calls makes the picture and the
  // other must find it again.
  EXPECT_EQ(QACards::Card(3, Lang::zhHans), QACards::Card(3, Lang::zhHans)) << "made once per language";
  EXPECT_NE(QACards::Card(3, Lang::zhHans), QACards::Card(3, Lang::en));
  EXPECT_NE(QACards::Card(3, Lang::zhHans), QACards::Card(3, Lang::zhHant)) << "the two scripts are two pictures";
}

}  // namespace
