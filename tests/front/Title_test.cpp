/*
 * Drives the title screen, scene 0, with and without a saved run, and checks what its two start
 * buttons and its resume line do. Each scene test builds a FrontScene, optionally seeded with save
 * JSON and a language, and then presses buttons at the positions where they lie. The outcome is
 * read from the scene index, the save and the components. Continue leads to scene 1 and a new game
 * to scene 3. The last test skips the screen's text and reads the save through ReadSavedRun
 * directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/save/SaveStore.h"
#include "support/FrontScene.h"
#include "game/flow/GameManager.h"
#include "game/front/MenuManager.h"
#include "game/front/SavedRun.h"
#include "game/front/StartButton.h"

namespace {

// The two buttons share one component type and differ only in isNew. With no match the test is
// marked failed but keeps running, so a fallback button is returned to give the caller a valid
// reference.
StartButton& Button(FrontScene& title, bool isNew) {
  for (StartButton* b : title.app().scene().FindComponents<StartButton>())
    if (b->isNew == isNew) return *b;
  ADD_FAILURE() << "no " << (isNew ? "new-game" : "continue") << " button";
  return title.Find<StartButton>();
}

eng::Vec2 At(StartButton& b) { return b.transform().position().xy(); }

// A missing label gives an empty string, so the caller's text comparison fails instead of
// dereferencing null.
std::string ResumeText(FrontScene& title) {
  eng::GameObject* obj = title.app().scene().Find("resume");
  return obj ? obj->GetComponent<eng::TextLabel>()->text : "";
}

// A save as the game writes it at the start of map 3: map level 2, a changed party, two dice.
nlohmann::json SaveAtMapThree() {
  nlohmann::json s = {{"mapLevel", 2}, {"firCha", 7}, {"secCha", 1}, {"thrCha", 2}, {"forCha", 12},
                      {"firChaAtk", 9}, {"secChaAtk", 6}, {"thrChaAtk", 6}, {"forChaAtk", 6},
                      {"teamHP", 17}, {"deadDiceAmount", 4}};
  // Keys are the die's index followed by the face's, dice00 to dice15, and the faces run 0, 1, 2,
  // 3, 0, 1.
  for (int d = 0; d < 2; ++d)
    for (int f = 0; f < 6; ++f) s["dice" + std::to_string(d) + std::to_string(f)] = f % 4;
  return s;
}

TEST(Title, WithoutASaveContinueIsGreyAndCannotBePressed) {
  FrontScene title(0);
  title.Step();
  StartButton& cont = Button(title, false);
  EXPECT_FALSE(cont.GetComponent<eng::BoxCollider>()->enabled);
  EXPECT_EQ(cont.GetComponent<eng::SpriteRenderer>()->color, (eng::Color{0.4f, 0.4f, 0.4f, 1}));
  EXPECT_EQ(Button(title, true).GetComponent<eng::SpriteRenderer>()->color, eng::Color::White());
  EXPECT_EQ(ResumeText(title), "No saved run yet");

  // The press lands where the button is drawn, so only its disabled collider keeps the title up.
  title.Press(At(cont));
  title.Step();
  EXPECT_EQ(title.app().sceneIndex(), 0);
}

TEST(Title, ContinueSaysWhatItResumesAndOpensTheSavedMap) {
  FrontScene title(0, SaveAtMapThree());
  title.Step();
  StartButton& cont = Button(title, false);
  EXPECT_TRUE(cont.GetComponent<eng::BoxCollider>()->enabled);
  EXPECT_EQ(cont.GetComponent<eng::SpriteRenderer>()->color, eng::Color::White());
  EXPECT_EQ(ResumeText(title), "Map 3 · HP 17 · 2 dice");

  title.Press(At(cont));
  EXPECT_EQ(title.app().sceneIndex(), 1) << "continue skips the intro";
  // The save holds level 2; once the game scene has run its first frame the manager stands at 3,
  // the number the resume line promised.
  title.Step();
  auto* gm = title.app().scene().FindWithTag("Tag_gameManager")->GetComponent<GameManager>();
  EXPECT_EQ(gm->mapLevel, 3);
  EXPECT_EQ(title.app().report()["maps"].back()["level"], 3);
}

TEST(Title, ContinueDecidesOnceWhenTheButtonStarts) {
  FrontScene title(0);
  title.Step();
  // Written after the first frame, when the button has already found no save. The assertion below
  // proves the save reached the disk, so a collider still disabled means the choice was not made
  // again.
  title.app().save().SaveInt("mapLevel", 4);  // a save appearing during the visit
  title.Step(2);
  ASSERT_TRUE(title.saveOnDisk());
  EXPECT_FALSE(Button(title, false).GetComponent<eng::BoxCollider>()->enabled);
}

TEST(Title, NewGameDeletesTheSaveThenPlaysTheIntro) {
  FrontScene title(0, SaveAtMapThree());
  title.Step();
  title.Press(At(Button(title, true)));
  // Both the file and the loaded values must go, or the old run could still be read after the
  // press.
  EXPECT_FALSE(title.saveOnDisk());
  EXPECT_FALSE(title.app().save().HasKey("mapLevel"));
  EXPECT_EQ(title.app().sceneIndex(), 3);
}

TEST(Title, NewGameWithoutASaveStillStarts) {
  FrontScene title(0);
  title.Step();
  title.Press(At(Button(title, true)));
  EXPECT_EQ(title.app().sceneIndex(), 3);
}

TEST(Title, RunsAtThreeHundredFramesASecondAndEscapeQuits) {
  FrontScene title(0);
  title.Step();
  EXPECT_EQ(title.app().targetFrameRate(), MenuManager::kTargetFrameRate);
  EXPECT_EQ(MenuManager::kTargetFrameRate, 300);
  EXPECT_FALSE(title.app().quitRequested());
  // No map is under way on the title, so a single Escape quits without a question.
  title.Key(SDLK_ESCAPE);
  EXPECT_TRUE(title.app().quitRequested());
}

TEST(Title, LeavingItGivesTheGameItsOwnFrameRateBack) {
  // The game's screens measure a flick over one frame, so they keep the rate they had.
  FrontScene title(0);
  // Read before the first frame, because by the end of that frame the rate is already 300.
  const int before = title.app().targetFrameRate();
  title.Step();
  ASSERT_EQ(title.app().targetFrameRate(), 300);
  title.Press(At(Button(title, true)));
  ASSERT_EQ(title.app().sceneIndex(), 3);
  EXPECT_EQ(title.app().targetFrameRate(), before);
}

TEST(Title, ReadableInEveryLanguage) {
  struct Case {
    const char* lang;
    const char* noSave;
    const char* withSave;
  };
  const Case cases[] = {
      {"en", "No saved run yet", "Map 3 · HP 17 · 2 dice"},
      {"zh", "还没有存档", "第 3 张地图 · 生命 17 · 骰子 2"},
      {"zh-Hant", "還沒有存檔", "第 3 張地圖 · 生命 17 · 骰子 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // No frame is stepped here: the resume line must be in place as soon as the scene is built.
    FrontScene empty(0, nullptr, c.lang);
    EXPECT_EQ(ResumeText(empty), c.noSave);
    FrontScene saved(0, SaveAtMapThree(), c.lang);
    EXPECT_EQ(ResumeText(saved), c.withSave);
  }
  // English changes its noun for a single die, while the Chinese line only changes the number.
  EXPECT_EQ(SavedRunLine({1, {}, 20, 1}, Lang::en), "Map 1 · HP 20 · 1 die");
  EXPECT_EQ(SavedRunLine({1, {}, 20, 1}, Lang::zhHans), "第 1 张地图 · 生命 20 · 骰子 1");
}

TEST(SavedRun, ReadsTheSaveAsTheGameWouldResumeIt) {
  struct Case {
    const char* name;
    nlohmann::json save;
    int map, teamHp, dice;
    enum_cha first;
  };
  const Case cases[] = {
      // Keys a new game's first save has not written yet read as the data file's start.
      {"bare map level", {{"mapLevel", 0}}, 1, 20, 4, enum_cha::Spellsword},
      {"middle of the run", SaveAtMapThree(), 3, 17, 2, enum_cha::Ninja},
      // A level the game would not use either: the title shows the first map, not a tenth.
      {"map level out of range", {{"mapLevel", 12}}, 1, 20, 4, enum_cha::Spellsword},
      {"bad member", {{"mapLevel", 7}, {"firCha", 40}}, 8, 20, 4, enum_cha::Spellsword},
      // Written as map 8 was won: its run goes on into the ending, not to a ninth map.
      {"the last map won", {{"mapLevel", 8}}, 8, 20, 4, enum_cha::Spellsword},
  };
  // A stored level from 0 to 7 resumes one map higher, so 7 gives map 8, but 8 stays at 8 and 12
  // falls back to 1. Values fall back one by one: the bad member 40 becomes the Spellsword while
  // its save's level 7 still counts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrontScene title(0, c.save);
    SavedRun run = ReadSavedRun(title.app().save());
    EXPECT_EQ(run.map, c.map);
    EXPECT_EQ(run.teamHp, c.teamHp);
    EXPECT_EQ(run.dice, c.dice);
    // Stops the test before the index below could run past an empty list.
    ASSERT_EQ(run.members.size(), 4u);
    EXPECT_EQ(run.members[0], c.first);
  }
}

}  // namespace
