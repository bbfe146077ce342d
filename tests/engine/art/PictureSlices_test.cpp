// Without threads the pictures asked for ahead are drawn between frames, one a piece, in order;
// one wanted sooner is drawn by its caller and never twice; what must be finished is finished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/art/Canvas.h"
#include "engine/art/PictureCache.h"
#include "engine/art/Shapes.h"
#include "engine/core/Workers.h"
#include "support/ScratchFolder.h"

namespace {

using namespace eng::art;

struct NoThreads : ::testing::Test {
  NoThreads() {
    ClearPictures();
    eng::workers::DropSlices();
    eng::workers::UseThreads(false);
  }
  ~NoThreads() override {
    ClearPictures();
    eng::workers::DropSlices();
    eng::workers::UseThreads(true);
    KeepSlowPicturesIn({});
  }
};

eng::Sprite Badge() {
  Canvas c(30, 20);
  c.Fill(Circle{{15, 10}, 8}, Solid(Rgb(0x2f5fa8)));
  return c.ToSprite(40);
}

TEST_F(NoThreads, PicturesAskedAheadAreDrawnBetweenFramesInOrder) {
  std::string drawn;
  auto ask = [&](char name) {
    return Cached(std::string("slices:") + name, [&drawn, name] { return drawn += name, Badge(); });
  };
  Prefetch({[&] { ask('a'); }, [&] { ask('b'); }, [&] { ask('c'); }});
  EXPECT_EQ(drawn, "") << "the call returns at once";
  EXPECT_TRUE(eng::workers::RunSlices(0));
  EXPECT_EQ(drawn, "a");
  const eng::Sprite c = ask('c');  // wanted before its turn
  EXPECT_EQ(drawn, "ac");
  EXPECT_FALSE(eng::workers::RunSlices(10));
  EXPECT_EQ(drawn, "acb") << "c, drawn already, is not drawn again";
  EXPECT_EQ(ask('c'), c);
  EXPECT_EQ(cachedPictureCount(), 3u);

  // More asked after the queue ran dry gets its turns again.
  Prefetch({[&] { ask('d'); }});
  EXPECT_FALSE(eng::workers::RunSlices(10));
  EXPECT_EQ(drawn, "acbd");
}

// As workers would have by then, what was asked before a setting aside is drawn and set aside;
// what was asked after it is not wanted any more.
TEST_F(NoThreads, AStopFinishesTheSettingAsideAndWhatCameBeforeIt) {
  ScratchFolder dir;
  KeepSlowPicturesIn(dir.path());
  std::string drawn;
  eng::Sprite before;
  const eng::Sprite hidden = Cached("slices:hidden", [] { return Badge(); });
  Prefetch({[&] { before = Cached("slices:before", [&] { return drawn += 'b', Badge(); }); }});
  SetAsideUnshown();
  Prefetch({[&] { Cached("slices:after", [&] { return drawn += 'a', Badge(); }); }});
  StopPrefetch();
  EXPECT_EQ(drawn, "b");
  EXPECT_EQ(hidden->surface(), nullptr) << "set aside at the stop, with no frame between";
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->surface(), nullptr) << "set aside with the rest";
  EXPECT_FALSE(eng::workers::RunSlices(0)) << "nothing left for the frames";
  EXPECT_EQ(drawn, "b");
}

}  // namespace
