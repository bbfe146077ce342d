#include "game/events/GetNewDice.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "game/dice/DieFaces.h"
#include "game/dice/FaceSummaryLabel.h"
#include "game/model/TeamManager.h"
#include "support/EventScene.h"

namespace {

using node::GetNewDice;
using node::NewDice;

NewDice* Offered(EventScene& e) {
  for (NewDice* d : e.All<NewDice>())
    if (d->offered) return d;
  return nullptr;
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
  auto& treasure = e.Manager<GetNewDice>();
  // Its faces are drawn as it appears and shown, face by face and counted, before it is taken.
  ASSERT_TRUE(treasure.offered());
  const std::vector<DiceColor> offered = treasure.offered()->list_diceColor;
  EXPECT_EQ(Offered(e)->faces.get(), &treasure.offered()->list_diceColor);
  ASSERT_TRUE(treasure.facesPanel && treasure.facesPanel->activeInHierarchy());
  for (int k = 0; k < 6; ++k) EXPECT_EQ(treasure.list_offerFace[k]->sprite, treasure.list_facePic[ToInt(offered[k])]) << k;
  EXPECT_EQ(treasure.summary->text, FaceSummary(offered, Lang::en));
  EXPECT_EQ(treasure.list_partyDice.size(), before.size()) << "the party's dice lie in a row";

  e.game.StepSeconds(1.0f);  // still rising
  eng::Ref<eng::GameObject> die(&Offered(e)->gameObject());
  const float y = die->transform().position().y;
  EXPECT_GT(y, -0.5f);
  EXPECT_LT(y, 1.0f);
  e.Tap(*die);
  EXPECT_EQ(Offered(e), nullptr) << "taken at the press";
  EXPECT_FALSE(treasure.facesPanel->activeInHierarchy());
  ASSERT_EQ(e.team().list_dice.size(), before.size() + 1);
  EXPECT_EQ(e.team().list_dice.back()->list_diceColor, offered) << "the die shown is the die gained";
  EXPECT_EQ(e.team().list_dice.front().get(), first);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(e.team().list_dice[i]->list_diceColor, before[i]);
  EXPECT_EQ(e.team().list_dice.back()->list_diceColor.size(), 6u);

  e.Tap({0, 0.5f});  // where the die was: nothing left to take
  EXPECT_EQ(e.team().list_dice.size(), before.size() + 1);
  // It flies down to the end of the party's row before the view goes.
  e.game.StepSeconds(GetNewDice::kFlySeconds + 0.05f);
  ASSERT_TRUE(die);
  const int n = static_cast<int>(before.size()) + 1;
  EXPECT_NEAR(eng::Vec2::Distance(die->transform().position().xy(), GetNewDice::RowPlace(n - 1, n).xy()), 0, 1e-3f);
  e.Tap(*die);
  EXPECT_EQ(e.team().list_dice.size(), before.size() + 1) << "a die in the row is not taken again";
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
