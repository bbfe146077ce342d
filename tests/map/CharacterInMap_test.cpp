#include "game/map/CharacterInMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "game/art/Art.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/map/MapDiceLayout.h"
#include "game/map/MapDieLook.h"
#include "game/map/PartyPanel.h"
#include "game/map/LineController.h"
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

// The rule while the field holds it: four down, then the second column running on down, so the
// ninth lies 4.8 below the top, not on the fifth. Past the field's bottom a further column starts.
TEST(MapDiceLayout, RuleWhileInsideTheFieldThenFurtherColumns) {
  MapDiceLayout layout;
  layout.start = {-7, 4.5f};
  layout.lowestY = -4.5f;  // eight rows: 4.5 down to -3.9
  layout.furtherSpacing = 2.5f;
  struct Case {
    int i;
    eng::Vec2 at;
  } cases[] = {
      {0, {-7, 4.5f}},        {3, {-7, 0.9f}},     {4, {-5.65f, 4.5f}},     {7, {-5.65f, 0.9f}},
      {8, {-5.65f, -0.3f}},   {11, {-5.65f, -3.9f}}, {12, {-3.15f, 4.5f}}, {19, {-3.15f, -3.9f}},
      {20, {-0.65f, 4.5f}},
  };
  EXPECT_EQ(layout.RowsPerColumn(), 8);
  for (const Case& c : cases) {
    const eng::Vec2 p = layout.Place(c.i);
    EXPECT_NEAR(p.x, c.at.x, 1e-4f) << c.i;
    EXPECT_NEAR(p.y, c.at.y, 1e-4f) << c.i;
  }
  // Without a floor the rule alone holds, however many dice.
  const MapDiceLayout unbounded{{-7, 4.5f}};
  EXPECT_NEAR(unbounded.Place(20).y, 4.5f - 1.2f * 16, 1e-4f);
}

// In the game scene, with every count of dice a party can come to hold and more: the rule's
// places, each die the party die it stands for, every die and its summary inside the field and
// clear of every other die's summary and of the map.
TEST(Travel, EveryDieThePartyHoldsLiesInsideTheFieldByTheRule) {
  for (size_t count : {5u, 9u, 12u, 13u}) {
    SCOPED_TRACE(count);
    TravelScene t;
    auto& records = t.game.team().list_dice;
    while (records.size() < count) records.push_back(std::make_shared<battle::Dice>());
    ASSERT_TRUE(t.WaitForDice());
    t.game.Step();  // the dice's first frame
    const eng::Vec2 start = t.token().DiceStartPos->transform().position().xy();
    const std::vector<DiceInMap*> dice = t.Dice();
    ASSERT_EQ(dice.size(), count);
    std::vector<Box> boxes;
    for (size_t i = 0; i < count; ++i) {
      const eng::Vec2 at = TravelScene::At(*dice[i]);
      if (i < 12) {  // the rule's places, while they stay inside the field
        const float x = i < 4 ? start.x : start.x + 1.35f;
        const float y = start.y - 1.2f * static_cast<float>(i < 4 ? i : i - 4);
        EXPECT_NEAR(at.x, x, 1e-4f) << i;
        EXPECT_NEAR(at.y, y, 1e-4f) << i;
      }
      EXPECT_EQ(dice[i]->list_diceFaces.get(), &records[i]->list_diceColor);
      const Box die = TravelScene::DieBox(*dice[i]);
      const Box summary = TravelScene::SummaryBox(*dice[i]);
      for (const Box& r : {die, summary}) EXPECT_TRUE(TravelScene::Field().Contains(r)) << i;
      boxes.push_back(die);
      boxes.push_back(summary);
    }
    for (size_t a = 0; a < boxes.size(); ++a)
      for (size_t b = a + 1; b < boxes.size(); ++b) EXPECT_FALSE(boxes[a].Overlaps(boxes[b])) << a / 2 << " " << b / 2;
    if (count <= 12) {  // the map starts right of the rule's two columns
      const Box startNode = TravelScene::NodeBox(t.Node(0, 0));
      for (const Box& r : boxes) EXPECT_FALSE(r.Overlaps(startNode));
    }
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

// What a player must be able to read on the map, checked on the pictures' boxes: every die and
// its summary inside the field and clear of each other, of the nodes, the level number, the
// compass and the party; every marker clear of its neighbours and of the nodes; the token on its
// node. The pictures are written for a person to look at too.
void ExpectMapReadable(TravelScene& t) {
  std::vector<Box> fixed;  // what no die, summary or marker may cover
  for (const auto& layer : t.map().mapLayer)
    for (const auto& node : layer)
      if (node && node->GetComponent<ANode>()->hasUse) fixed.push_back(TravelScene::NodeBox(*node));
  const size_t nodes = fixed.size();
  fixed.push_back(TravelScene::SpriteBox(*t.map().levelNumberRender));
  fixed.push_back(TravelScene::SpriteBox(*t.token().compass->gameObject().parent()->GetComponent<eng::SpriteRenderer>()));
  fixed.push_back(TravelScene::SpriteBox(*t.game.app().scene().FindComponents<PartyPanel>().front()->GetComponent<eng::SpriteRenderer>()));
  for (const Box& b : fixed) EXPECT_TRUE(TravelScene::Field().Contains(b));

  std::vector<Box> dice;
  for (DiceInMap* die : t.Dice()) {
    for (const Box& b : {TravelScene::DieBox(*die), TravelScene::SummaryBox(*die)}) {
      EXPECT_TRUE(TravelScene::Field().Contains(b)) << "cut by the window's edge";
      for (const Box& f : fixed) EXPECT_FALSE(b.Overlaps(f)) << "a die over a node or a label";
      dice.push_back(b);
    }
  }
  for (size_t a = 0; a < dice.size(); ++a)
    for (size_t b = a + 1; b < dice.size(); ++b) EXPECT_FALSE(dice[a].Overlaps(dice[b])) << a / 2 << " " << b / 2;

  for (const auto& roads : t.map().lineController->linesLayer)
    for (const auto& road : roads) {
      if (!road) continue;
      std::vector<Box> markers;
      for (const auto& child : road->gameObject().children())
        markers.push_back(TravelScene::SpriteBox(*child->GetComponent<eng::SpriteRenderer>()));
      for (size_t i = 0; i < markers.size(); ++i) {
        if (i > 0) {
          EXPECT_FALSE(markers[i].Overlaps(markers[i - 1])) << "markers " << i - 1 << " and " << i;
        }
        for (size_t n = 0; n < nodes; ++n) EXPECT_FALSE(markers[i].Overlaps(fixed[n])) << "a marker under a node";
      }
    }

  const eng::SpriteRenderer& portrait = *t.token().gameObject().GetComponentInChildren<eng::SpriteRenderer>();
  const eng::Vec2 node = t.token().nowNode->transform().position().xy();
  EXPECT_LT((portrait.transform().position().xy() - node).Length(), 1e-3f) << "the token stands on its node";
}

// Distance from p to the segment a-b.
float ToSegment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
  const eng::Vec2 d = b - a;
  const float t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0f, 1.0f);
  return (p - (a + d * t)).Length();
}

TEST(Travel, Screenshots) {
  ScratchFolder dir;
  auto renderer = eng::Renderer::Offscreen(1280, 720);
  for (const char* lang : {"zh", "zh-Hant", "en"}) {
    SCOPED_TRACE(lang);
    {  // map 1: its four-colour road, the starting dice all lit
      TravelScene t(7, std::nullopt, lang);
      ASSERT_TRUE(t.WaitForDice());
      t.game.StepSeconds(0.5f);
      ExpectMapReadable(t);
      for (DiceInMap* die : t.Dice())
        EXPECT_EQ(die->gameObject().parent()->GetComponent<MapDieLook>()->look(), MapDieLook::Look::Throwable);
      renderer->Draw(t.game.app().scene());
      EXPECT_TRUE(renderer->SaveScreenshot((dir / (std::string("map1-dice-") + lang + ".png")).string()));
    }
    // A fork with six dice: one in flight, the needle swinging, the rest locked; then the walk.
    TravelScene t(SeedForkingAtStart(1), 1, lang);
    while (t.game.team().list_dice.size() < 6) t.game.team().list_dice.push_back(std::make_shared<battle::Dice>());
    ASSERT_TRUE(t.WaitForDice());
    t.game.StepSeconds(0.5f);
    ExpectMapReadable(t);
    renderer->Draw(t.game.app().scene());
    EXPECT_TRUE(renderer->SaveScreenshot((dir / (std::string("fork-six-dice-") + lang + ".png")).string()));
    std::vector<DiceInMap*> dice = t.Dice();
    t.Flick(*dice[1], {1.2f, 0.3f});
    t.game.StepSeconds(0.6f);
    EXPECT_NE(t.token().compass->transform().eulerAngles().z, 0) << "the needle swings while the die rolls";
    for (size_t i = 0; i < dice.size(); ++i)
      EXPECT_EQ(dice[i]->gameObject().parent()->GetComponent<MapDieLook>()->look(),
                i == 1 ? MapDieLook::Look::Thrown : MapDieLook::Look::Locked)
          << i;
    renderer->Draw(t.game.app().scene());
    EXPECT_TRUE(renderer->SaveScreenshot((dir / (std::string("fork-in-flight-") + lang + ".png")).string()));

    // Every frame of the walk, the token is on the road it takes.
    const ANode* from = t.token().nowNode.get();
    ASSERT_TRUE(t.StepUntil([&] { return t.token().transform().position() != from->transform().position(); }, 20));
    const eng::SpriteRenderer& portrait = *t.token().gameObject().GetComponentInChildren<eng::SpriteRenderer>();
    const eng::Vec2 a = from->transform().position().xy();
    eng::Vec2 b{};
    for (const auto& road : from->list_lines) {
      const eng::Vec2 end = road->endNode->transform().position().xy();
      if (ToSegment(portrait.transform().position().xy(), a, end) < 1e-3f) b = end;
    }
    int walked = 0;
    while (t.token().nowNode.get() == from && walked < 120) {
      EXPECT_LT(ToSegment(portrait.transform().position().xy(), a, b), 1e-3f) << "frame " << walked;
      t.game.Step();
      ++walked;
    }
    EXPECT_GT(walked, 30) << "a walk of 1.2 s";
  }
}

}  // namespace
