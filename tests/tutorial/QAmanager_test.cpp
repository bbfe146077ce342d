// Tutorial cards in the real game scene: the topic chain, the 1 s lock with its noted release,
// the card keys in the save file and what they mark on the next start, and the card's place
// above the game.
//
// Most tests open the scene with the map topic already seen ("QA0" in the save), so the first
// map shows no card and each test starts the topic it is about.
#include "engine/save/SaveStore.h"
#include "game/tutorial/QAmanager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/GameScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct QaScene {
  GameScene game{GameSceneOptions{.open = false}};

  explicit QaScene(nlohmann::json save = {{"QA0", true}}) {
    if (!save.empty()) game.WriteSave(save);
    game.Open();
    game.Step();
  }
  QAmanager& qa() { return *game.managerObject().GetComponent<QAmanager>(); }
  eng::SpriteRenderer& card() { return *qa().QAspriteRenderer; }
  // A press and release at `at`, each in its own frame; the release is in the second frame.
  void Click(eng::Vec2 at = {0, 0}) {
    game.app().InjectNextFrame(eng::InputEvent::Down(at));
    game.Step();
    game.app().InjectNextFrame(eng::InputEvent::Up(at));
    game.Step();
  }
  std::vector<bool> marked() { return qa().list_QAisComplete; }
};

TEST(QAmanager, EachTopicPlaysItsCardsAndEndsOnItsLastCard) {
  struct Case {
    enum_QAisComplete topic;
    std::vector<int> cards;
  } cases[] = {
      {enum_QAisComplete::map, {0}},
      {enum_QAisComplete::battle, {1, 2}},
      {enum_QAisComplete::changeDice, {3, 4, 5}},
      {enum_QAisComplete::newMenber, {6, 7, 8}},
      {enum_QAisComplete::buff, {9}},
  };
  for (const Case& c : cases) {
    QaScene s;
    QAmanager& qa = s.qa();
    qa.list_QAisComplete.assign(QAmanager::kTopicCount, false);
    qa.LoadQa(static_cast<int>(c.topic));
    std::vector<int> shown;
    for (int guard = 0; qa.isQA && guard < 10; ++guard) {
      shown.push_back(qa.nowQAindex);
      qa.NextQA();
      s.game.StepSeconds(1.6f);  // the change has happened and the lock is over
    }
    EXPECT_EQ(shown, c.cards) << static_cast<int>(c.topic);
    EXPECT_FALSE(qa.isQA);
    s.game.StepSeconds(0.6f);
    EXPECT_LT(s.card().alpha(), 0.1f) << "the last card fades out";
    // Every card shown left its own key, the topic's entry is marked in memory.
    nlohmann::json save = s.game.ReadSave();
    for (int card : c.cards) EXPECT_EQ(save.value("QA" + std::to_string(card), false), true) << card;
    EXPECT_TRUE(qa.list_QAisComplete[static_cast<int>(c.topic)]);
  }
}

// One release passes one card, in every topic with several cards: the next card stays, however
// long, until a release of its own, and that release is taken the moment its lock is over.
TEST(QAmanager, OneReleasePassesExactlyOneCard) {
  for (const tutorial::Topic& topic : tutorial::kTopics) {
    if (topic.lastCard == topic.firstCard) continue;
    SCOPED_TRACE(static_cast<int>(topic.topic));
    QaScene s;
    QAmanager& qa = s.qa();
    qa.LoadQa(static_cast<int>(topic.topic));
    for (int card = topic.firstCard; card <= topic.lastCard; ++card) {
      ASSERT_TRUE(s.game.StepUntil([&] { return qa.canMouseUp; }, 3)) << card;
      ASSERT_EQ(qa.nowQAindex, card);
      s.Click();
      if (card == topic.lastCard) {
        EXPECT_FALSE(qa.isQA) << "passing the last card closes the topic";
        break;
      }
      EXPECT_EQ(qa.nowQAindex, card + 1);
      EXPECT_FALSE(qa.isMouseDown) << "the release is spent on the card it passed";
      s.game.StepSeconds(4.0f);
      EXPECT_TRUE(qa.isQA);
      EXPECT_EQ(qa.nowQAindex, card + 1) << "the next card waits for its own release";
      EXPECT_TRUE(qa.canMouseUp);
    }
  }
}

// The lock: 1 s from the moment the card is fully shown. A release while the card is shown and
// locked waits for the lock's end; one while the card is still coming in passes nothing, nor do
// Space and Enter then.
TEST(QAmanager, TheLockRunsFromTheFullyShownCardAndKeepsItsReleases) {
  QaScene s;
  QAmanager& qa = s.qa();
  qa.LoadQa(static_cast<int>(enum_QAisComplete::changeDice));
  ASSERT_TRUE(qa.isQA);
  EXPECT_EQ(qa.nowQAindex, 3);
  s.game.StepSeconds(0.2f);
  s.Click();  // the card is still fading in
  EXPECT_FALSE(qa.isMouseDown);
  ASSERT_TRUE(s.game.StepUntil([&] { return s.card().alpha() >= 1; }, 1));
  s.game.StepSeconds(0.3f);
  s.Click();
  EXPECT_EQ(qa.nowQAindex, 3) << "locked: the release is only noted";
  EXPECT_TRUE(qa.isMouseDown);
  s.game.StepSeconds(QAmanager::kLock - 0.3f - 2 * kFrame - 3 * kFrame);  // just before the lock ends
  EXPECT_EQ(qa.nowQAindex, 3);
  s.game.StepSeconds(6 * kFrame);
  EXPECT_EQ(qa.nowQAindex, 4) << "the noted release is applied when the lock ends";
  EXPECT_FALSE(qa.isMouseDown);

  // Card 4 changes in over 1 s; Space during the change passes nothing.
  s.game.StepSeconds(0.7f);
  s.game.app().InjectNextFrame(eng::InputEvent::KeyPress(SDLK_SPACE));
  s.game.Step();
  EXPECT_EQ(qa.nowQAindex, 4);
  EXPECT_FALSE(qa.isMouseDown);
  s.game.StepSeconds(0.3f + QAmanager::kLock + 0.1f);
  ASSERT_TRUE(qa.canMouseUp);
  EXPECT_EQ(qa.nowQAindex, 4);
  s.game.app().InjectNextFrame(eng::InputEvent::KeyPress(SDLK_RETURN));
  s.game.Step();
  EXPECT_EQ(qa.nowQAindex, 5) << "Enter passes an unlocked card";
}

// Through a whole topic, in, change and out: at no frame does a card show partly over the game,
// the map the first card draws doubled by the real one; the card shows only over the full veil.
TEST(QAmanager, ACardShowsOnlyOverTheFullVeilSoNothingShowsTwice) {
  QaScene s;
  QAmanager& qa = s.qa();
  ASSERT_TRUE(qa.QAveil);
  const eng::SpriteRenderer& veil = *qa.QAveil;
  EXPECT_EQ(veil.sortingOrder, s.card().sortingOrder - 1);
  EXPECT_EQ(veil.alpha(), 0) << "no veil before a tutorial";
  int partlyShown = 0, veiledOnly = 0;
  auto watch = [&](float seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      s.game.Step();
      const float card = s.card().alpha();
      if (card > 0) {
        EXPECT_FLOAT_EQ(veil.alpha(), 1) << "a card at alpha " << card << " over a veil at " << veil.alpha();
        partlyShown += card < 1;
      } else {
        veiledOnly += veil.alpha() > 0 && veil.alpha() < 1;
      }
    }
  };
  qa.LoadQa(static_cast<int>(enum_QAisComplete::battle));
  watch(1.2f);
  EXPECT_FLOAT_EQ(s.card().alpha(), 1);
  qa.NextQA();  // to the second card: out and in over the veil
  watch(2.2f);
  qa.NextQA();  // the last: out, then the veil
  watch(1.0f);
  EXPECT_EQ(s.card().alpha(), 0);
  EXPECT_EQ(veil.alpha(), 0) << "the game shows again";
  EXPECT_GT(partlyShown, 10) << "the card fades rather than jumps";
  EXPECT_GT(veiledOnly, 10) << "so does the veil";
}

// A card change: 0.5 s out with the old picture, then the new picture comes in over 0.5 s; the
// lock counts from the end of the fade-in.
TEST(QAmanager, ACardChangeFadesOutThenInAndLocksFromTheSwitch) {
  QaScene s;
  QAmanager& qa = s.qa();
  qa.LoadQa(static_cast<int>(enum_QAisComplete::battle));
  EXPECT_LT(s.card().alpha(), 0.1f) << "starts invisible";
  s.game.StepSeconds(0.55f);
  EXPECT_FLOAT_EQ(s.card().alpha(), 1);
  const eng::Sprite first = s.card().sprite;
  ASSERT_TRUE(first);
  s.game.StepSeconds(0.6f);
  EXPECT_FALSE(qa.canMouseUp) << "fully shown for 0.6 s only";
  s.game.StepSeconds(0.5f);
  ASSERT_TRUE(qa.canMouseUp);

  qa.NextQA();
  EXPECT_EQ(qa.nowQAindex, 2);
  s.game.StepSeconds(0.5f - 2 * kFrame);
  EXPECT_EQ(s.card().sprite, first) << "the old card is fading out";
  EXPECT_GT(s.card().alpha(), 0);
  s.game.StepSeconds(3 * kFrame);
  EXPECT_NE(s.card().sprite, first);
  EXPECT_EQ(s.card().sprite, qa.list_QApic[2]);
  s.game.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(s.card().alpha(), 1);
  s.game.StepSeconds(QAmanager::kLock - 4 * kFrame);
  EXPECT_FALSE(qa.canMouseUp);
  s.game.StepSeconds(6 * kFrame);
  EXPECT_TRUE(qa.canMouseUp);
}

// The card keys carry card indices; a topic counts as seen on the next start when its first
// card's key exists, so a topic seen never marks a later one. Only the key's existence counts.
TEST(QAmanager, CardKeysMarkTopicsOnTheNextStart) {
  {  // one app at a time: this scene closes before the next opens
  QaScene s;
  s.qa().LoadQa(static_cast<int>(enum_QAisComplete::battle));
  s.game.StepSeconds(1.1f);
  s.qa().NextQA();
  s.game.Step();
  s.game.Reopen();
  s.game.Step();
  EXPECT_EQ(s.marked(), (std::vector<bool>{true, true, false, false, false}));

  s.qa().LoadQa(static_cast<int>(enum_QAisComplete::changeDice));
  for (int k = 0; k < 2; ++k) {
    s.game.StepSeconds(1.6f);
    s.qa().NextQA();
  }
  s.game.Step();
  s.game.Reopen();
  s.game.Step();
  EXPECT_EQ(s.marked(), (std::vector<bool>{true, true, true, false, false}));
  }

  QaScene valueIgnored({{"QA0", true}, {"QA3", false}});
  EXPECT_EQ(valueIgnored.marked(), (std::vector<bool>{true, false, true, false, false}));

  // Cards past a topic's first (the battle's second card) mark nothing on their own.
  QaScene laterCards({{"QA0", true}, {"QA2", true}, {"QA7", true}});
  EXPECT_EQ(laterCards.marked(), (std::vector<bool>{true, false, false, false, false}));
}

// A seen topic, and a value that is no topic, leave everything as it was: nothing marked, no
// card, no key, no blocker.
TEST(QAmanager, SeenTopicsAndValuesOutsideTheTopicsShowNothing) {
  for (int topic : {0, -1, 5, 10, 1000}) {
    QaScene s;
    QAmanager& qa = s.qa();
    const size_t keys = s.game.app().save().size();
    qa.LoadQa(topic);
    s.game.StepSeconds(0.6f);
    EXPECT_FALSE(qa.isQA) << topic;
    EXPECT_EQ(s.card().alpha(), 0) << topic;
    EXPECT_FALSE(qa.QAblocker->enabled) << topic;
    EXPECT_EQ(s.marked(), (std::vector<bool>{true, false, false, false, false})) << topic;
    EXPECT_EQ(s.game.app().save().size(), keys) << topic;
  }
}

// Counts presses that reach a button under the card.
class PressCounter : public eng::Component {
 public:
  int presses = 0;
  void OnPointerDown() override { ++presses; }
};

TEST(QAmanager, TheCardKeepsPressesFromWhatLiesBeneath) {
  QaScene s;
  eng::GameObject& button = s.game.app().scene().CreateObject("button under the card");
  button.transform().SetLocalPosition({3, -2, 0});
  auto& box = button.AddComponent<eng::BoxCollider>();
  box.SetTrigger(true);
  box.sortingOrder = 1000000;
  auto& counter = button.AddComponent<PressCounter>();

  // Locked: the press is the card's, and the noted release closes the card when the lock ends.
  s.qa().LoadQa(static_cast<int>(enum_QAisComplete::buff));
  s.game.StepSeconds(QAmanager::kFade + 0.1f);
  s.Click({3, -2});
  EXPECT_EQ(counter.presses, 0) << "the card took the press";
  s.game.StepSeconds(1.0f);
  EXPECT_FALSE(s.qa().isQA);
  s.Click({3, -2});
  EXPECT_EQ(counter.presses, 1) << "with the card closed, presses reach the game again";

  // Unlocked: the press that closes the card is the card's too.
  s.game.StepSeconds(0.6f);  // the closed card has faded out
  s.qa().list_QAisComplete[4] = false;
  s.qa().LoadQa(static_cast<int>(enum_QAisComplete::buff));
  s.game.StepSeconds(QAmanager::kFade + QAmanager::kLock + 0.1f);
  s.Click({3, -2});
  EXPECT_FALSE(s.qa().isQA);
  EXPECT_EQ(counter.presses, 1);
  s.Click({3, -2});
  EXPECT_EQ(counter.presses, 2);
}

// The card covers the game and stays under the black curtain. With FATEROLL_QA_CARDS set to a
// folder, the shot of the card in the scene is written there as scene.png.
TEST(QAmanager, TheCardIsDrawnOverTheGameAndUnderTheCurtain) {
  QaScene s;
  auto renderer = eng::Renderer::Offscreen(480, 270);
  ASSERT_NE(renderer, nullptr);
  auto shot = [&] {
    renderer->Draw(s.game.app().scene());
    return renderer->ReadPixels();
  };
  eng::Pixels game = shot();
  s.qa().list_QAisComplete[0] = false;
  s.qa().LoadQa(static_cast<int>(enum_QAisComplete::map));
  s.game.StepSeconds(0.6f);
  eng::Pixels card = shot();
  if (const char* dir = std::getenv("FATEROLL_QA_CARDS"); dir && *dir) renderer->SaveScreenshot(std::string(dir) + "/scene.png");
  // A grid of 30 x 30 samples over the whole field.
  int differing = 0;
  for (int y = 0; y < 270; y += 9)
    for (int x = 0; x < 480; x += 16) differing += card.At(x, y) != game.At(x, y);
  EXPECT_GT(differing, 30 * 30 * 9 / 10) << "the card hides nearly all of the game";

  s.game.curtain().SetAlpha(1);
  eng::Pixels dark = shot();
  auto px = dark.At(240, 135);
  EXPECT_EQ(px[0] + px[1] + px[2], 0);
}

}  // namespace
