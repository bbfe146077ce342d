// What the battle says as it goes: the banner once a battle is won or lost, shown before the
// battle leaves (and before the revival game), in every language, never in the way of a press;
// and the hint line after an enemy turn in which no enemy acted, which holds no turn back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "game/model/Texts.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel.h"
#include "game/battle/BattleBanner.h"
#include "game/battle/TurnBanner.h"
#include "game/flow/GameSpeed.h"
#include "support/EnemySide.h"

namespace {

using battle::BattleBanner;
using battle::TurnBanner;

std::vector<std::vector<DiceColor>> RedDice(int n) { return std::vector<std::vector<DiceColor>>(n, Faces(DiceColor::Red)); }

BattleBanner& Outcome(BattleScene& b) { return *b.scene().Find("BattleBanner")->GetComponent<BattleBanner>(); }
TurnBanner& Turn(BattleScene& b) { return *b.scene().Find("TurnBanner")->GetComponent<TurnBanner>(); }
std::string Hint(BattleScene& b) { return Turn(b).hintLabel->text; }

struct AtSpeed {
  explicit AtSpeed(int speed) { game_speed::Set(speed); }
  ~AtSpeed() { game_speed::Set(1); }
};

TEST(BattleBanner, AWinAndALossShowTheirWordBeforeTheBattleLeavesInEveryLanguage) {
  struct Case {
    const char* lang;
    bool won;
    const char* word;
  };
  const Case cases[] = {{"en", true, "Victory"}, {"zh-Hans", true, "胜利"}, {"zh-Hant", true, "勝利"},
                        {"en", false, "Defeat"}, {"zh-Hans", false, "战败"}, {"zh-Hant", false, "戰敗"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + (c.won ? " won" : " lost"));
    BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(2), 7, c.lang, 10);
    b.Start({{enum_cha::Bruiser, 2}}, 6);
    BattleBanner& banner = Outcome(b);
    EXPECT_FALSE(banner.banner->activeSelf());
    bool shownWhenEnded = false;
    b.bm().OnBattleWin.Subscribe(&shownWhenEnded, [&] { shownWhenEnded = banner.banner->activeInHierarchy(); });
    b.bm().UnderDamage(c.won, c.won ? 6 : 10);
    b.game.Step();
    ASSERT_TRUE(banner.banner->activeInHierarchy()) << "shown in the frame after the blow";
    EXPECT_EQ(banner.word->text, c.word);
    EXPECT_EQ(banner.shown(), c.won ? BattleBanner::Outcome::Won : BattleBanner::Outcome::Lost);
    // It takes no press: nothing in it has a collider.
    std::vector<eng::BoxCollider*> boxes;
    banner.banner->GetComponentsInChildren(boxes);
    EXPECT_TRUE(boxes.empty());
    b.game.StepSeconds(battle::BattleManager::kWinDelay + 0.05f);
    EXPECT_TRUE(shownWhenEnded) << "still up as the battle ends";
    if (!c.won) {
      // Up until the curtain closes over the field for the revival game.
      b.game.StepSeconds(battle::BattleManager::kDieDelay);
      EXPECT_TRUE(banner.banner->activeInHierarchy());
    }
  }
}

TEST(BattleBanner, ItPopsInWithinItsTimeAtOneAndFourTimesAndTheNextBattleStartsWithout) {
  for (int speed : {1, 4}) {
    SCOPED_TRACE(speed);
    BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(2));
    b.Start({{enum_cha::Bruiser, 2}}, 6);
    AtSpeed fast(speed);
    b.bm().UnderDamage(true, 6);
    b.game.Step();
    eng::GameObject& shown = *Outcome(b).banner;
    EXPECT_LT(shown.transform().localScale().x, 1.0f) << "it grows in";
    const double from = eng::Time::time();
    ASSERT_TRUE(b.StepUntil([&] { return std::fabs(shown.transform().localScale().x - 1.0f) < 1e-3f; }, 2));
    EXPECT_LE(eng::Time::time() - from, BattleBanner::kPopSeconds + speed / 60.0 + 1e-3);
  }
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(2));
  b.Start({{enum_cha::Bruiser, 2}}, 6);
  b.bm().UnderDamage(true, 6);
  b.game.Step();
  b.Start({{enum_cha::Bruiser, 2}}, 6);
  EXPECT_FALSE(Outcome(b).banner->activeInHierarchy());
}

TEST(TurnBanner, AnEnemyTurnInWhichNoEnemyActedSaysSoWithoutHoldingTheTurn) {
  for (int speed : {1, 4}) {
    SCOPED_TRACE(speed);
    BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(1));
    b.Start({{enum_cha::Spellsword, 2}}, 50, 2);
    SilentEnemyDice(b);
    AtSpeed fast(speed);
    EndPartyTurn(b);
    b.enemies().DiceAmount = 1;
    b.enemies().CheckDice(DiceColor::Blue);  // the Spellsword wants red: it cannot act
    EXPECT_FALSE(b.enemy(0).actedThisTurn);
    ASSERT_EQ(b.bm().turnState, enum_TurnState::enemyEnd) << "nobody to wait for";
    b.game.Step();
    b.game.Step();
    EXPECT_EQ(b.bm().turnState, enum_TurnState::friendMain) << "the turn is not held back";
    EXPECT_EQ(Hint(b), "No enemy could act");
    const double from = eng::Time::time();
    ASSERT_TRUE(b.StepUntil([&] { return Hint(b) != "No enemy could act"; }, 5));
    EXPECT_NEAR(eng::Time::time() - from, TurnBanner::kNoticeSeconds, speed / 60.0 * 2 + 1e-3);
    EXPECT_EQ(Hint(b), texts::Say(Lang::en, "battle.hint_roll"));
  }
}

// Each die can be placed as soon as it is read: the hint asks for payment then, and the die goes
// onto a slot while the others still roll.
TEST(TurnBanner, TheFirstDieAtRestEndsTheWaitAndCanBePlacedWhileOthersRoll) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(8));
  b.Start({{enum_cha::Bruiser, 2}}, 50);
  b.bm().RollAllDice();
  b.game.Step();
  EXPECT_EQ(Hint(b), texts::Say(Lang::en, "battle.hint_rolling"));
  battle::DiceController* first = nullptr;
  ASSERT_TRUE(b.StepUntil([&] {
    for (auto* d : b.Thrown())
      if (d->state == DiceState::Back) first = d;
    return first != nullptr;
  }, 5));
  b.game.Step();
  const auto still = [&] {
    int rolling = 0;
    for (auto* d : b.Thrown()) rolling += d->state != DiceState::Back;
    return rolling;
  };
  ASSERT_GT(still(), 0) << "the fixture must leave dice rolling";
  EXPECT_EQ(Hint(b), texts::Say(Lang::en, "battle.hint_pay"));
  battle::Cost& slot = *b.member(0).list_cost.at(0);
  first->PickUp();
  ASSERT_TRUE(first->DropAt(BattleScene::At(slot.gameObject())));
  EXPECT_TRUE(slot.state);
  EXPECT_GT(still(), 0);
}

TEST(TurnBanner, AnEnemyTurnInWhichAnEnemyActedSaysNothingOfIt) {
  BattleScene b({{enum_cha::Spellsword, 3}}, RedDice(1));
  b.Start({{enum_cha::Spellsword, 2}}, 50, 1);
  SilentEnemyDice(b);
  PlayEnemyTurn(b, {DiceColor::Red});
  EXPECT_TRUE(b.enemy(0).actedThisTurn);
  EXPECT_FALSE(Turn(b).noticeShown());
  EXPECT_NE(Hint(b), "No enemy could act");
  // A turn with no die at all: nobody acts either.
  b.enemies().DiceAmount = 0;
  EndPartyTurn(b);
  ASSERT_TRUE(BackToParty(b, 1));
  EXPECT_TRUE(Turn(b).noticeShown());
}

}  // namespace
