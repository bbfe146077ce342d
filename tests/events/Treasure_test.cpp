#include "game/events/GetNewDice.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "support/EventScene.h"

namespace {

using node::GetNewDice;
using node::NewDice;

NewDice* Offered(EventScene& e) {
  auto dice = e.All<NewDice>();
  return dice.empty() ? nullptr : dice.front();
}

TEST(Treasure, APressWhileTheDieRisesAddsOneDieAtTheEndAndReturnsOnce) {
  EventScene e;
  int& returns = e.CountMapReturns();
  std::vector<std::vector<DiceColor>> before;
  for (auto& d : e.team().list_dice) before.push_back(d->list_diceColor);
  const auto* first = e.team().list_dice.front().get();

  e.Enter(ANodeType::宝藏);
  EXPECT_EQ(e.manager().gameState, enum_gameState::newDice);
  EXPECT_EQ(Offered(e), nullptr) << "the chest is shut for 0.8 s";
  ASSERT_TRUE(e.StepUntil([&] { return Offered(e) != nullptr; }, 1));
  e.game.StepSeconds(1.0f);  // still rising
  eng::Ref<eng::GameObject> die(&Offered(e)->gameObject());
  const float y = die->transform().position().y;
  EXPECT_GT(y, -0.5f);
  EXPECT_LT(y, 1.0f);
  e.Tap(*die);
  EXPECT_FALSE(die) << "taken at the press";
  ASSERT_EQ(e.team().list_dice.size(), before.size() + 1);
  EXPECT_EQ(e.team().list_dice.front().get(), first);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(e.team().list_dice[i]->list_diceColor, before[i]);
  EXPECT_EQ(e.team().list_dice.back()->list_diceColor.size(), 6u);

  e.Tap({0, 0.5f});  // where the die was: nothing left to take
  EXPECT_EQ(e.team().list_dice.size(), before.size() + 1);
  e.game.StepSeconds(GetNewDice::kEndDelay + GameManager::kFadeIn + 1.0f);
  EXPECT_EQ(e.manager().gameState, enum_gameState::map);
  EXPECT_EQ(returns, 1);
}

// Red and green a third each, blue and yellow a sixth, face by face: 12000 faces from the real
// event put each share within 0.02 of its odds (over four standard deviations), while one draw
// value moved to another colour shifts a share by a sixth.
TEST(Treasure, NewFacesFollowTheChestsOdds) {
  EventScene e;
  auto& treasure = e.Manager<GetNewDice>();
  const size_t start = e.team().list_dice.size();
  constexpr int kDice = 2000;
  for (int i = 0; i < kDice; ++i) {
    treasure.OpenBox();
    treasure.GetDice();
  }
  ASSERT_EQ(e.team().list_dice.size(), start + kDice);
  std::array<int, kDiceColorCount> count{};
  for (size_t i = start; i < e.team().list_dice.size(); ++i)
    for (DiceColor c : e.team().list_dice[i]->list_diceColor) ++count[ToInt(c)];
  const std::array<double, kDiceColorCount> odds{1.0 / 3, 1.0 / 6, 1.0 / 3, 1.0 / 6};  // by DiceColor
  for (int c = 0; c < kDiceColorCount; ++c)
    EXPECT_NEAR(count[c] / (6.0 * kDice), odds[c], 0.02) << Name(static_cast<DiceColor>(c));
}

}  // namespace
