// Each event's screen as a player meets it, in every language. With FATEROLL_EVENT_SHOTS set to
// a folder, the screens are written there as 1280 x 720 pictures for a person to look at.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/events/EventButtons.h"
#include "game/events/BuffChaManager.h"
#include "game/events/ChangeDice.h"
#include "game/events/ChangeDiceManager.h"
#include "game/events/DieDice.h"
#include "game/events/DieManager.h"
#include "game/events/GetNewDice.h"
#include "game/events/NewMemberManager.h"
#include "game/events/RecruitTokens.h"
#include "support/EventScene.h"

namespace {

// Runs each event once per language: the parameter goes both to EventScene and into the picture
// names. Texts collects the filled labels of one view, so labels elsewhere in the scene do not
// count.
class EventViews : public ::testing::TestWithParam<const char*> {
 protected:
  // The language suffix keeps the runs from overwriting each other's pictures. Inside the fixture
  // this hides the free Name function, which is why the dice test below writes ::Name.
  std::string Name(const char* what) const { return std::string(what) + "_" + GetParam(); }
  // Labels under the view group that show something.
  static std::vector<eng::TextLabel*> Texts(EventScene& e, enum_gameState state) {
    const eng::GameObject* group = e.manager().list_NodeObj[ToInt(state)].get();
    std::vector<eng::TextLabel*> out;
    for (auto* label : e.All<eng::TextLabel>()) {
      const eng::GameObject* o = &label->gameObject();
      while (o && o != group) o = o->parent();
      // The climb through the parents stops at the group or runs out at null, so a non-null o
      // means that the label lies somewhere below the group, at whatever depth.
      if (o && !label->text.empty()) out.push_back(label);
    }
    return out;
  }
};

TEST_P(EventViews, Recruit) {
  EventScene e(7, GetParam());
  e.Enter(ANodeType::队员);
  e.game.StepSeconds(2);
  e.Shot(Name("recruit_arrived"));
  const eng::SpriteRenderer& swap = *e.All<node::ChangeButton>().front()->GetComponent<eng::SpriteRenderer>();
  EXPECT_LT(swap.alpha(), 1) << "no swap is possible yet";
  auto candidates = e.All<node::CanSelcterCha>();
  ASSERT_EQ(candidates.size(), 2u);
  e.Tap(candidates[0]->gameObject());
  // The swap button reaches full alpha only after both picks, a candidate and a member; the check
  // before the taps makes sure it started dimmed.
  e.Tap(e.All<node::TeamCharacter>()[1]->gameObject());
  e.game.StepSeconds(1);
  e.Shot(Name("recruit_chosen"));
  EXPECT_FLOAT_EQ(swap.alpha(), 1);
  EXPECT_GE(Texts(e, enum_gameState::newMember).size(), 3u) << "the heading, the newcomer and the member";
}

TEST_P(EventViews, Training) {
  EventScene e(7, GetParam());
  e.Enter(ANodeType::训练);
  e.game.StepSeconds(1.5f);
  e.Shot(Name("training"));
  // A lower bound that grows with the party's dice, since each die brings a summary label of its
  // own.
  EXPECT_GE(Texts(e, enum_gameState::buffCha).size(), 1u + 4 + 4 + e.team().list_dice.size());
  // An attack training's line says the attack before and after, in the player's language.
  const std::map<std::string, std::string> attack = {{"en", "Attack "}, {"zh", "攻击 "}, {"zh-Hant", "攻擊 "}};
  int lines = 0;
  for (auto* label : Texts(e, enum_gameState::buffCha))
    if (label->text.find(" → ") != std::string::npos) {
      // rfind with position 0 tests whether the text starts with the word. The map's at() throws
      // for a language it lacks, so a language added to the suite needs an entry here too.
      EXPECT_EQ(label->text.rfind(attack.at(GetParam()), 0), 0u) << label->text;
      ++lines;
    }
  EXPECT_GT(lines, 0) << "the party has a member whose training adds attack";
}

TEST_P(EventViews, Modification) {
  EventScene e(7, GetParam());
  e.Enter(ANodeType::改造);
  e.game.StepSeconds(0.5f);
  e.Shot(Name("modification_dice"));
  auto dice = e.All<node::ChangeDice>();
  ASSERT_FALSE(dice.empty());
  e.Tap(dice[1]->gameObject());
  e.game.StepSeconds(0.8f);
  // The party's dice and the options are the same component type, told apart by isOption. The list
  // is fetched again because the tap on a die has changed what is on screen.
  for (auto* d : e.All<node::ChangeDice>())
    if (d->isOption && d->index == 1) e.Tap(d->gameObject());
  e.game.StepSeconds(0.8f);
  e.Shot(Name("modification_proposal"));
}

TEST_P(EventViews, Treasure) {
  EventScene e(7, GetParam());
  e.Enter(ANodeType::宝藏);
  e.game.StepSeconds(3);
  e.Shot(Name("treasure"));
  int offered = 0;
  // Adds up a flag, so the total is the number of dice on offer: one, lying among the party's own.
  for (auto* d : e.All<node::NewDice>()) offered += d->offered;
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(e.All<node::NewDice>().size(), e.team().list_dice.size() + 1) << "the party's dice lie below";
}

TEST_P(EventViews, Revival) {
  EventScene e(7, GetParam());
  // Revival is entered through Die rather than through a map node, hence no Enter call here.
  e.manager().Die();
  e.game.StepSeconds(4.5f);
  auto dice = e.All<node::DieDice>();
  ASSERT_EQ(dice.size(), 5u);
  e.Flick(dice[0]->gameObject(), {-0.3f, 0.2f});
  e.Flick(dice[3]->gameObject(), {0.3f, -0.2f});
  auto& revival = e.Manager<node::DieManager>();
  // How long a thrown die takes to settle is not fixed, so the test waits for both colours to be
  // recorded, with a limit that turns a stuck die into a failure.
  ASSERT_TRUE(e.StepUntil([&] { return revival.list_diceColor.size() == 2; }, 20));
  e.Shot(Name("revival"));
  EXPECT_FALSE(revival.thrownDes->text.empty()) << "the colours thrown so far are told";
}

// A party rich in treasure: every die and its tag stay on screen in both views of the dice.
TEST_P(EventViews, TwelveDiceStayOnScreen) {
  for (ANodeType node : {ANodeType::训练, ANodeType::改造}) {
    SCOPED_TRACE(::Name(node));
    EventScene e(7, GetParam());
    while (e.team().list_dice.size() < 12) e.team().list_dice.push_back(std::make_shared<battle::Dice>());
    // The dice are added before the event is entered, so that the view lays out all twelve.
    e.Enter(node);
    e.game.StepSeconds(1.2f);
    e.Shot(Name(node == ANodeType::训练 ? "training_12_dice" : "modification_12_dice"));
    int tags = 0;
    for (auto* label : Texts(e, e.manager().gameState)) {
      const eng::Vec3 p = label->transform().position();
      // The font size serves as a margin around the label's centre, so the text itself must fit
      // between -5.4 and 5.4, not just its position.
      EXPECT_GT(p.y - label->fontSize, -5.4f) << label->text;
      EXPECT_LT(p.y + label->fontSize, 5.4f) << label->text;
      // Counts labels that begin with a digit, which is how a die's summary is told from names and
      // headings. The comparison adds 1 or 0.
      tags += label->text.find_first_of("0123456789") == 0;
    }
    EXPECT_EQ(tags, 12) << "one summary per die";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, EventViews, ::testing::Values("en", "zh", "zh-Hant"));

}  // namespace
