#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/save/SaveStore.h"
#include "game/front/PressAction.h"
#include "game/front/SettingsScreen.h"
#include "game/front/StartButton.h"
#include "support/FrontScene.h"

namespace {

eng::Vec2 PositionOf(FrontScene& s, const char* name) {
  eng::GameObject* obj = s.app().scene().Find(name);
  EXPECT_NE(obj, nullptr) << name;
  return obj ? obj->transform().position().xy() : eng::Vec2{};
}

eng::Vec2 ValueAt(SettingsScreen& screen, SettingsScreen::Row row) {
  return screen.values[static_cast<int>(row)]->transform().position().xy();
}

TEST(SettingsScreen, OpensFromTheTitleChangesEachValueAndKeepsItForTheNextStart) {
  FrontScene title(0);
  title.Step();
  SettingsScreen& screen = title.Find<SettingsScreen>();
  EXPECT_FALSE(screen.shown());
  title.Press(PositionOf(title, "settings button"));
  ASSERT_TRUE(screen.shown());

  using Row = SettingsScreen::Row;
  title.Press(ValueAt(screen, Row::Music));  // 100% wraps to 0%
  for (int i = 0; i < 3; ++i) title.Press(ValueAt(screen, Row::Effects));  // 100% -> 0% -> 10% -> 20%
  title.Press(ValueAt(screen, Row::Language));
  title.Press(ValueAt(screen, Row::Fullscreen));
  title.Press(ValueAt(screen, Row::ColourBlind));
  EXPECT_EQ(screen.ValueText(Row::ColourBlind), "On");
  EXPECT_EQ(screen.ValueText(Row::Music), "0%");
  EXPECT_EQ(screen.ValueText(Row::Effects), "20%");
  EXPECT_EQ(screen.ValueText(Row::Language), "简体中文");
  EXPECT_EQ(screen.ValueText(Row::Fullscreen), "On");
  // The volumes are heard at once.
  EXPECT_FLOAT_EQ(eng::Audio::MasterVolume(true), 0);
  EXPECT_FLOAT_EQ(eng::Audio::MasterVolume(false), 0.2f);

  Settings kept = LoadSettings(title.app().save().folder());
  EXPECT_FLOAT_EQ(kept.music, 0);
  EXPECT_FLOAT_EQ(kept.effects, 0.2f);
  EXPECT_EQ(kept.lang, "zh");
  EXPECT_TRUE(kept.fullscreen);
  EXPECT_TRUE(kept.colourBlind);

  title.Press(PositionOf(title, "settings done"));
  EXPECT_FALSE(screen.shown());
  eng::Audio::SetMasterVolumes(1, 1);
}

TEST(SettingsScreen, TheLanguageRowGoesThroughEveryLanguageEachByItsOwnName) {
  // A Traditional screen: its own words in Traditional, every language's name in that language.
  FrontScene title(0, nullptr, "zh-Hant");
  title.Step();
  SettingsScreen& screen = title.Find<SettingsScreen>();
  ASSERT_EQ(screen.lang, Lang::zhHant);
  title.Press(PositionOf(title, "settings button"));
  using Row = SettingsScreen::Row;
  EXPECT_EQ(screen.ValueText(Row::Fullscreen), "關");
  struct Step {
    const char* stored;
    const char* shown;
  };
  const Step cycle[] = {{"", "跟隨系統"}, {"zh", "简体中文"}, {"zh-Hant", "繁體中文"}, {"en", "English"}, {"", "跟隨系統"}};
  for (size_t i = 0; i < std::size(cycle); ++i) {
    SCOPED_TRACE(i);
    if (i > 0) title.Press(ValueAt(screen, Row::Language));
    EXPECT_EQ(screen.settings.lang, cycle[i].stored);
    EXPECT_EQ(screen.ValueText(Row::Language), cycle[i].shown);
    EXPECT_EQ(LoadSettings(title.app().save().folder()).lang, cycle[i].stored);
  }
}

TEST(SettingsScreen, WhileUpItTakesEveryPressAndSurvivesANewGame) {
  FrontScene title(0, {{"mapLevel", 3}});
  title.Step();
  SettingsScreen& screen = title.Find<SettingsScreen>();
  title.Press(PositionOf(title, "settings button"));
  title.Press(ValueAt(screen, SettingsScreen::Row::Language));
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
