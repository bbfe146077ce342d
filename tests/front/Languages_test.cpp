// The front end's screens in every language: each text they show comes from its language's
// catalogue, and none is a key the catalogues lack.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/TextLabel.h"
#include "engine/save/SaveStore.h"
#include "game/flow/RunHistory.h"
#include "game/front/EndManager.h"
#include "game/front/SettingsScreen.h"
#include "game/model/Texts.h"
#include "support/FrontScene.h"

namespace {

// Every label of the scene, shown or hidden (the settings, the history list, the pause menu).
std::vector<std::string> Labels(FrontScene& s) {
  std::vector<std::string> out;
  for (const eng::TextLabel* label : s.app().scene().FindComponents<eng::TextLabel>()) out.push_back(label->text);
  return out;
}

// Every Simplified text that Traditional writes otherwise: none may show on a Traditional screen.
std::set<std::string> SimplifiedOnly() {
  std::set<std::string> out;
  for (const std::string& key : texts::Keys())
    if (texts::Say(Lang::zhHans, key) != texts::Say(Lang::zhHant, key)) out.insert(texts::Say(Lang::zhHans, key));
  return out;
}

TEST(Languages, TheTitleSettingsPauseMenuAndEndingSpeakTheirLanguageWithEveryText) {
  const std::set<std::string> simplified = SimplifiedOnly();
  ASSERT_FALSE(simplified.empty());
  for (Lang lang : kLangs) {
    const std::string tag(Tag(lang));
    SCOPED_TRACE(tag);
    // The code's keys are checked as they are read: a key the catalogues lack is said on stderr
    // (once a program, so this holds for a test run on its own, as ctest runs them).
    testing::internal::CaptureStderr();
    std::vector<std::string> shown;
    {
      // A title with a saved run and a finished one, so its resume line and history show too.
      FrontScene title(0, {{"mapLevel", 2}}, tag);
      AppendRun(title.app().save().folder(), {"2026-12-24", 1, "ending", 8, 12, {"Ninja", "Archer", "Shielder", "Angel"}});
      title.app().LoadScene(0);
      title.Step();
      EXPECT_EQ(title.Find<SettingsScreen>().lang, lang);
      for (std::string& text : Labels(title)) shown.push_back(std::move(text));
      FrontScene game(1, nullptr, tag);
      game.Step();
      for (std::string& text : Labels(game)) shown.push_back(std::move(text));
      FrontScene ending(2, nullptr, tag);
      ending.Step();
      shown.push_back(ending.Find<EndManager>().hintPicture);
      shown.push_back(ending.Find<EndManager>().hintThanks);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("no text has the key"), std::string::npos) << said;

    for (const std::string& text : {texts::Say(lang, "title.new_game_note"), texts::Say(lang, "pause.keys"),
                                    texts::Say(lang, "settings.Language"), texts::Say(lang, "history.heading"),
                                    texts::Say(lang, "pause.quit_warning")})
      EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
    for (const std::string& text : shown) {
      EXPECT_FALSE(text.size() > 2 && text.front() == '[' && text.back() == ']') << text;
      if (lang == Lang::zhHant) {
        EXPECT_EQ(simplified.count(text), 0u) << "Simplified on a Traditional screen: " << text;
      }
    }
  }
}

}  // namespace
