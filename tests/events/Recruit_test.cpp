/*
 * Plays the recruit event through pointer input and direct manager calls, and checks the roster,
 * the cards shown and how the event closes. The manager's firstCha goes with the left card and
 * secondCha with the right one, and the helpers find tokens by that pairing or by slot index.
 * Tests that tap tokens first enter the event and let the tokens arrive, because presses on a
 * sliding candidate are ignored. Waits between taps are therefore part of what is tested. Closing
 * takes place over time too, so the final checks come after the end delay and the fade.
 */
#include "game/events/NewMemberManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "engine/render/TextLabel.h"
#include "game/events/EventButtons.h"
#include "game/events/RecruitTable.h"
#include "game/events/RecruitTokens.h"
#include "support/EventScene.h"

namespace {

using node::NewMemberManager;

// Gives each member an attack of 10 plus its character number. The value thus identifies its
// owner, and a test can tell afterwards whether a member kept its own attack.
void SetParty(battle::TeamManager& team, const std::vector<enum_cha>& chas) {
  team.list_TeamCha.clear();
  for (enum_cha c : chas) team.list_TeamCha.push_back(std::make_shared<battle::Cha>(battle::Cha{c, 10 + ToInt(c)}));
}

std::vector<enum_cha> Party(const battle::TeamManager& team) {
  std::vector<enum_cha> out;
  for (auto& m : team.list_TeamCha) out.push_back(m->cha);
  return out;
}

// Finds the token whose character is, or is not, the manager's firstCha. That is enough because
// the two candidates always differ. It returns null when no token is there, so callers enter the
// event first.
node::CanSelcterCha* Candidate(EventScene& e, bool first) {
  for (auto* c : e.All<node::CanSelcterCha>())
    if ((c->cha == e.Manager<NewMemberManager>().firstCha) == first) return c;
  return nullptr;
}

// Searches by the token's own index, so callers do not depend on the order in which All lists the
// tokens.
node::TeamCharacter* Member(EventScene& e, int index) {
  for (auto* t : e.All<node::TeamCharacter>())
    if (t->index == index) return t;
  return nullptr;
}

// Over many events and parties: two different candidates, neither in the party, and a
// character replaced earlier may come back.
TEST(Recruit, CandidatesDifferFromEachOtherAndFromTheParty) {
  EventScene e;
  auto& recruit = e.Manager<NewMemberManager>();
  std::set<enum_cha> offered;
  for (int round = 0; round < 300; ++round) {
    std::vector<enum_cha> all;
    for (int c = 0; c < kPartyCharacterCount; ++c) all.push_back(static_cast<enum_cha>(c));
    // The first four steps of a shuffle: place i swaps with a random place from i to the end. The
    // upper bound of Range is exclusive, so the index stays below the count. Four distinct
    // characters end up in front and form the party.
    for (int i = 0; i < 4; ++i) std::swap(all[i], all[i + eng::Random::Range(0, kPartyCharacterCount - i)]);
    SetParty(e.team(), {all.begin(), all.begin() + 4});
    recruit.StartGetNewMemberNode();
    ASSERT_NE(recruit.firstCha, recruit.secondCha);
    for (enum_cha member : Party(e.team())) {
      ASSERT_NE(recruit.firstCha, member);
      ASSERT_NE(recruit.secondCha, member);
    }
    offered.insert(recruit.firstCha);
    offered.insert(recruit.secondCha);
    recruit.NodeEnd();
    // Each event is ended and given a frame before the next one starts, so rounds do not pile up
    // on each other.
    e.game.Step();
  }
  // 300 rounds make 600 offers, enough for each character to turn up; one that is never drawn
  // would leave the set short.
  EXPECT_EQ(offered.size(), static_cast<size_t>(kPartyCharacterCount)) << "every character is offered some time";
}

TEST(Recruit, ChangeTeamPutsTheRecruitFirstWithItsBaseAttack) {
  using C = enum_cha;
  // A party, the member to leave, the recruit, and the expected order. In the first case the ninja
  // leaves from the third place, the elementalist goes in front, and the other three keep their
  // order.
  struct Case {
    std::vector<C> party;
    C old, recruit;
    std::vector<C> after;
  };
  const Case cases[] = {
      {{C::Archer, C::Shielder, C::Ninja, C::Angel}, C::Ninja, C::Elementalist, {C::Elementalist, C::Archer, C::Shielder, C::Angel}},
      {{C::Archer, C::Shielder, C::Ninja, C::Angel}, C::Archer, C::Bruiser, {C::Bruiser, C::Shielder, C::Ninja, C::Angel}},
      {{C::Archer, C::Shielder, C::Ninja, C::Angel}, C::Angel, C::Stalker, {C::Stalker, C::Archer, C::Shielder, C::Ninja}},
      // Two alike: the last one leaves. None alike: the first one does.
      {{C::Archer, C::Ninja, C::Archer, C::Angel}, C::Archer, C::Templar, {C::Templar, C::Archer, C::Ninja, C::Angel}},
      {{C::Archer, C::Shielder, C::Ninja, C::Angel}, C::Minstrel, C::Conjurer, {C::Conjurer, C::Shielder, C::Ninja, C::Angel}},
  };
  EventScene e;
  auto& recruit = e.Manager<NewMemberManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.old)) + " -> " + std::string(Name(c.recruit)));
    SetParty(e.team(), c.party);
    std::vector<int> attacks;
    for (auto& m : e.team().list_TeamCha) attacks.push_back(m->Attack);
    recruit.ChangeTeam(c.old, c.recruit);
    EXPECT_EQ(Party(e.team()), c.after);
    EXPECT_EQ(e.team().list_TeamCha[0]->Attack, node::RecruitAttack(c.recruit));
    for (size_t i = 1; i < 4; ++i)  // the others keep what they had, training included
      EXPECT_EQ(e.team().list_TeamCha[i]->Attack, 10 + ToInt(e.team().list_TeamCha[i]->cha));
  }
  // Spot checks of the attack table with fixed numbers, since the loop above compares the recruit
  // with the same function the event may use. A boss, who is not recruitable, gets 0.
  EXPECT_EQ(node::RecruitAttack(enum_cha::Spellsword), 6);
  EXPECT_EQ(node::RecruitAttack(enum_cha::Elementalist), 14);
  EXPECT_EQ(node::RecruitAttack(enum_cha::Boss_s_R), 0);
}

// One icon sits on the group, two at -+0.325, three at -0.65, 0, +0.65: checked on the icons
// the event itself lays out, until each count has been seen.
TEST(Recruit, CostIconsAreCentredOnTheirGroup) {
  EventScene e;
  auto& recruit = e.Manager<NewMemberManager>();
  // The icons stand 0.65 apart around the middle, at (i - (n - 1) / 2) * 0.65. With four, the
  // first is at -1.5 * 0.65 = -0.975.
  const std::map<size_t, std::vector<float>> expected{
      {1, {0}}, {2, {-0.325f, 0.325f}}, {3, {-0.65f, 0, 0.65f}}, {4, {-0.975f, -0.325f, 0.325f, 0.975f}}};
  std::set<size_t> seen;
  // Which costs appear depends on the candidates drawn, so events repeat until groups of one, two
  // and three have been seen. Four is accepted but not waited for.
  for (int round = 0; round < 300 && !(seen.count(1) && seen.count(2) && seen.count(3)); ++round) {
    recruit.StartGetNewMemberNode();
    for (bool left : {true, false}) {
      const eng::GameObject& group = *(left ? recruit.leftCostObj : recruit.rightCostObj);
      const enum_cha cha = left ? recruit.firstCha : recruit.secondCha;
      const auto& icons = group.children();
      // Stops the test before the lookup and the loop below when the number of icons is wrong.
      // Only the number is compared here, not the colours.
      ASSERT_EQ(icons.size(), node::RecruitCosts(cha)->size()) << Name(cha);
      const auto& x = expected.at(icons.size());
      for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_NEAR(icons[i]->transform().position().x - group.transform().position().x, x[i], 1e-4f);
        EXPECT_NEAR(icons[i]->transform().position().y, group.transform().position().y, 1e-4f);
      }
      seen.insert(icons.size());
    }
    recruit.NodeEnd();
    e.game.Step();
  }
  EXPECT_TRUE(seen.count(1) && seen.count(2) && seen.count(3)) << seen.size() << " counts seen";
  // The recruit event's own lists: the berserker pays one red, the ninja two of one colour.
  EXPECT_EQ(*node::RecruitCosts(enum_cha::Berserker), std::vector<enum_CostEle>{enum_CostEle::Red});
  // Repeated because the ninja's colour may differ between calls; the rule that must hold each
  // time is two alike and not gray.
  for (int i = 0; i < 20; ++i) {
    const auto ninja = *node::RecruitCosts(enum_cha::Ninja);
    ASSERT_EQ(ninja.size(), 2u);
    EXPECT_EQ(ninja[0], ninja[1]);
    EXPECT_NE(ninja[0], enum_CostEle::Gray);
  }
  EXPECT_FALSE(node::RecruitCosts(enum_cha::Boss_L_Y));
}

// The pointer over a token shows its card as a press would, without choosing it; moving off
// shows the chosen ones' cards again.
TEST(Recruit, HoverShowsACardWithoutChoosing) {
  EventScene e;
  auto& recruit = e.Manager<NewMemberManager>();
  e.Enter(ANodeType::队员);
  e.game.StepSeconds(2.5f);
  // The move arrives with the next frame, and the rest of the half second gives the description
  // time to be typed out before it is compared.
  auto hover = [&](eng::Vec2 at) {
    e.game.app().InjectNextFrame(eng::InputEvent::Move(at));
    e.game.StepSeconds(0.5f);
  };
  const eng::Vec2 away{0, -1.2f};  // between the candidates and the row: no token
  // Refs are taken once while both tokens are there, so later steps speak of the same two objects
  // whatever has been chosen or moved since.
  eng::Ref<eng::GameObject> a(&Candidate(e, true)->gameObject()), b(&Candidate(e, false)->gameObject());

  hover(EventScene::At(*b));
  EXPECT_EQ(recruit.rightTM->text, node::RecruitDescription(recruit.secondCha, Lang::en));
  EXPECT_TRUE(recruit.rightCostObj->activeSelf());
  EXPECT_FALSE(recruit.leftCostObj->activeSelf());
  EXPECT_FALSE(recruit.selectChaObj) << "hovering chooses nobody";
  hover(away);
  EXPECT_TRUE(recruit.rightTM->text.empty());
  EXPECT_FALSE(recruit.rightCostObj->activeSelf());

  e.Tap(*a);  // chosen: its card stays while another is hovered and after
  e.game.StepSeconds(1);
  // The chosen candidate's icons must give way to the hovered one's and return afterwards, while
  // the choice itself stays as it was.
  hover(EventScene::At(*b));
  EXPECT_TRUE(recruit.rightCostObj->activeSelf());
  EXPECT_FALSE(recruit.leftCostObj->activeSelf()) << "one group of icons at a time under the spot";
  hover(away);
  EXPECT_EQ(recruit.leftTM->text, node::RecruitDescription(recruit.firstCha, Lang::en));
  EXPECT_TRUE(recruit.leftCostObj->activeSelf());
  EXPECT_TRUE(recruit.rightTM->text.empty());
  EXPECT_EQ(recruit.selectChaObj.get(), a.get());

  // Members: the hovered one's description under its slot; the chosen one's comes back after.
  e.Tap(Member(e, 0)->gameObject());
  e.game.StepSeconds(1);
  hover(EventScene::At(Member(e, 3)->gameObject()));
  EXPECT_EQ(recruit.list_tm[3]->text, Member(e, 3)->GetChaDes());
  EXPECT_TRUE(recruit.list_tm[0]->text.empty()) << "the chosen member's text steps aside";
  hover(away);
  EXPECT_TRUE(recruit.list_tm[3]->text.empty());
  EXPECT_EQ(recruit.list_tm[0]->text, Member(e, 0)->GetChaDes());
  EXPECT_EQ(recruit.selectFriendObj.get(), &Member(e, 0)->gameObject());
}

// The second press comes 0.4 s after the first and must be refused; the one half a second later
// must be accepted. The slide therefore has to end between these two moments.
TEST(Recruit, PressesWhileACandidateSlidesAreIgnored) {
  EventScene e;
  auto& recruit = e.Manager<NewMemberManager>();
  e.Enter(ANodeType::队员);
  e.game.StepSeconds(2);
  eng::Ref<eng::GameObject> a(&Candidate(e, true)->gameObject()), b(&Candidate(e, false)->gameObject());
  e.Tap(*a);
  EXPECT_EQ(recruit.selectChaObj.get(), a.get());
  EXPECT_TRUE(recruit.leftCostObj->activeSelf());
  e.game.StepSeconds(0.4f);
  // Because the tap also puts the pointer over the token, the card shown cannot tell whether it
  // was chosen. The check looks at selectChaObj instead.
  e.Tap(*b);  // still sliding: the pointer over it shows its card, but it is not chosen
  EXPECT_EQ(recruit.selectChaObj.get(), a.get());
  e.game.StepSeconds(0.5f);
  e.Tap(*b);
  EXPECT_EQ(recruit.selectChaObj.get(), b.get());
  EXPECT_TRUE(recruit.rightCostObj->activeSelf());
  EXPECT_FALSE(recruit.leftCostObj->activeSelf());
  EXPECT_TRUE(recruit.leftTM->text.empty());
  e.game.StepSeconds(1);
  EXPECT_NEAR(a->transform().position().x, recruit.RestPlace(true).x, 1e-3f) << "the first went back";
  EXPECT_NEAR(b->transform().position().x, recruit.Spot().x, 1e-3f);
  EXPECT_EQ(recruit.rightTM->text, node::RecruitDescription(recruit.secondCha, Lang::en));
}

// Swap, then leave, swap and press every token through the 1.2 s: the roster changes once,
// the event closes once and the token moves on once.
TEST(Recruit, ClosesOnceUnderHostilePresses) {
  EventScene e;
  auto& recruit = e.Manager<NewMemberManager>();
  int& returns = e.CountMapReturns();
  int closings = 0;
  recruit.OnNodeEnd.Subscribe(&closings, [&] { ++closings; });
  e.Enter(ANodeType::队员);
  e.game.StepSeconds(2);
  const std::vector<enum_cha> before = Party(e.team());
  // Copied before the swap, because the tokens are gone once the event has closed.
  const enum_cha newcomer = Candidate(e, false)->cha;
  e.Tap(Candidate(e, false)->gameObject());
  e.Tap(Member(e, 2)->gameObject());
  e.game.StepSeconds(0.9f);
  auto* swap = e.All<node::ChangeButton>().front();
  auto* leave = e.All<node::ExitMenButton>().front();
  e.Tap(swap->gameObject());
  ASSERT_TRUE(recruit.hasChange);
  // The member from slot 2 is out, the newcomer is in front and the other three follow in their
  // old order.
  const std::vector<enum_cha> after = {newcomer, before[0], before[1], before[3]};
  EXPECT_EQ(Party(e.team()), after);
  for (int i = 0; i < 8; ++i) {
    e.Tap(swap->gameObject());
    e.Tap(leave->gameObject());
    // The tokens are listed again in each round, while the two buttons are kept from before the
    // swap.
    for (auto* t : e.All<node::RecruitToken>()) e.Tap(t->gameObject());
  }
  // Waits out the end delay and the fade, plus a second more, so that a second closing set off by
  // the extra presses would also have shown up in the counts.
  e.game.StepSeconds(NewMemberManager::kEndDelay + GameManager::kFadeIn + 1);
  EXPECT_EQ(Party(e.team()), after);
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(returns, 1);
  EXPECT_TRUE(e.All<node::RecruitToken>().empty());
  EXPECT_TRUE(recruit.leftCostObj->children().empty() && recruit.rightCostObj->children().empty());
  EXPECT_EQ(e.manager().gameState, enum_gameState::map);
}

TEST(Recruit, PickingMembers) {
  EventScene e;
  auto& recruit = e.Manager<NewMemberManager>();
  e.Enter(ANodeType::队员);
  e.game.StepSeconds(2);
  eng::GameObject& first = Member(e, 0)->gameObject();
  eng::GameObject& second = Member(e, 3)->gameObject();
  e.Tap(first);
  e.game.StepSeconds(0.6f);
  EXPECT_NEAR((first.transform().position() - recruit.RowCentre()).Length(), 0, 1e-3f);
  const std::string des = recruit.list_tm[0]->text;
  EXPECT_EQ(des, node::RecruitDescription(Member(e, 0)->cha, Lang::en));
  // Pressing the chosen member again must neither restart its text nor clear it, so the comparison
  // comes with no wait in between.
  e.Tap(first);  // again: nothing changes
  EXPECT_EQ(recruit.list_tm[0]->text, des);
  // Choosing another member sends the first back to its slot and clears its text, so one member at
  // a time stands in the centre.
  e.Tap(second);
  EXPECT_EQ(recruit.selectFriendObj.get(), &second);
  EXPECT_TRUE(recruit.list_tm[0]->text.empty());
  e.game.StepSeconds(0.3f);
  EXPECT_NEAR((first.transform().position() - recruit.SlotPlace(0)).Length(), 0, 1e-3f) << "back in 0.3 s";
}

// The swap clears every description, also one still being typed when the swap came.
TEST(Recruit, ASwapRightAfterThePicksLeavesNoDescription) {
  // No time passes between the picks and the swap, so the descriptions are still being typed when
  // it comes.
  EventScene e;
  auto& recruit = e.Manager<NewMemberManager>();
  e.Enter(ANodeType::队员);
  e.game.StepSeconds(2);
  e.Tap(Candidate(e, true)->gameObject());
  e.Tap(Member(e, 3)->gameObject());
  e.Tap(e.All<node::ChangeButton>().front()->gameObject());
  ASSERT_TRUE(recruit.hasChange);
  // Shorter than the 1.2 s end delay, so the event is still open, yet long enough for typing that
  // was not stopped to put text back into a label.
  e.game.StepSeconds(0.8f);
  EXPECT_TRUE(recruit.leftTM->text.empty());
  for (auto& label : recruit.list_tm) EXPECT_TRUE(label->text.empty());
}

// Both picks are made before leaving, so a swap would have been possible and the unchanged party
// shows that leaving alone does not carry it out.
TEST(Recruit, LeavingChangesNothing) {
  EventScene e;
  int& returns = e.CountMapReturns();
  e.Enter(ANodeType::队员);
  e.game.StepSeconds(2);
  const std::vector<enum_cha> before = Party(e.team());
  e.Tap(Candidate(e, true)->gameObject());
  e.Tap(Member(e, 0)->gameObject());
  e.Tap(e.All<node::ExitMenButton>().front()->gameObject());
  e.Tap(e.All<node::ChangeButton>().front()->gameObject());  // too late: the event is closed
  e.game.StepSeconds(GameManager::kFadeIn + 1);
  EXPECT_EQ(Party(e.team()), before);
  // The late press on the swap button must not close the event a second time, so the map is
  // returned to once.
  EXPECT_EQ(returns, 1);
}

}  // namespace
