#include "game/events/DieManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/render/TextLabel.h"
#include "game/dice/DieSettle.h"
#include "game/events/DieDice.h"
#include "game/model/Texts.h"
#include "support/EventScene.h"

namespace {

using node::DieManager;
using C = DiceColor;

std::vector<node::DieDice*> Dice(EventScene& e) {
  std::vector<node::DieDice*> out;
  for (auto& obj : e.Manager<DieManager>().list_DiceObj)
    if (obj) out.push_back(obj->GetComponentInChildren<node::DieDice>());
  return out;
}

// The lines take 2 s each; the dice are laid out after the second.
bool WaitForDice(EventScene& e) {
  return e.StepUntil([&] { return !e.Manager<DieManager>().list_DiceObj.empty(); }, 5);
}

// The text of the voice's line `key` in the scene's language.
const std::string& Line(EventScene& e, const char* key) { return texts::Say(e.manager().lang, key); }

// Steps until the voice has typed line `key` whole.
bool Says(EventScene& e, const char* key, float seconds = 2.5f) {
  return e.StepUntil([&] { return e.Manager<DieManager>().tm->text == Line(e, key); }, seconds);
}

void ThrowAll(EventScene& e) {
  float dx = -0.3f;
  for (auto* d : Dice(e)) {
    e.Flick(d->gameObject(), {dx, 0.2f});
    dx = -dx;
  }
}

TEST(Revival, TheDecisionIsAnyPairOnceEveryDieHasReported) {
  struct Case {
    std::vector<C> colors;
    bool won;
  };
  const Case cases[] = {
      {{C::Red, C::Red}, true},
      {{C::Red, C::Blue}, false},
      {{C::Red, C::Yellow, C::Green, C::Blue}, false},
      {{C::Red, C::Yellow, C::Green, C::Yellow}, true},
      {{C::Blue, C::Green, C::Red, C::Yellow, C::Green}, true},
      {{C::Green}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(DieManager::AnyPair(c.colors), c.won) << c.colors.size() << " dice";
  // Every throw of five dice holds a pair, no throw of one does, and two win exactly when equal.
  for (int code = 0; code < 4 * 4 * 4 * 4 * 4; ++code) {
    std::vector<C> five;
    for (int d = 0, c = code; d < 5; ++d, c /= 4) five.push_back(static_cast<C>(c % 4));
    ASSERT_TRUE(DieManager::AnyPair(five)) << code;
    ASSERT_EQ(DieManager::AnyPair({five[0], five[1]}), five[0] == five[1]);
    ASSERT_FALSE(DieManager::AnyPair({five[0]}));
  }
  // Four dice can show four colours, so the revival die carries all of them.
  for (int colour = 0; colour < kDiceColorCount; ++colour)
    EXPECT_NE(std::find(DieManager::kFaces.begin(), DieManager::kFaces.end(), static_cast<C>(colour)),
              DieManager::kFaces.end());
  EXPECT_FLOAT_EQ(DieManager::DiceX(0, 5), -5);
  EXPECT_FLOAT_EQ(DieManager::DiceX(4, 5), 5);
  EXPECT_FLOAT_EQ(DieManager::DiceX(0, 2), -1.25f);
  EXPECT_FLOAT_EQ(DieManager::DiceX(0, 1), 0);
}

// The voice speaks Chinese whatever the language: English shows the Simplified lines as they
// are, Traditional their conversion.
TEST(Revival, TheVoiceSpeaksChineseInEveryLanguage) {
  struct Case {
    const char* key;
    const char* simplified;
    const char* traditional;
  };
  const Case cases[] = {
      {DieManager::kFirstLine, "你失败了,但你仍然有机会, 让我们玩个游戏吧", "你失敗了,但你仍然有機會, 讓我們玩個遊戲吧"},
      {DieManager::kReturnLine, "你又回来了,和上次一样， 但这次我要拿走你一个骰子", "你又回來了,和上次一樣， 但這次我要拿走你一個骰子"},
      {DieManager::kRulesLine, "扔出全部骰子,任意两个骰子相同即可复活", "扔出全部骰子,任意兩個骰子相同即可復活"},
      {DieManager::kWonLine, "你赢了,继续踏上旅途吧,祝你好运.", "你贏了,繼續踏上旅途吧,祝你好運."},
      {DieManager::kLostLine, "很遗憾,看来命运不站在你这边", "很遺憾,看來命運不站在你這邊"},
      {DieManager::kLostLine2, " 希望你下次能离我更近", " 希望你下次能離我更近"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts::Say(Lang::en, c.key), c.simplified) << c.key;
    EXPECT_EQ(texts::Say(Lang::zhHans, c.key), c.simplified) << c.key;
    EXPECT_EQ(texts::Say(Lang::zhHant, c.key), c.traditional) << c.key;
  }
}

// Two dice decide once both have reported: a pair revives, two colours end the run.
TEST(Revival, TwoDiceWinExactlyOnAPair) {
  for (bool pair : {true, false}) {
    SCOPED_TRACE(pair ? "pair" : "no pair");
    EventScene e;
    e.manager().DeadDiceAmount = 2;
    e.manager().Die();
    ASSERT_TRUE(WaitForDice(e));
    auto& revival = e.Manager<DieManager>();
    auto dice = Dice(e);
    ASSERT_EQ(dice.size(), 2u);
    revival.CheckDice(C::Blue, dice[0]->gameObject());
    e.game.StepSeconds(2.5f);
    EXPECT_EQ(revival.tm->text, Line(e, DieManager::kRulesLine)) << "waits for the other die";
    revival.CheckDice(pair ? C::Blue : C::Red, dice[1]->gameObject());
    EXPECT_TRUE(Says(e, pair ? DieManager::kWonLine : DieManager::kLostLine));
  }
}

// Five dice among four colours always hold a pair: thrown for real, the party revives, the
// dice go, the next game opens with the returning player's line and one die fewer.
TEST(Revival, FiveDiceAlwaysWinAndTheNextGameHasOneDieFewer) {
  EventScene e;
  const int hp = e.team().teamHp;
  e.manager().Die();
  e.game.Step();
  EXPECT_EQ(e.manager().gameState, enum_gameState::dead);
  auto& revival = e.Manager<DieManager>();
  EXPECT_TRUE(Says(e, DieManager::kFirstLine));
  ASSERT_TRUE(WaitForDice(e));
  EXPECT_EQ(revival.tm->text, Line(e, DieManager::kRulesLine));
  ASSERT_EQ(Dice(e).size(), 5u);
  ThrowAll(e);
  for (auto* d : Dice(e)) EXPECT_FALSE(d->canRote);
  ASSERT_TRUE(e.StepUntil([&] { return revival.list_diceColor.size() == 5; }, 20));
  ASSERT_TRUE(e.StepUntil([&] { return revival.list_DiceObj.empty(); }, 3)) << "the dice of a won game go";
  EXPECT_EQ(e.manager().DeadDiceAmount, 4);
  e.game.StepSeconds(GameManager::kFadeIn + 0.1f);
  EXPECT_EQ(e.manager().gameState, enum_gameState::map);
  EXPECT_EQ(e.team().teamHp, hp);

  e.manager().Die();
  EXPECT_TRUE(Says(e, DieManager::kReturnLine));
  ASSERT_TRUE(WaitForDice(e));
  EXPECT_EQ(Dice(e).size(), 4u);
  EXPECT_TRUE(revival.list_diceColor.empty());
}

// One die can make no pair: the two losing lines, then the save is gone and the title opens.
TEST(Revival, OneDieAlwaysLosesAndDeletesTheSave) {
  EventScene e;
  e.manager().DeadDiceAmount = 1;
  e.manager().SaveData();
  e.game.Step();
  ASSERT_TRUE(std::filesystem::exists(e.game.folder().saveFile()));
  e.manager().Die();
  ASSERT_TRUE(WaitForDice(e));
  auto& revival = e.Manager<DieManager>();
  ThrowAll(e);
  ASSERT_TRUE(e.StepUntil([&] { return revival.list_diceColor.size() == 1; }, 20));
  EXPECT_TRUE(Says(e, DieManager::kLostLine));
  EXPECT_EQ(revival.list_DiceObj.size(), 1u) << "the dice of a lost game stay";
  ASSERT_TRUE(Says(e, DieManager::kLostLine2));
  EXPECT_TRUE(e.StepUntil([&] { return e.game.app().sceneIndex() == 0; }, 2.1f));
  EXPECT_FALSE(std::filesystem::exists(e.game.folder().saveFile()));
  EXPECT_EQ(e.game.app().outcome(), "gameover");
}

// A revival die is thrown once; the flick of a thrown die does nothing.
TEST(Revival, EachDieIsThrownOnce) {
  EventScene e;
  e.manager().Die();
  ASSERT_TRUE(WaitForDice(e));
  eng::Ref<node::DieDice> die(Dice(e)[2]);
  e.Flick(die->gameObject(), {0.3f, 0.3f});
  ASSERT_EQ(die->state, DiceState::Rolling);
  ASSERT_TRUE(e.StepUntil([&] { return die->state == DiceState::Back; }, 20));
  e.Flick(die->gameObject(), {0.3f, 0.3f});
  EXPECT_EQ(die->state, DiceState::Back);
  EXPECT_EQ(e.Manager<DieManager>().list_diceColor.size(), 1u);
  for (auto* d : Dice(e)) {
    if (d != die.get()) {
      EXPECT_TRUE(d->canRote) << "the others wait for their own throw";
    }
  }
}

}  // namespace

namespace {

// A die struck by another in the frame between settling and being read is not read cocked: it
// rolls on, settles flat and reports once.
TEST(Revival, ADieKnockedOverAsItSettlesRollsOnBeforeItIsRead) {
  EventScene e;
  e.manager().Die();
  ASSERT_TRUE(WaitForDice(e));
  auto& revival = e.Manager<DieManager>();
  node::DieDice* die = Dice(e).front();
  e.game.Step();  // its first frame
  die->eject({0, 0});
  ASSERT_TRUE(e.StepUntil([&] { return die->state == DiceState::Stop; }, 20));
  // The blow, before the die's next frame: tipped onto an edge.
  die->transform().SetRotation(eng::Quat::AngleAxis(40, {1, 0, 0}) * die->transform().rotation());
  e.game.Step();
  EXPECT_EQ(die->state, DiceState::Rolling);
  EXPECT_TRUE(revival.list_diceColor.empty());
  ASSERT_TRUE(e.StepUntil([&] { return die->state == DiceState::Back; }, 20));
  EXPECT_LE(DieTilt(die->transform().rotation()), DieSettle::kFlatDegrees);
  EXPECT_EQ(revival.list_diceColor.size(), 1u);
}

// The revival game joins the run report's step of the battle that was lost.
TEST(Revival, TheReportTellsTheGameOfTheLostBattle) {
  EventScene e;
  e.game.app().report()["steps"] = nlohmann::json::array({{{"type", "敌人"}}});
  e.manager().Die();
  ASSERT_TRUE(WaitForDice(e));
  ThrowAll(e);
  auto& revival = e.Manager<DieManager>();
  ASSERT_TRUE(e.StepUntil([&] { return revival.list_diceColor.size() == 5; }, 20));
  const nlohmann::json& entry = e.game.app().report()["steps"].back()["revival"];
  EXPECT_EQ(entry["dice"], 5);
  EXPECT_EQ(entry["won"], true);
  ASSERT_EQ(entry["colors"].size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(entry["colors"][i], std::string(Name(revival.list_diceColor[i])));
}

}  // namespace
