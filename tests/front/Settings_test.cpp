#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "game/art/Art.h"
#include "game/flow/GameSpeed.h"
#include "game/front/PressAction.h"
#include "game/front/SettingsScreen.h"
#include "game/front/StartButton.h"
#include "support/FrontScene.h"

namespace {

// A missing object is reported with EXPECT, because ASSERT can't be used in a function that
// returns a value. The caller then goes on with the point (0, 0).
eng::Vec2 PositionOf(FrontScene& s, const char* name) {
  eng::GameObject* obj = s.app().scene().Find(name);
  EXPECT_NE(obj, nullptr) << name;
  return obj ? obj->transform().position().xy() : eng::Vec2{};
}

using Row = SettingsScreen::Row;

// A row's "−" (by -1) or "+" (by +1) button.
eng::Vec2 ButtonAt(SettingsScreen& screen, Row row, int by) {
  auto& button = by < 0 ? screen.less : screen.more;
  return button[static_cast<int>(row)]->transform().position().xy();
}

TEST(SettingsScreen, OpensFromTheTitleChangesEachValueAndKeepsItForTheNextStart) {
  FrontScene title(0);
  title.Step();
  SettingsScreen& screen = title.Find<SettingsScreen>();
  EXPECT_FALSE(screen.shown());
  title.Press(PositionOf(title, "settings button"));
  ASSERT_TRUE(screen.shown());

  for (int i = 0; i < 8; ++i) title.Press(ButtonAt(screen, Row::Music, -1));    // 100% -> 20%
  for (int i = 0; i < 5; ++i) title.Press(ButtonAt(screen, Row::Effects, -1));  // 100% -> 50%
  title.Press(ButtonAt(screen, Row::Language, +1));
  title.Press(ButtonAt(screen, Row::Fullscreen, +1));
  title.Press(ButtonAt(screen, Row::ColourBlind, -1));  // either button turns it over
  EXPECT_EQ(screen.ValueText(Row::ColourBlind), "On");
  EXPECT_EQ(screen.ValueText(Row::Music), "20%");
  EXPECT_EQ(screen.ValueText(Row::Effects), "50%");
  EXPECT_EQ(screen.ValueText(Row::Language), "简体中文");
  EXPECT_EQ(screen.ValueText(Row::Fullscreen), "On");
  EXPECT_EQ(screen.values[static_cast<int>(Row::Music)]->text, "20%") << "the value is shown between its buttons";
  // The volumes are heard at once.
  EXPECT_FLOAT_EQ(eng::Audio::MasterVolume(true), 0.2f);
  EXPECT_FLOAT_EQ(eng::Audio::MasterVolume(false), 0.5f);

  Settings kept = LoadSettings(title.app().save().folder());
  EXPECT_FLOAT_EQ(kept.music, 0.2f);
  EXPECT_FLOAT_EQ(kept.effects, 0.5f);
  EXPECT_EQ(kept.lang, "zh");
  EXPECT_TRUE(kept.fullscreen);
  EXPECT_TRUE(kept.colourBlind);

  title.Press(PositionOf(title, "settings done"));
  EXPECT_FALSE(screen.shown());
  eng::Audio::SetMasterVolumes(1, 1);
}

// The title's first frame waits for none of the hidden screen's pictures; the press that opens it
// puts every one up, as the cached picture a direct request gives, before that frame is drawn.
TEST(SettingsScreen, ItsPicturesWaitUntilItOpensAndAreThereTheFrameItDoes) {
  FrontScene title(0);
  SettingsScreen& screen = title.Find<SettingsScreen>();
  std::vector<eng::SpriteRenderer*> pictures;
  screen.gameObject().GetComponentsInChildren(pictures);
  eng::SpriteRenderer* panel = nullptr;
  for (eng::SpriteRenderer* r : pictures) {
    if (r->gameObject().name == "shade") continue;  // a plain quad of its colour, on purpose
    EXPECT_FALSE(r->enabled || r->sprite) << r->gameObject().name << ": drawn before the first frame";
    if (r->gameObject().name == "panel") panel = r;
  }
  ASSERT_NE(panel, nullptr);
  title.Step();

  title.Press(PositionOf(title, "settings button"));
  ASSERT_TRUE(screen.shown());
  for (eng::SpriteRenderer* r : pictures) {
    if (r->gameObject().name == "shade") continue;
    EXPECT_TRUE(r->enabled && r->sprite) << r->gameObject().name;
  }
  EXPECT_EQ(panel->sprite, Art::Panel(panel->size.x, panel->size.y));
  EXPECT_EQ(screen.less[0]->GetComponent<eng::SpriteRenderer>()->sprite, Art::Button("−", 0.8f, 0.8f));
}

// Every row at both of its ends, pressed down and up: an end holds, a press inward takes one step,
// an on/off row turns over from either button.
TEST(SettingsScreen, EachRowStepsOneWayOrTheOtherAndStopsAtItsEnds) {
  FrontScene title(0);
  title.Step();
  SettingsScreen& screen = title.Find<SettingsScreen>();
  title.Press(PositionOf(title, "settings button"));
  struct Case {
    Row row;
    const char* from;
    int by;
    const char* to;
  };
  const Case cases[] = {
      {Row::Music, "100%", +1, "100%"},   {Row::Music, "100%", -1, "90%"},  {Row::Music, "0%", -1, "0%"},
      {Row::Music, "0%", +1, "10%"},      {Row::Effects, "100%", +1, "100%"}, {Row::Effects, "100%", -1, "90%"},
      {Row::Effects, "0%", -1, "0%"},     {Row::Effects, "0%", +1, "10%"},  {Row::Speed, "1×", -1, "1×"},
      {Row::Speed, "1×", +1, "2×"},       {Row::Speed, "4×", +1, "4×"},     {Row::Speed, "4×", -1, "2×"},
      {Row::Language, "System", -1, "System"}, {Row::Language, "System", +1, "简体中文"},
      {Row::Language, "English", +1, "English"}, {Row::Language, "English", -1, "繁體中文"},
      {Row::Fullscreen, "Off", -1, "On"}, {Row::Fullscreen, "Off", +1, "On"}, {Row::Fullscreen, "On", -1, "Off"},
      {Row::ColourBlind, "Off", +1, "On"}, {Row::ColourBlind, "On", -1, "Off"}, {Row::ColourBlind, "On", +1, "Off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.by < 0 ? " -" : " +") + " on row " + std::to_string(static_cast<int>(c.row)));
    // Put the row at its start: pressed toward that end until it shows it.
    const std::string from = c.from;
    const int toward = from == "0%" || from == "1×" || from == "System" || from == "Off" ? -1 : +1;
    for (int i = 0; i < 12 && screen.ValueText(c.row) != from; ++i) title.Press(ButtonAt(screen, c.row, toward));
    ASSERT_EQ(screen.ValueText(c.row), c.from);
    title.Press(ButtonAt(screen, c.row, c.by));
    EXPECT_EQ(screen.ValueText(c.row), c.to);
  }
  Settings kept = LoadSettings(title.app().save().folder());
  EXPECT_EQ(kept.speed, 2);
  EXPECT_EQ(kept.lang, "zh-Hant");
  game_speed::Set(1);
  eng::Audio::SetMasterVolumes(1, 1);
}

TEST(SettingsScreen, NoSinglePressTakesAVolumeFromFullToSilent) {
  FrontScene title(0);
  title.Step();
  SettingsScreen& screen = title.Find<SettingsScreen>();
  title.Press(PositionOf(title, "settings button"));
  // Down from 100% to 0% and up again: each press one tenth, ten presses each way.
  for (int by : {-1, +1}) {
    for (int i = 0; i < 10; ++i) {
      const float before = screen.settings.music;
      title.Press(ButtonAt(screen, Row::Music, by));
      EXPECT_NEAR(screen.settings.music - before, 0.1f * static_cast<float>(by), 1e-4f) << i;
    }
    EXPECT_FLOAT_EQ(screen.settings.music, by < 0 ? 0 : 1);
  }
  eng::Audio::SetMasterVolumes(1, 1);
}

TEST(SettingsScreen, TheLanguageRowGoesThroughEveryLanguageEachByItsOwnName) {
  // A Traditional screen: its own words in Traditional, every language's name in that language.
  FrontScene title(0, nullptr, "zh-Hant");
  title.Step();
  SettingsScreen& screen = title.Find<SettingsScreen>();
  ASSERT_EQ(screen.lang, Lang::zhHant);
  title.Press(PositionOf(title, "settings button"));
  EXPECT_EQ(screen.ValueText(Row::Fullscreen), "關");
  struct Step {
    int by;
    const char* stored;
    const char* shown;
  };
  // Up to English, where it stops, and down to the system's, where it stops.
  const Step steps[] = {{0, "", "跟隨系統"},       {+1, "zh", "简体中文"}, {+1, "zh-Hant", "繁體中文"},
                        {+1, "en", "English"},    {+1, "en", "English"}, {-1, "zh-Hant", "繁體中文"},
                        {-1, "zh", "简体中文"},   {-1, "", "跟隨系統"},  {-1, "", "跟隨系統"}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    if (steps[i].by != 0) title.Press(ButtonAt(screen, Row::Language, steps[i].by));
    EXPECT_EQ(screen.settings.lang, steps[i].stored);
    EXPECT_EQ(screen.ValueText(Row::Language), steps[i].shown);
    EXPECT_EQ(LoadSettings(title.app().save().folder()).lang, steps[i].stored);
  }
}

TEST(SettingsScreen, WhileUpItTakesEveryPressAndSurvivesANewGame) {
  FrontScene title(0, {{"mapLevel", 3}});
  title.Step();
  SettingsScreen& screen = title.Find<SettingsScreen>();
  title.Press(PositionOf(title, "settings button"));
  title.Press(ButtonAt(screen, Row::Language, +1));
  // Where the new-game button is, under the screen: nothing starts, the save stays.
  title.Press(PositionOf(title, "new game"));
  EXPECT_EQ(title.app().sceneIndex(), 0);
  EXPECT_TRUE(title.saveOnDisk());

  title.Press(PositionOf(title, "settings done"));
  title.Press(PositionOf(title, "new game"));
  EXPECT_EQ(title.app().sceneIndex(), 3);
  EXPECT_FALSE(title.saveOnDisk());
  EXPECT_EQ(LoadSettings(title.app().save().folder()).lang, "zh") << "deleting the save keeps the settings";
  eng::Audio::SetMasterVolumes(1, 1);
}

}  // namespace
