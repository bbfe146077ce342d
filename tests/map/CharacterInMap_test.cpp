#include "game/map/CharacterInMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/anim/Animator.h"
#include "game/art/Art.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "map/TravelScene.h"
#include "support/ScratchFolder.h"

namespace {

constexpr float kSettleLimit = 20;  // seconds a throw may take to come to rest

bool Contains(const std::vector<DiceColor>& colours, DiceColor c) {
  return std::find(colours.begin(), colours.end(), c) != colours.end();
}

// Flicks die `which` and steps until it has settled and reported; returns the colour it gave.
DiceColor ThrowAndSettle(TravelScene& t, size_t which = 0, eng::Vec2 drag = {1.0f, -0.5f}) {
  EXPECT_TRUE(t.WaitForDice());
  eng::Ref<DiceInMap> die(t.Dice().at(which));
  t.Flick(*die, drag);
  EXPECT_TRUE(t.StepUntil([&] { return die && die->state == DiceState::Back; }, kSettleLimit));
  return die ? die->upFace : DiceColor::Red;
}

// On map 1: throw, walk the only road, enter the enemy node and let the battle start.
void ThrowIntoTheFirstBattle(TravelScene& t) {
  ThrowAndSettle(t);
  ASSERT_TRUE(t.StepUntil([&] { return t.manager().gameState == enum_gameState::battle; }, 5));
}

TEST(Travel, ThrowOnMapOneLocksTheDiceWalksTheOnlyRoadAndEntersTheEnemy) {
  TravelScene t;
  ASSERT_TRUE(t.WaitForDice());
  const eng::Vec3 start = t.token().DiceStartPos->transform().position();
  std::vector<DiceInMap*> dice = t.Dice();
  ASSERT_EQ(dice.size(), t.game.team().list_dice.size());
  for (size_t i = 0; i < dice.size(); ++i) {
    EXPECT_NEAR(TravelScene::At(*dice[i]).x, start.x, 1e-4f);
    EXPECT_NEAR(TravelScene::At(*dice[i]).y, start.y - 1.2f * static_cast<float>(i), 1e-4f);
    EXPECT_TRUE(dice[i]->canRote);
  }

  std::vector<eng::Ref<eng::GameObject>> objects = t.token().list_dices;
  eng::Ref<DiceInMap> thrown(dice[0]);
  t.Flick(*thrown, {1.0f, -0.5f});
  EXPECT_EQ(thrown->state, DiceState::Rolling);
  for (DiceInMap* die : t.Dice()) EXPECT_FALSE(die->canRote);
  EXPECT_TRUE(t.token().compass->isMove);
  EXPECT_FALSE(thrown->gameObject().GetComponent<eng::BoxCollider>()->isTrigger());

  ASSERT_TRUE(t.StepUntil([&] { return thrown->state == DiceState::Back; }, kSettleLimit));
  const DiceColor up = thrown->upFace;
  EXPECT_FALSE(t.token().compass->isMove) << "the road is known: the needle stops swinging";
  EXPECT_EQ(t.token().nowNode.get(), t.Node(0, 0).GetComponent<ANode>()) << "still walking";

  ASSERT_TRUE(t.StepUntil([&] { return t.token().nowNode.get() == t.Node(1, 0).GetComponent<ANode>(); }, 2));
  t.game.Step();  // destroyed objects go at the end of the frame
  EXPECT_TRUE(t.token().list_dices.empty());
  for (auto& obj : objects) EXPECT_FALSE(obj) << "every map die goes on arrival";
  EXPECT_NEAR(t.token().transform().position().x, t.Node(1, 0).transform().position().x, 1e-4f);

  nlohmann::json& steps = t.Steps();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0]["map"], 1);
  EXPECT_EQ(steps[0]["node"], nlohmann::json::array({1, 0}));
  EXPECT_EQ(steps[0]["type"], "敌人");
  EXPECT_EQ(steps[0]["thrown"], std::string(Name(up)));
  EXPECT_EQ(steps[0]["before"]["dice"].size(), t.game.team().list_dice.size());
  EXPECT_TRUE(steps[0]["after"].is_null());

  // The pop (0.65 s) hands the node to the game manager, which fades into the battle.
  ASSERT_TRUE(t.StepUntil([&] { return t.manager().gameState == enum_gameState::battle; }, 1.2f));
  EXPECT_FLOAT_EQ(t.Node(1, 0).transform().localScale().x, 0.5f);
  EXPECT_EQ(t.Node(1, 0).GetComponent<eng::SpriteRenderer>()->sortingOrder, CharacterInMap::kNodeOrder);
}

// On a random map the fork's roads share the four colours out; the settled colour takes the
// first road that carries it. With every road carrying every colour, that is the first road.
TEST(Travel, SettledColourWalksTheFirstRoadThatCarriesIt) {
  const uint64_t seed = SeedForkingAtStart(1);
  for (bool everyRoadEveryColour : {false, true}) {
    SCOPED_TRACE(everyRoadEveryColour ? "overlapping colours" : "the map's colours");
    TravelScene t(seed, 1);
    ASSERT_TRUE(t.WaitForDice());
    ASSERT_EQ(t.manager().mapLevel, 2);
    ANode& fork = *t.Node(0, 0).GetComponent<ANode>();
    ASSERT_GE(fork.list_lines.size(), 2u);
    if (everyRoadEveryColour) {
      for (auto& road : fork.list_lines)
        road->list_roadColor = {DiceColor::Red, DiceColor::Yellow, DiceColor::Green, DiceColor::Blue};
    }
    const DiceColor up = ThrowAndSettle(t);
    eng::GameObject* expected = nullptr;
    for (auto& road : fork.list_lines)
      if (Contains(road->list_roadColor, up)) {
        expected = road->endNode.get();
        break;
      }
    ASSERT_NE(expected, nullptr);
    if (everyRoadEveryColour) {
      EXPECT_EQ(expected, fork.list_lines[0]->endNode.get());
    }
    ASSERT_TRUE(t.StepUntil([&] { return t.token().nowNode && &t.token().nowNode->gameObject() == expected; }, 2));
    nlohmann::json& step = t.Steps().back();
    EXPECT_EQ(step["node"][0], 1);
    EXPECT_EQ(t.map().mapLayer[1][step["node"][1].get<int>()].get(), expected);
  }
}

TEST(Travel, MapEightLaysOutNoDiceAndWalksOnByItself) {
  TravelScene t(7, 7);
  bool anyDice = false;
  ASSERT_TRUE(t.StepUntil(
      [&] {
        anyDice = anyDice || !t.game.app().scene().FindComponents<DiceInMap>().empty();
        return t.manager().mapLevel == 8 && t.token().nowNode.get() == t.Node(1, 0).GetComponent<ANode>();
      },
      3));
  EXPECT_FALSE(anyDice);
  ASSERT_EQ(t.Steps().size(), 1u);
  EXPECT_EQ(t.Steps()[0]["type"], "宝藏");
  EXPECT_TRUE(t.Steps()[0]["thrown"].is_null());
}

TEST(Travel, FiveDiceLayOutAsFourAndOneInTheSecondColumn) {
  TravelScene t;
  auto& records = t.game.team().list_dice;
  records.push_back(std::make_shared<battle::Dice>());
  ASSERT_EQ(records.size(), 5u);
  ASSERT_TRUE(t.WaitForDice());
  t.game.Step();  // the dice's first frame
  const eng::Vec3 start = t.token().DiceStartPos->transform().position();
  std::vector<DiceInMap*> dice = t.Dice();
  ASSERT_EQ(dice.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const float x = i < 4 ? start.x : start.x + 1.35f;
    const float y = start.y - 1.2f * static_cast<float>(i % 4);
    EXPECT_NEAR(TravelScene::At(*dice[i]).x, x, 1e-4f) << i;
    EXPECT_NEAR(TravelScene::At(*dice[i]).y, y, 1e-4f) << i;
    // The party die's own list, not a copy.
    EXPECT_EQ(dice[i]->list_diceFaces.get(), &records[i]->list_diceColor);
  }
}

// The party fell on the battle node: after the revival the token stays there and enters it
// again 1 s after Revive, as a new step.
TEST(Travel, AfterARevivalTheTokenReentersItsNodeOneSecondLater) {
  TravelScene t;
  ThrowIntoTheFirstBattle(t);
  eng::GameObject& battleNode = t.Node(1, 0);
  const eng::Vec3 at = t.token().transform().position();
  ASSERT_EQ(t.Steps().size(), 1u);

  t.manager().Revive();
  t.game.StepSeconds(0.95f);
  EXPECT_EQ(t.Steps().size(), 1u);
  EXPECT_EQ(t.manager().gameState, enum_gameState::map);
  t.game.StepSeconds(0.1f);
  ASSERT_EQ(t.Steps().size(), 2u);
  EXPECT_EQ(t.Steps()[1]["node"], nlohmann::json::array({1, 0}));
  EXPECT_EQ(t.Steps()[1]["type"], "敌人");
  EXPECT_TRUE(t.Steps()[0]["after"].is_object()) << "the party was back on the map";
  EXPECT_EQ(t.Steps()[0]["after"]["deadDiceAmount"], t.manager().DeadDiceAmount);
  EXPECT_EQ(t.token().nowNode.get(), battleNode.GetComponent<ANode>());
  EXPECT_GT(battleNode.transform().localScale().x, 0.5f) << "the node pops again";
  EXPECT_EQ(t.token().transform().position(), at);
  ASSERT_TRUE(t.StepUntil([&] { return t.manager().gameState == enum_gameState::battle; }, 1.5f));
}

// Back from an event the token shows the party's leader and takes the next road; a
// colourless one without dice.
TEST(Travel, BackOnTheMapTheTokenWalksTheColourlessRoadAndCompletesTheStep) {
  TravelScene t;
  eng::Animator& animator = *t.token().gameObject().GetComponentInChildren<eng::Animator>();
  eng::SpriteRenderer& portrait = *animator.target();
  t.game.Step();
  const enum_cha first = t.game.team().list_TeamCha[0]->cha;
  EXPECT_EQ(portrait.sprite, Art::Portrait(ToInt(first)));
  EXPECT_EQ(animator.controller(), t.token().list_chaAni[ToInt(first)].get());
  EXPECT_EQ(animator.stateName(), "idle");

  ThrowIntoTheFirstBattle(t);
  t.game.team().teamHp -= 3;  // something the battle changed
  const enum_cha leader = first == enum_cha::Archer ? enum_cha::Ninja : enum_cha::Archer;
  t.game.team().list_TeamCha[0]->cha = leader;  // as a recruit event may
  t.manager().StartLoadMap();
  t.game.StepSeconds(0.35f);
  EXPECT_EQ(portrait.sprite, Art::Portrait(ToInt(leader)));
  EXPECT_EQ(animator.controller(), t.token().list_chaAni[ToInt(leader)].get());
  ASSERT_TRUE(t.StepUntil([&] { return t.token().nowNode.get() == t.Node(2, 0).GetComponent<ANode>(); }, 3));
  EXPECT_TRUE(t.token().list_dices.empty());
  nlohmann::json& steps = t.Steps();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0]["after"]["teamHp"], t.game.team().teamHp);
  EXPECT_EQ(steps[0]["before"]["teamHp"], t.game.team().teamHp + 3);
  EXPECT_EQ(steps[1]["type"], "队员");
  EXPECT_TRUE(steps[1]["thrown"].is_null());
  EXPECT_TRUE(steps[1]["after"].is_null());
}

// Pictures for a person to look at: map 1 with its dice laid out, and a random map's fork with
// a die in flight and the needle swinging.
TEST(Travel, Screenshots) {
  ScratchFolder dir;
  auto renderer = eng::Renderer::Offscreen(1280, 720);
  {
    TravelScene t(7, std::nullopt, "zh");
    ASSERT_TRUE(t.WaitForDice());
    t.game.StepSeconds(0.5f);
    renderer->Draw(t.game.app().scene());
    EXPECT_TRUE(renderer->SaveScreenshot((dir / "map1-dice.png").string()));
  }
  TravelScene t(SeedForkingAtStart(1), 1);
  t.game.team().list_dice.push_back(std::make_shared<battle::Dice>());
  ASSERT_TRUE(t.WaitForDice());
  t.game.StepSeconds(0.5f);
  t.Flick(*t.Dice()[1], {1.2f, 0.3f});
  t.game.StepSeconds(0.6f);
  const eng::Vec3 needle = t.token().compass->transform().eulerAngles();
  EXPECT_NE(needle.z, 0) << "the needle swings while the die rolls";
  renderer->Draw(t.game.app().scene());
  EXPECT_TRUE(renderer->SaveScreenshot((dir / "fork-in-flight.png").string()));
}

}  // namespace
