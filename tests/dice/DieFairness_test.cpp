// Every family's die, laid out where its view lays it and thrown a few hundred times the way the
// bot throws it (the same moment after it appears, every time), comes up with each colour and
// each face near its share. A die whose throws all leave from one pose keeps showing that pose's
// faces, and fails here by far.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/BattleManager.h"
#include "game/battle/DiceController.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/EnemyDice.h"
#include "game/battle/EnemyView.h"
#include "game/bot/BotClock.h"
#include "game/dice/DieTemplate.h"
#include "game/events/DiceInBuff.h"
#include "game/events/DieDice.h"
#include "game/events/DieManager.h"
#include "game/events/GetNewDice.h"
#include "game/map/DiceInMap.h"

namespace {

using C = DiceColor;

// A party die as the roster deals it: every colour, and two more faces.
const std::vector<C> kPartyFaces{C::Red, C::Green, C::Blue, C::Yellow, C::Red, C::Green};

// What a test reads of a thrown die.
struct Thrown {
  std::function<DiceState()> state;
  std::function<int()> upFaceIndex;
  std::function<C()> upFace;
  std::vector<C> faces;
  eng::GameObject* root = nullptr;  // removed after the reading
};

template <class Die>
Thrown Reading(Die& die, std::vector<C> faces, eng::GameObject& root) {
  return {[&die] { return die.state; }, [&die] { return die.upFaceIndex; }, [&die] { return die.upFace; },
          std::move(faces), &root};
}

// The bot's flick of the die at `from` (its map step, or its events' step).
void BotFlick(eng::App& app, eng::GameObject& die, bool mapStep) {
  const eng::Vec2 from = die.transform().position().xy();
  eng::Rng& rng = eng::Random::generator();
  const eng::Vec2 step = mapStep ? eng::Vec2{rng.Range(0.15f, 0.45f), rng.Range(-0.3f, 0.3f)}
                                 : eng::Vec2{rng.Range(-0.05f, 0.05f), (from.y > 0 ? -1.0f : 1.0f) * rng.Range(0.1f, 0.25f)};
  InjectFlick(app, from, step);
}

// Lays out one die of the family in `scene` and, given the app, throws it.
struct Family {
  const char* name;
  std::function<Thrown(eng::App&)> layOutAndThrow;
};

template <class Die>
Die& FlickDieUnder(eng::Scene& scene, eng::Vec3 at, float scale, const std::vector<C>& faces) {
  eng::GameObject& root = scene.CreateObject("root");
  root.transform().SetPosition(at);
  eng::GameObject& obj = scene.CreateObject("die", &root);
  BuildDie(obj);
  obj.transform().SetLocalScale({scale, scale, scale});
  auto& die = obj.AddComponent<Die>();
  die.list_diceFaces = std::make_shared<std::vector<C>>(faces);
  die.canRote = true;
  return die;
}

// The bot acts at its first tick after the dice appear.
void UntilTheBotActs(eng::App& app) {
  for (unsigned long long i = 0; i < bot_clock::FramesPerTick(); ++i) app.Step();
}

Thrown MapThrow(eng::App& app, const std::vector<C>& faces) {
  auto& die = FlickDieUnder<DiceInMap>(app.scene(), {-7.6f, 4.5f, 0}, 0.65f, faces);
  UntilTheBotActs(app);
  BotFlick(app, die.gameObject(), true);
  return Reading(die, faces, *die.gameObject().parent());
}

const Family kFamilies[] = {
    {"map", [](eng::App& app) { return MapThrow(app, kPartyFaces); }},
    {"treasure",
     [](eng::App& app) {
       std::vector<C> faces(6);
       for (C& f : faces) f = node::GetNewDice::FaceFor(eng::Random::Range(0, 6));
       return MapThrow(app, faces);
     }},
    {"training",
     [](eng::App& app) {
       auto& die = FlickDieUnder<node::DiceInBuff>(app.scene(), {5.6f, 3.3f, 0}, 1, kPartyFaces);
       UntilTheBotActs(app);
       BotFlick(app, die.gameObject(), false);
       return Reading(die, kPartyFaces, *die.gameObject().parent());
     }},
    {"revival",
     [](eng::App& app) {
       const std::vector<C> faces(node::DieManager::kFaces.begin(), node::DieManager::kFaces.end());
       auto& die = FlickDieUnder<node::DieDice>(app.scene(), {node::DieManager::DiceX(0, 5), 0, 0}, 1, faces);
       UntilTheBotActs(app);
       BotFlick(app, die.gameObject(), false);
       return Reading(die, faces, *die.gameObject().parent());
     }},
    {"battle",
     [](eng::App& app) {
       const eng::Vec2 at = battle::BattleManager::WaitingPlace(0);
       eng::GameObject& obj = app.scene().CreateObject("die");
       obj.transform().SetPosition({at.x, at.y, 0});
       BuildDie(obj);
       auto& die = obj.AddComponent<battle::DiceController>();
       die.list_diceFaces = std::make_shared<std::vector<C>>(kPartyFaces);
       UntilTheBotActs(app);
       die.eject();  // the roll button
       return Reading(die, kPartyFaces, obj);
     }},
    {"enemy",
     [](eng::App& app) {
       eng::GameObject& obj = app.scene().Instantiate(battle::EnemyDieTemplate(), nullptr,
                                                      {battle::EnemyControl::kDiceX, 0, 0}, eng::Quat::Identity(), "die");
       auto& die = *obj.GetComponent<battle::EnemyDice>();
       return Reading(die, die.list_diceFaces, obj);  // it throws itself on its first frame
     }},
};

// Chi-square values a fair die exceeds once in 10,000 tries, by degrees of freedom.
constexpr double kOneIn10000[] = {0, 15.14, 18.42, 21.11, 23.51, 25.74};

double ChiSquare(const std::vector<int>& counts, const std::vector<double>& expected) {
  double chi = 0;
  for (size_t i = 0; i < counts.size(); ++i)
    if (expected[i] > 0) chi += (counts[i] - expected[i]) * (counts[i] - expected[i]) / expected[i];
  return chi;
}

// A headless app holding the game's table with gravity on, as the game scene has them.
std::unique_ptr<eng::App> DiceTableApp() {
  eng::AppOptions o;
  o.headless = true;
  auto app = std::make_unique<eng::App>(o);
  eng::PhysicsTable::Place(app->scene(), DiceTableLayout());
  app->scene().System<eng::PhysicsWorld>().SetGravity({0, 0, 9.81f});
  return app;
}

class Fairness : public ::testing::TestWithParam<Family> {};

TEST_P(Fairness, EachColourAndFaceComesUpWithItsShare) {
  constexpr int kThrows = 600;
  const std::unique_ptr<eng::App> table = DiceTableApp();
  eng::App& app = *table;
  std::vector<int> colours(kDiceColorCount), faces(6);
  std::vector<double> expectedColours(kDiceColorCount), expectedFaces(6, kThrows / 6.0);
  for (int i = 0; i < kThrows; ++i) {
    eng::Random::Seed(7919u * static_cast<uint64_t>(i + 1));
    Thrown die = GetParam().layOutAndThrow(app);
    for (int frame = 0; frame < 20 * 60 && die.state() != DiceState::Back; ++frame) app.Step();
    ASSERT_EQ(die.state(), DiceState::Back) << "throw " << i << " was not read within 20 s";
    ++colours[ToInt(die.upFace())];
    ++faces[die.upFaceIndex() - 1];
    for (C c : die.faces) expectedColours[ToInt(c)] += 1.0 / 6;
    app.scene().Destroy(*die.root);
    app.Step();
  }
  int colourDof = -1;
  for (double e : expectedColours) colourDof += e > 0;
  std::ostringstream seen;
  seen << "faces 1-6:";
  for (int k : faces) seen << ' ' << k;
  seen << "; colours read / expected:";
  for (int c = 0; c < kDiceColorCount; ++c) seen << ' ' << colours[c] << '/' << expectedColours[c];
  EXPECT_LT(ChiSquare(colours, expectedColours), kOneIn10000[colourDof]) << seen.str();
  EXPECT_LT(ChiSquare(faces, expectedFaces), kOneIn10000[5]) << seen.str();
}

// A skill rolls the party's thrown dice again where they lie, face up in the row: each comes up
// with the face it showed a sixth of the time, as with any other face, not a fifth.
TEST(Fairness, ABattleDieRolledAgainForgetsTheFaceItShowed) {
  constexpr int kRolls = 1500;
  const std::unique_ptr<eng::App> table = DiceTableApp();
  eng::App& app = *table;
  auto untilRead = [&](battle::DiceController& die) {
    for (int frame = 0; frame < 20 * 60 && die.state != DiceState::Back; ++frame) app.Step();
    return die.state == DiceState::Back;
  };
  int again = 0;
  for (int i = 0; i < kRolls; ++i) {
    eng::Random::Seed(104729u * static_cast<uint64_t>(i + 1));
    eng::GameObject& obj = app.scene().CreateObject("die");
    obj.transform().SetPosition({-8.15f, 3.9f, 0});
    BuildDie(obj);
    auto& die = obj.AddComponent<battle::DiceController>();
    die.list_diceFaces = std::make_shared<std::vector<C>>(kPartyFaces);
    app.Step();
    die.eject();
    ASSERT_TRUE(untilRead(die)) << "roll " << i;
    app.StepSeconds(battle::DiceController::kBackSeconds + 0.1f);  // face up in the row
    const int shown = die.upFaceIndex;
    die.eject();
    ASSERT_TRUE(untilRead(die)) << "roll " << i << ", again";
    again += die.upFaceIndex == shown;
    app.scene().Destroy(obj);
    app.Step();
  }
  // A sixth is 250 of 1,500 (a standard deviation of 14.4); a fair die comes up again more than
  // 304 times once in 10,000 tries.
  EXPECT_LT(again, 304) << again << " of " << kRolls << " came up with the face they showed";
}

// Sixteen dice roll at once, and one read in one frame is laid out in the next: in between a die
// rolling on must not knock it onto another face, so from the frame it is read it lies still and
// lets the others pass.
TEST(Fairness, ABattleDieLiesStillFromTheFrameItIsRead) {
  const std::unique_ptr<eng::App> table = DiceTableApp();
  eng::App& app = *table;
  eng::Random::Seed(31);
  std::vector<battle::DiceController*> dice;
  for (int i = 0; i < 16; ++i) {
    eng::GameObject& obj = app.scene().CreateObject("die");
    obj.transform().SetPosition({-8.15f + static_cast<float>(i % 3), 3.9f - static_cast<float>(i / 3), 0});
    BuildDie(obj);
    auto& die = obj.AddComponent<battle::DiceController>();
    die.list_diceFaces = std::make_shared<std::vector<C>>(kPartyFaces);
    dice.push_back(&die);
  }
  app.Step();
  for (auto* die : dice) die->eject();
  int seen = 0;
  for (int frame = 0; frame < 10 * 60 && seen < 16; ++frame) {
    app.Step();
    for (auto* die : dice) {
      if (die->state != DiceState::Stop) continue;
      ++seen;
      const DieParts parts = FindDieParts(die->gameObject());
      ASSERT_TRUE(parts.collider && parts.body);
      EXPECT_TRUE(parts.collider->isTrigger()) << "rolling dice would still strike it";
      EXPECT_FALSE(parts.body->useGravity);
      EXPECT_EQ(parts.body->velocity().Length(), 0.0f);
    }
  }
  EXPECT_EQ(seen, 16) << "every die is seen in the frame it is read";
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, Fairness, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
