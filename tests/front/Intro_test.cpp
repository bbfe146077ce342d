#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TypingText.h"
#include "support/FrontScene.h"
#include "game/front/ShowFps.h"
#include "game/front/SpeedControl.h"
#include "game/front/StartManager.h"
#include "game/model/Settings.h"
#include "engine/save/SaveStore.h"

namespace {

const std::vector<std::string> kLines = {
    "有一天，神厌倦了一切都是确定的生活",
    "她向世界释放了魔法,把一切事情都交给骰子决定",
    "'来找我，来陪我玩个游戏'她留下这样的话就离开了",
    "于是，你和你的小队就此踏上了寻找神的冒险",
};

// compare clamps to the length of s, so a prefix longer than s is no match, while an empty one
// matches any s.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Which line `text` is the start of, for the lines from `from` on; -1 for none.
int LineOf(const std::string& text, size_t from) {
  // Starting at `from` keeps the search from going back: once a line has begun, text from an
  // earlier one gives -1 and fails the test.
  for (size_t i = from; i < kLines.size(); ++i)
    if (StartsWith(kLines[i], text)) return static_cast<int>(i);
  return -1;
}

TEST(Intro, TypesFourLinesEachInTwoSecondsFromAnEmptyLabel) {
  FrontScene intro(3);
  StartManager& story = intro.Find<StartManager>();
  struct Line {
    // -1 marks a moment not yet seen, since 0 would be a possible time.
    double started = -1, whole = -1;
  };
  std::vector<Line> lines(kLines.size());
  size_t current = 0;
  std::string last;
  // 710 frames are about 11.83 s: past the last line's end at 3 * 3 + 2 = 11 s and short of the
  // change of scene at 12 s, after which `story` must not be used.
  for (int frame = 1; frame <= 11 * 60 + 50; ++frame) {
    intro.Step();
    const std::string& text = story.tm->text;
    if (text == last) continue;
    last = text;
    double t = frame / 60.0;
    if (text.empty()) continue;
    // Every text shown is the start of the line being typed: a later line never shows what
    // was left of an earlier one.
    int line = LineOf(text, current);
    ASSERT_GE(line, 0) << "at " << t << " s: " << text;
    current = static_cast<size_t>(line);
    if (lines[current].started < 0) lines[current].started = t;
    if (text == kLines[current]) lines[current].whole = t;
  }
  for (size_t i = 0; i < kLines.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_GE(lines[i].whole, 0) << "line never typed whole";
    // The first character shows once its share of the 2 s has passed.
    double first = 2.0 / static_cast<double>(eng::TypingText::CharacterCount(kLines[i]));
    EXPECT_NEAR(lines[i].started, 3.0 * static_cast<double>(i) + first, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(lines[i].whole, 3.0 * static_cast<double>(i) + 2, 1.0 / 60 + 1e-6);
  }
}

TEST(Intro, TheDieShowsFromThreeToNineSecondsAndItsGlowFades) {
  FrontScene intro(3);
  StartManager& story = intro.Find<StartManager>();
  // StepTo takes a time on the scene's clock, not a duration, so the times below must rise.
  auto at = [&](double seconds) { intro.StepTo(seconds); };
  at(1.0 / 60);
  EXPECT_FALSE(story.dice->activeSelf());
  EXPECT_FALSE(story.diceLight->gameObject().activeSelf());
  EXPECT_EQ(story.diceLight->alpha(), 0);
  at(2.95);
  EXPECT_FALSE(story.dice->activeSelf());
  at(3.05);
  EXPECT_TRUE(story.dice->activeSelf());
  EXPECT_TRUE(story.diceLight->gameObject().activeSelf());
  at(4.1);
  EXPECT_FLOAT_EQ(story.diceLight->alpha(), 1);
  at(8.95);
  EXPECT_TRUE(story.dice->activeSelf());
  at(9.05);
  EXPECT_FALSE(story.dice->activeSelf());
  at(10.5);  // halfway through the glow's 3 s fade
  EXPECT_GT(story.diceLight->alpha(), 0.05f);
  EXPECT_LT(story.diceLight->alpha(), 0.95f);
  at(11.9);
  ASSERT_EQ(intro.app().sceneIndex(), 3);
  // A straight fade from 9 to 12 s would still stand near 0.1 / 3 = 0.033 here, so the 0.02 bound
  // also asks for a fade that flattens towards its end.
  EXPECT_NEAR(story.diceLight->alpha(), 0, 0.02f);
}

TEST(Intro, TheFirstTimeItPlaysWholeWhateverThePlayerDoesAndIsRememberedAsSeen) {
  FrontScene intro(3);
  intro.Step();
  EXPECT_FALSE(intro.Find<StartManager>().skippable());
  // Neither Escape nor other keys nor clicks skip or end it.
  intro.Key(SDLK_ESCAPE);
  intro.Key(SDLK_SPACE);
  intro.Press({0, 0});
  intro.Press({0, -3.3f});
  EXPECT_FALSE(intro.app().quitRequested());
  intro.StepSeconds(11.8f);
  EXPECT_EQ(intro.app().sceneIndex(), 3);
  EXPECT_FALSE(LoadSettings(intro.app().save().folder()).introSeen) << "not seen before its end";
  intro.StepSeconds(0.2f);
  EXPECT_EQ(intro.app().sceneIndex(), 1);
  EXPECT_TRUE(LoadSettings(intro.app().save().folder()).introSeen);
  intro.Step();
  auto* gm = intro.app().scene().FindWithTag("Tag_gameManager");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(intro.app().report()["maps"].back()["level"], 1) << "a new game plays map 1";
}

// Once seen, a click or a key goes to the game at once, and the game is a new one; the keys every
// scene has for itself (speed, frame rate, fullscreen) do not skip. Settings keep what they held.
TEST(Intro, OnceSeenAClickOrAKeySkipsItToANewGame) {
  struct Case {
    const char* name;
    std::function<void(FrontScene&)> act;
  };
  const Case cases[] = {{"click", [](FrontScene& f) { f.Press({2, 1}); }},
                        {"space", [](FrontScene& f) { f.Key(SDLK_SPACE); }},
                        {"escape", [](FrontScene& f) { f.Key(SDLK_ESCAPE); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrontScene intro(0);
    Settings before;
    before.speed = 2;
    before.introSeen = true;
    ASSERT_TRUE(SaveSettings(intro.app().save().folder(), before));
    intro.app().LoadScene(3);
    intro.Step();
    ASSERT_TRUE(intro.Find<StartManager>().skippable());
    for (eng::Key own : {SpeedControl::kKey, ShowFps::kToggleKey, eng::Key{SDLK_F11}}) intro.Key(own);
    intro.StepSeconds(1);
    ASSERT_EQ(intro.app().sceneIndex(), 3) << "a scene's own keys do not skip";
    c.act(intro);
    intro.Step();
    EXPECT_EQ(intro.app().sceneIndex(), 1);
    EXPECT_FALSE(intro.app().quitRequested());
    intro.Step();
    EXPECT_EQ(intro.app().report()["maps"].back()["level"], 1) << "a new game plays map 1";
    EXPECT_EQ(LoadSettings(intro.app().save().folder()), before);
  }
}

TEST(Intro, TheStoryIsTheSameInEnglishAndSimplifiedAndWrittenInTraditionalForTraditional) {
  struct Case {
    const char* lang;
    std::string first;
  };
  const Case cases[] = {{"en", kLines[0]}, {"zh", kLines[0]}, {"zh-Hant", "有一天，神厭倦了一切都是確定的生活"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    FrontScene intro(3, nullptr, c.lang);
    intro.StepSeconds(2.05f);
    EXPECT_EQ(intro.Find<StartManager>().tm->text, c.first);
  }
}

}  // namespace
