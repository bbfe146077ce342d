/*
 * Lets a Bot drive the scenes around the game: from the title into a new or continued run, and
 * from the ending back to the title. Each test opens a FrontScene at a scene index, with or
 * without a saved run, attaches a Bot to its app and steps until the scene index or the bot's own
 * counters show the goal. Here index 0 is the title, 1 the game, 2 the ending and 3 the intro.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "support/FrontScene.h"
#include "game/bot/Bot.h"
#include "game/flow/GameManager.h"

namespace {

// Tests the condition before each step and returns the frames stepped, 0 if it already held. It
// also stops at the cap or on a quit request, so callers must check the goal themselves
// afterwards.
int RunUntil(FrontScene& s, int maxFrames, const std::function<bool()>& done) {
  int f = 0;
  for (; f < maxFrames && !done() && !s.app().quitRequested(); ++f) s.Step();
  return f;
}

// From the title a fresh game: new game, the whole intro, then the first fork of map 1.
TEST(FrontBot, StartsANewGameSitsThroughTheIntroAndThrowsOnMapOne) {
  FrontScene title(0, {{"mapLevel", 5}});
  Bot bot(title.app(), 3);
  RunUntil(title, 60 * 5, [&] { return title.app().sceneIndex() == 3; });
  ASSERT_EQ(title.app().sceneIndex(), 3) << bot.lastAction();
  EXPECT_FALSE(title.saveOnDisk()) << "a new game, not the saved run";
  int intro = RunUntil(title, 60 * 20, [&] { return title.app().sceneIndex() == 1; });
  ASSERT_EQ(title.app().sceneIndex(), 1) << bot.lastAction();
  // Counted from the frame the intro became current: twelve seconds at 60 frames each, 720, give
  // or take two.
  EXPECT_NEAR(intro, 12 * 60, 2);
  RunUntil(title, 60 * 60, [&] { return bot.flicks() > 0; });
  EXPECT_EQ(bot.flicks(), 1);
  EXPECT_EQ(title.app().report()["maps"][0]["level"], 1);
}

TEST(FrontBot, ContinuesTheSavedRunWhenAsked) {
  FrontScene title(0, {{"mapLevel", 5}});
  Bot bot(title.app(), 3);
  bot.continueSavedRun = true;
  RunUntil(title, 60 * 5, [&] { return title.app().sceneIndex() != 0; });
  ASSERT_EQ(title.app().sceneIndex(), 1) << "straight into the game";
  EXPECT_EQ(bot.lastAction(), "continue");
  title.Step();
  // The save holds mapLevel 5 and the continued run reports level 6, while a new game reports 1.
  EXPECT_EQ(title.app().report()["maps"].back()["level"], 6);
}

TEST(FrontBot, AskedToContinueWithoutASaveItStartsANewGame) {
  FrontScene title(0);
  Bot bot(title.app(), 3);
  bot.continueSavedRun = true;
  // Waits for any scene but the title, so a bot that went straight into the game fails on the
  // index below.
  RunUntil(title, 60 * 5, [&] { return title.app().sceneIndex() != 0; });
  EXPECT_EQ(title.app().sceneIndex(), 3);
}

TEST(FrontBot, ClicksThroughTheEndingBackToTheTitle) {
  FrontScene ending(2, {{"mapLevel", 8}});
  Bot bot(ending.app(), 3);
  int frames = RunUntil(ending, 60 * 30, [&] { return ending.app().sceneIndex() == 0; });
  ASSERT_EQ(ending.app().sceneIndex(), 0) << bot.lastAction();
  EXPECT_GT(frames, 7 * 60) << "nothing to click before the picture";
  EXPECT_EQ(bot.clicks(), 2);
  EXPECT_EQ(ending.app().outcome(), "ending");
}

}  // namespace
