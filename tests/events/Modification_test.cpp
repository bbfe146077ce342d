/*
 * Checks the event that recolours two faces of one party die. Tests enter the event, tap a party
 * die, tap one of the proposals that appear, and then either change or exit; Faces taken before
 * and after shows which dice were altered. One test calls the proposal generator directly
 * thousands of times, while the others go through taps and count how often the event closes and
 * the map returns.
 */
#include "game/events/ChangeDiceManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/events/ChangeDice.h"
#include "game/events/EventButtons.h"
#include "support/EventScene.h"

namespace {

using node::ChangeDiceManager;

// Copies the colours by value, so a result taken earlier stays as it was while the event edits the
// dice.
std::vector<std::vector<DiceColor>> Faces(EventScene& e) {
  std::vector<std::vector<DiceColor>> out;
  for (auto& d : e.team().list_dice) out.push_back(d->list_diceColor);
  return out;
}

// Party dice and proposals are the same component with overlapping indices; isOption tells them
// apart. Returns null when no such die is on screen, for instance for the dice that vanish once
// one is chosen.
node::ChangeDice* PartyDie(EventScene& e, int index) {
  for (auto* d : e.All<node::ChangeDice>())
    if (!d->isOption && d->index == index) return d;
  return nullptr;
}

node::ChangeDice* Option(EventScene& e, int index) {
  for (auto* d : e.All<node::ChangeDice>())
    if (d->isOption && d->index == index) return d;
  return nullptr;
}

// Over many dice and draws: exactly two faces change, both to one colour that neither had.
TEST(Modification, AProposalRecoloursTwoFacesToAColourNeitherHad) {
  EventScene e;
  auto& modification = e.Manager<ChangeDiceManager>();
  e.Enter(ANodeType::改造);
  e.Tap(PartyDie(e, 0)->gameObject());
  auto* chosen = modification.selectDiceObj->GetComponentInChildren<node::ChangeDice>();
  ASSERT_TRUE(chosen);
  // A reference to the party die's own faces: the loop rewrites them in place, and GetRangeDice is
  // expected to work from the new colours without another tap.
  std::vector<DiceColor>& faces = e.team().list_dice[0]->list_diceColor;
  // On every fifth round all faces get the colour round % 4: rounds 0, 5, 10 and 15 give 0, 1, 2
  // and 3, so each single-coloured die comes up. The other rounds draw each face at random.
  for (int round = 0; round < 3000; ++round) {
    // Every fifth die all one colour: then the new colour is one of the other three.
    for (DiceColor& f : faces) f = static_cast<DiceColor>(round % 5 == 0 ? round % 4 : eng::Random::Range(0, 4));
    const std::vector<DiceColor> proposal = modification.GetRangeDice();
    ASSERT_EQ(proposal.size(), 6u);
    std::vector<int> changed;
    for (int k = 0; k < 6; ++k)
      if (proposal[k] != faces[k]) changed.push_back(k);
    ASSERT_EQ(changed.size(), 2u) << "round " << round;
    const DiceColor c = proposal[changed[0]];
    EXPECT_EQ(proposal[changed[1]], c);
    EXPECT_NE(faces[changed[0]], c);
    EXPECT_NE(faces[changed[1]], c);
  }
}

TEST(Modification, LeavingChangesNoDie) {
  for (bool choose : {false, true}) {
    SCOPED_TRACE(choose ? "after choosing a die and a proposal" : "before choosing");
    EventScene e;
    int& returns = e.CountMapReturns();
    // Taken before the event starts, to be compared once the exit has played out.
    const auto before = Faces(e);
    e.Enter(ANodeType::改造);
    if (choose) {
      e.Tap(PartyDie(e, 2)->gameObject());
      e.game.StepSeconds(0.6f);
      e.Tap(Option(e, 0)->gameObject());
    }
    e.Tap(e.All<node::ExitChangeDiceButton>().front()->gameObject());
    // Lets the fade finish, with a second to spare, before looking at the dice and the count of
    // returns.
    e.game.StepSeconds(GameManager::kFadeIn + 1);
    EXPECT_EQ(Faces(e), before);
    EXPECT_TRUE(e.All<node::ChangeDice>().empty());
    EXPECT_EQ(returns, 1);
  }
}

// The chosen proposal's faces become the die's; then exit, change and every die pressed while
// the change plays: the event closes once and the token moves on once.
TEST(Modification, TheChangeWritesTheProposalAndClosesOnce) {
  EventScene e;
  auto& modification = e.Manager<ChangeDiceManager>();
  // A reference to a running count, so it can be read after the event has ended.
  int& returns = e.CountMapReturns();
  int closings = 0;
  modification.OnChangdeDiceEnd.Subscribe(&closings, [&] { ++closings; });
  const auto before = Faces(e);
  e.Enter(ANodeType::改造);
  e.Tap(PartyDie(e, 1)->gameObject());
  EXPECT_EQ(e.All<node::ChangeDice>().size(), 1u + ChangeDiceManager::kOptions) << "the other party dice are gone";
  e.game.StepSeconds(0.8f);
  EXPECT_FALSE(modification.ChangeDiceButtonObj->activeSelf()) << "no change before a proposal";
  e.Tap(Option(e, 0)->gameObject());
  // A second proposal replaces the first: from here on option 3 is the one the change has to
  // write.
  e.Tap(Option(e, 3)->gameObject());
  ASSERT_TRUE(modification.ChangeDiceButtonObj->activeSelf());
  // Copied now, since the option and its colours need not outlive the change.
  const std::vector<DiceColor> proposal = *Option(e, 3)->list_diceColos;
  EXPECT_NE(modification.changeDes->text.find("\n改造:"), std::string::npos);
  // Face by face, the two faces the proposal recolours are marked.
  int marked = 0;
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(modification.list_afterFace[k]->gameObject().activeInHierarchy());
    // Has to run before the change is tapped. Afterwards the die carries the proposal's faces, and
    // no face would differ.
    const bool changed = proposal[k] != e.team().list_dice[1]->list_diceColor[k];
    EXPECT_EQ(modification.list_changedMark[k]->gameObject().activeSelf(), changed) << "face " << k + 1;
    marked += changed;
  }
  EXPECT_EQ(marked, 2);

  auto* change = e.All<node::ChangeDiceButton>().front();
  auto* exit = e.All<node::ExitChangeDiceButton>().front();
  e.Tap(change->gameObject());
  // The faces are written at the press itself, before the closing plays.
  EXPECT_EQ(e.team().list_dice[1]->list_diceColor, proposal);
  for (int i = 0; i < 4; ++i) {
    e.Tap(exit->gameObject());
    e.Tap(change->gameObject());
    // Collected anew in each round, because dice may disappear while the event closes.
    for (auto* d : e.All<node::ChangeDice>()) e.Tap(d->gameObject());
  }
  e.game.StepSeconds(0.5f + GameManager::kFadeIn + 1);
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(returns, 1);
  auto after = Faces(e);
  EXPECT_EQ(after[1], proposal);
  // With the changed die put back to its old faces, one comparison covers all the others.
  after[1] = before[1];
  EXPECT_EQ(after, before) << "the other dice keep their faces";
}

}  // namespace
