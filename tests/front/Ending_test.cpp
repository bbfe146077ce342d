/*
 * Plays the ending scene, index 2, against the clock. A closing text is typed and then
 * overwritten, a picture fades in at 7 s, and from then on one click shows the thanks and the next
 * returns to the title, scene 0. The save is deleted and the outcome set as the scene opens, not
 * on leaving it. Times in the tests add up from the start of the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "support/FrontScene.h"
#include "game/flow/GameManager.h"
#include "game/front/EndManager.h"
#include "game/front/StartButton.h"

namespace {

const std::string kClosing =
    "Eventually\nyou and your team challenged the god and won the game \n the world recovered from the magic and "
    "everything returned to usual";
const std::string kAfterthought = "Should have been like this……";

// Handed to the scene when it is built, so there is a save on disk for the ending to delete.
const nlohmann::json kSaveOfMapEight = {{"mapLevel", 8}, {"teamHP", 30}};

// The first thanks object stands for the whole list here; the click test checks the others too.
bool ThanksShown(EndManager& end) { return end.list_thankObj[0]->activeSelf(); }

TEST(Ending, TypesTheClosingTextThenWritesTheAfterthoughtOverIt) {
  FrontScene ending(2);
  EndManager& end = ending.Find<EndManager>();
  ending.StepSeconds(1.5f);
  // Comparing with a prefix of the text's own length avoids fixing how many letters are typed by
  // 1.5 s; the next check makes sure it is not finished.
  EXPECT_EQ(end.tm->text, kClosing.substr(0, end.tm->text.size()));
  EXPECT_LT(end.tm->text.size(), kClosing.size());
  ending.StepSeconds(1.6f);
  EXPECT_EQ(end.tm->text, kClosing);
  ending.StepSeconds(2.15f);  // 5.25 s: half of the afterthought over what is left of the closing text
  const std::string& mixed = end.tm->text;
  EXPECT_EQ(mixed.rfind("Should hav", 0), 0u) << mixed;
  // "your team" starts at offset 19 of the closing text, so together with the check above about 10
  // to 19 characters may have been overwritten by now.
  EXPECT_NE(mixed.find("your team"), std::string::npos) << "the old text is still being replaced: " << mixed;
  ending.StepSeconds(0.3f);
  EXPECT_EQ(end.tm->text, kAfterthought);
  EXPECT_FALSE(end.sprRen->activeSelf());
  ending.StepSeconds(1.5f);  // 7.05 s
  EXPECT_EQ(end.tm->text, "");
  EXPECT_TRUE(end.sprRen->activeSelf());
  // The fade has run for only 0.05 s, so the picture is active but still almost transparent.
  EXPECT_LT(end.sprRen->GetComponent<eng::SpriteRenderer>()->alpha(), 0.2f);
  EXPECT_TRUE(end.canMouseDown);
  ending.StepSeconds(1);
  EXPECT_FLOAT_EQ(end.sprRen->GetComponent<eng::SpriteRenderer>()->alpha(), 1);
}

TEST(Ending, ClicksBeforeSevenSecondsDoNothingThenThanksThenTheTitle) {
  FrontScene ending(2, kSaveOfMapEight);
  EndManager& end = ending.Find<EndManager>();
  for (float t : {0.5f, 3.0f, 6.5f}) {
    // Steps to an absolute time: the frames already run, including those spent on the previous
    // click, are taken off t.
    ending.StepSeconds(t - static_cast<float>(ending.app().frame()) / 60);
    ending.Press({0, 0});
    EXPECT_FALSE(ThanksShown(end)) << "click at " << t << " s";
  }
  ending.StepSeconds(1);
  ending.Press({0, 0});
  EXPECT_TRUE(ThanksShown(end));
  EXPECT_FALSE(end.sprRen->activeSelf());
  for (auto& obj : end.list_thankObj) EXPECT_TRUE(obj->activeSelf());
  // The click that brings up the thanks must not also leave the scene.
  EXPECT_EQ(ending.app().sceneIndex(), 2);

  ending.Step(10);  // a click while the pictures are still fading in already leaves
  ASSERT_LT(end.list_thankObj[0]->GetComponent<eng::SpriteRenderer>()->alpha(), 1);
  ending.Press({0, 0});
  EXPECT_EQ(ending.app().sceneIndex(), 0);
  EXPECT_FALSE(ending.saveOnDisk());
}

TEST(Ending, TheRunIsOverWhenTheEndingOpens) {
  // A player who closes the game before the last click finds nothing to continue.
  FrontScene ending(2, kSaveOfMapEight);
  ending.Step();
  EXPECT_FALSE(ending.saveOnDisk());
  EXPECT_EQ(ending.app().outcome(), "ending");
  ending.app().LoadScene(0);
  ending.Step(2);
  auto buttons = ending.app().scene().FindComponents<StartButton>();
  ASSERT_EQ(buttons.size(), 2u);
  // With no save left, the collider of the continue button is off and that of the new game button
  // is on.
  for (StartButton* b : buttons)
    EXPECT_EQ(b->GetComponent<eng::BoxCollider>()->enabled, b->isNew) << (b->isNew ? "new game" : "continue");
}

// Reaches the ending out of the game scene instead of opening it directly, so the save written on
// the way must be gone as well.
TEST(Ending, WinningTheLastMapLeadsThereAndLeavesNoSave) {
  FrontScene game(1);
  game.Step();
  game.WinTheLastMap();  // map 9 is built and saved, then the ending opens
  ASSERT_EQ(game.app().sceneIndex(), 2);
  game.Step();
  EXPECT_FALSE(game.saveOnDisk());
  EXPECT_EQ(game.app().outcome(), "ending");
}

TEST(Ending, EscapeQuitsInEveryState) {
  struct Case {
    const char* name;
    float seconds;
    int clicks;
  };
  const Case cases[] = {{"typing", 1, 0}, {"picture", 7.5f, 0}, {"thanks", 7.5f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrontScene ending(2);
    ending.StepSeconds(c.seconds);
    for (int i = 0; i < c.clicks; ++i) ending.Press({0, 0});
    // Makes sure the clicks have not already led to the title, where Escape would be tested on the
    // wrong scene.
    ASSERT_EQ(ending.app().sceneIndex(), 2);
    ending.Key(SDLK_ESCAPE);
    EXPECT_TRUE(ending.app().quitRequested());
    EXPECT_EQ(ending.app().outcome(), "ending") << "quitting keeps how the run ended";
  }
}

TEST(Ending, SaysWhatAClickDoesOnceClicksCount) {
  FrontScene ending(2);
  EndManager& end = ending.Find<EndManager>();
  // 6.9 s and 7.1 s lie on either side of the 7 s from which clicks count, so the hint must appear
  // between them.
  ending.StepSeconds(6.9f);
  EXPECT_EQ(end.hint->text, "");
  ending.StepSeconds(0.2f);
  EXPECT_EQ(end.hint->text, end.hintPicture);
  ending.Press({0, 0});
  EXPECT_EQ(end.hint->text, end.hintThanks);
}

}  // namespace
