// The game's speed as a player meets it: Tab on a screen, the badge, the settings row, and what
// a pause does to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "game/flow/GameSpeed.h"
#include "game/flow/RunHistory.h"
#include "game/front/SettingsScreen.h"
#include "game/front/SpeedControl.h"
#include "support/FrontScene.h"

namespace {

// A key pressed and let go, as a person types it.
void Type(FrontScene& s, eng::Key key) {
  s.Key(key);
  s.app().InjectNextFrame(eng::InputEvent::KeyRelease(key));
  s.Step();
}

TEST(GameSpeed, TabCyclesTheSpeedShowsItsBadgeAndKeepsIt) {
  FrontScene title(0);
  title.Step();
  SpeedControl& control = title.Find<SpeedControl>();
  ASSERT_TRUE(control.badge);
  EXPECT_FALSE(control.badge->gameObject().activeSelf()) << "no badge at 1x";

  const struct {
    int speed;
    const char* badge;
  } cycle[] = {{2, "»2×"}, {4, "»4×"}, {1, nullptr}, {2, "»2×"}};
  for (const auto& step : cycle) {
    SCOPED_TRACE(step.speed);
    Type(title, SpeedControl::kKey);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), static_cast<float>(step.speed));
    EXPECT_EQ(LoadSettings(title.app().save().folder()).speed, step.speed) << "kept for the next start";
    EXPECT_EQ(control.badge->gameObject().activeSelf(), step.badge != nullptr);
    if (step.badge) {
      EXPECT_EQ(control.badge->text, step.badge);
    }
  }
  // One second of the player's time is two of the game's at 2x.
  const double before = eng::Time::time();
  title.StepSeconds(1);
  EXPECT_NEAR(eng::Time::time() - before, 2.0, 1e-3);
}

TEST(GameSpeed, APauseStopsTimeTakesNoTabAndResumesAtTheSpeedSetMeanwhile) {
  FrontScene title(0);
  title.Step();
  game_speed::Set(2);
  game_speed::Pause();
  EXPECT_TRUE(game_speed::Paused());
  EXPECT_EQ(game_speed::Current(), 2);
  Type(title, SpeedControl::kKey);
  EXPECT_EQ(eng::Time::timeScale(), 0) << "Tab does nothing while paused";
  const double before = eng::Time::time();
  title.StepSeconds(1);
  EXPECT_EQ(eng::Time::time(), before);

  // The settings change the speed under the pause; the resume takes it up.
  SettingsScreen& screen = title.Find<SettingsScreen>();
  screen.Show();
  EXPECT_EQ(screen.ValueText(SettingsScreen::Row::Speed), "2×");
  screen.Step(SettingsScreen::Row::Speed, +1);
  EXPECT_EQ(screen.ValueText(SettingsScreen::Row::Speed), "4×");
  EXPECT_EQ(eng::Time::timeScale(), 0);
  game_speed::Resume();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 4);
  EXPECT_EQ(LoadSettings(title.app().save().folder()).speed, 4);
}

// The badge stands over the screens it speaks for but never over a list or a menu laid on them:
// on the title under the shade of the settings and the history, in the game under the pause
// menu's.
TEST(GameSpeed, TheBadgeLiesUnderTheShadeOfEveryScreenLaidOverIt) {
  struct Case {
    int scene;
    std::vector<const char*> overlays;
  } cases[] = {{0, {"settings", "history"}}, {1, {"pause"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene));
    FrontScene s(c.scene);
    if (c.scene == 0) {  // the history button is there once a run has ended
      ASSERT_TRUE(AppendRun(s.app().save().folder(), RunRecord{"2026-01-01", 1, "ending", 8, 10, {}}));
      s.app().LoadScene(0);
    }
    s.Step(2);
    const int badge = s.Find<SpeedControl>().badge->sortingOrder;
    for (const char* name : c.overlays) {
      SCOPED_TRACE(name);
      eng::GameObject* root = nullptr;  // hidden, so Find would not see it
      for (const auto& r : s.app().scene().roots())
        if (r->name == name) root = r.get();
      ASSERT_NE(root, nullptr);
      std::vector<eng::SpriteRenderer*> sprites;
      root->GetComponentsInChildren(sprites);
      ASSERT_FALSE(sprites.empty());
      for (const eng::SpriteRenderer* sprite : sprites) EXPECT_LT(badge, sprite->sortingOrder) << sprite->gameObject().name;
    }
  }
}

}  // namespace
