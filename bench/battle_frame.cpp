// One frame of a battle with 8 party dice and 8 enemy dice tumbling and four members on
// the field, beside the same 16 bodies in a bare Bullet world stepped with the same fixed step,
// in the same run: the ratio of the two is the figure. Logic and physics only (no drawing).
//
//   build/bench_battle_frame
//
// Every 90 frames all 16 bodies are thrown again, so the timed frames keep them in flight.
#include <benchmark/benchmark.h>

#include "GameBench.h"

#include "bench/AllocationCounter.h"

#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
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
#include "game/dice/DieTemplate.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"
#include "game/scenes/GameScenes.h"

namespace {

constexpr int kRethrowFrames = 90;
constexpr int kBodiesPerSide = 8;
constexpr float kFrame = 1.0f / 60.0f;

// An enemy die thrown again as it throws itself, solid and falling once more after its rest.
void ThrowEnemyDie(battle::EnemyDice& die) {
  if (auto* body = die.diceRigidbody.get()) body->useGravity = true;
  if (auto* box = die.GetComponent<eng::BoxCollider>()) box->SetTrigger(false);
  die.eject();
}

void BM_BattleFrame(benchmark::State& state) {
  GameBench bench;
  eng::App& app = bench.app();
  app.Step(2);
  eng::Scene& scene = app.scene();
  auto* managers = scene.FindWithTag("Tag_gameManager");
  auto& team = *managers->GetComponent<battle::TeamManager>();
  auto& bm = *managers->GetComponent<battle::BattleManager>();
  auto& game = *managers->GetComponent<GameManager>();
  while (static_cast<int>(team.list_dice.size()) < kBodiesPerSide) team.list_dice.push_back(std::make_shared<battle::Dice>());
  game.gameState = enum_gameState::battle;
  game.SetNodeActive(enum_gameState::battle);
  bm.OnLoadBattle.Raise(0);
  app.Step();  // the party turn begins: members' slots, eight waiting dice

  // Real enemy dice from the enemy side's own template; their reports are ignored, as after
  // the enemy turn's time limit, so the party turn goes on.
  auto& enemies = *managers->GetComponent<battle::EnemyControl>();
  enemies.isAttacking = true;
  std::vector<battle::EnemyDice*> enemyDice;
  for (int i = 0; i < kBodiesPerSide; ++i) {
    eng::GameObject& obj = scene.Instantiate(enemies.enemyDicePre, nullptr, {7.0f, -3.0f + 0.8f * static_cast<float>(i), 0});
    enemyDice.push_back(obj.GetComponent<battle::EnemyDice>());
  }
  app.Step();  // the enemy dice throw themselves on their first frame
  auto throwAll = [&] {
    bm.RollAllDice();
    for (const auto& obj : bm.list_ReadyDice)
      if (auto* d = obj ? obj->GetComponent<battle::DiceController>() : nullptr) d->eject();
    for (battle::EnemyDice* d : enemyDice) ThrowEnemyDie(*d);
  };
  throwAll();
  app.Step();
  unsigned long long before = gAllocations.load();
  int frame = 0;
  for (auto _ : state) {
    if (++frame % kRethrowFrames == 0) throwAll();
    app.Step();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                static_cast<double>(state.iterations()));
}

// The same 16 boxes in a plain Bullet world, built as the game's world builds its table and
// dice: the game's table (its lid two die edges above the felt, so thrown dice keep meeting it)
// with its materials, dice as dull, damped, swept and quick to sleep as the battle's, gravity
// along +z, two fixed steps of 1/120 s a frame. The game's frame can only be compared with a
// world that meets as many contacts: built with the lid six units up and Bullet's own materials,
// as here before the game lowered its lid, the bare world cost a quarter less than this one.
void BM_BareBullet(benchmark::State& state) {
  gDeactivationTime = eng::PhysicsWorld::kRestSeconds;  // a global, as the game's world sets it
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity({0, 0, 9.81f});
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  auto addStatic = [&](btVector3 lo, btVector3 hi, eng::PhysicsMaterial m) {
    shapes.push_back(std::make_unique<btBoxShape>((hi - lo) * 0.5f));
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
    info.m_startWorldTransform.setOrigin((lo + hi) * 0.5f);
    info.m_friction = m.friction;
    info.m_restitution = m.restitution;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
  };
  const eng::PhysicsTableLayout l = DiceTableLayout();
  const float t = l.thickness, top = l.dieSize * 0.5f;
  const btVector3 lo{l.min.x - t, l.min.y - t, l.lidZ - t}, hi{l.max.x + t, l.max.y + t, top + t};
  addStatic({lo.x(), lo.y(), top}, hi, l.surface);                            // table
  addStatic(lo, {hi.x(), hi.y(), l.lidZ}, l.walls);                           // lid
  addStatic({lo.x(), lo.y(), l.lidZ}, {l.min.x, hi.y(), top}, l.walls);       // walls
  addStatic({l.max.x, lo.y(), l.lidZ}, {hi.x(), hi.y(), top}, l.walls);
  addStatic({l.min.x, lo.y(), l.lidZ}, {l.max.x, l.min.y, top}, l.walls);
  addStatic({l.min.x, l.max.y, l.lidZ}, {l.max.x, hi.y(), top}, l.walls);
  const float half = kDieSize * 0.5f;
  shapes.push_back(std::make_unique<btBoxShape>(btVector3(half, half, half)));
  btCollisionShape* cube = shapes.back().get();
  btVector3 inertia;
  cube->calculateLocalInertia(1, inertia);
  const eng::Rigidbody defaults;
  std::vector<btRigidBody*> dice;
  for (int i = 0; i < 2 * kBodiesPerSide; ++i) {
    const bool party = i < kBodiesPerSide;
    motions.push_back(std::make_unique<btDefaultMotionState>(
        btTransform(btQuaternion::getIdentity(), btVector3(party ? -7.0f : 7.0f, -3.0f + 0.8f * (i % 8), 0))));
    btRigidBody::btRigidBodyConstructionInfo info(1, motions.back().get(), cube, inertia);
    info.m_linearDamping = defaults.linearDamping;
    info.m_angularDamping = defaults.angularDamping;
    info.m_friction = defaults.friction;
    info.m_restitution = party ? battle::DiceController::kBounce : battle::EnemyDice::kBounce;
    info.m_linearSleepingThreshold = eng::PhysicsWorld::kSleepLinear;
    info.m_angularSleepingThreshold = eng::PhysicsWorld::kSleepAngular;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    bodies.back()->setCcdMotionThreshold(half * 0.5f);  // as the game's dice, which sweep at speed
    bodies.back()->setCcdSweptSphereRadius(half * 0.75f);
    world.addRigidBody(bodies.back().get());
    dice.push_back(bodies.back().get());
  }
  eng::Rng rng(3);
  // As the two sides throw: party dice spin 40-59 per axis, enemy dice -70-69.
  auto throwAll = [&] {
    for (size_t i = 0; i < dice.size(); ++i) {
      const bool party = i < static_cast<size_t>(kBodiesPerSide);
      const float a = party ? static_cast<float>(rng.Range(50, 75)) : static_cast<float>(rng.Range(-75, -50));
      auto spin = [&] { return static_cast<float>(party ? rng.Range(40, 60) : rng.Range(-70, 70)); };
      dice[i]->activate(true);
      dice[i]->setLinearVelocity({a, static_cast<float>(rng.Range(-75, 75)), 2.0f});
      dice[i]->setAngularVelocity({spin(), spin(), spin()});
    }
  };
  throwAll();
  int frame = 0;
  for (auto _ : state) {
    if (++frame % kRethrowFrames == 0) throwAll();
    world.stepSimulation(kFrame, eng::PhysicsWorld::kMaxBacklogSteps, eng::PhysicsWorld::kStep);
  }
  for (auto& b : bodies) world.removeRigidBody(b.get());
}

BENCHMARK(BM_BattleFrame)->Iterations(1800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBullet)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
