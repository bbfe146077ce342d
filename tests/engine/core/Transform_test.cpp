/*
 * Checks that a Transform's cached world values match a plain recomputation from the local ones.
 * FromScratch is the reference and ExpectWorldAsDefined compares a node against it. Chain builds
 * the hierarchy that the tests edit, first with one named edit per case, then with a long random
 * mix of edits and reads. The named cases also use worldVersion to see that a change is reported
 * by the nodes it moves and by no others.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace {

using eng::Quat;
using eng::Vec3;

struct World {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// World values as defined, worked out afresh through the whole chain: each level scales, turns
// and moves its child's local values.
World FromScratch(const eng::Transform& t) {
  // A root's local values are its world values, which ends the climb.
  if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  World p = FromScratch(*t.parent());
  // The order matters: the offset is scaled by the parent, then turned, then moved. Scales
  // multiply axis by axis without regard to rotation.
  return {p.rotation.Rotate(t.localPosition().Scaled(p.scale)) + p.position, (p.rotation * t.localRotation()).Normalized(),
          p.scale.Scaled(t.localScale())};
}

// No tolerance is given here, so keep the order of operations in FromScratch and its Normalized
// call: an equal formula in another order may round differently.
void ExpectWorldAsDefined(const eng::GameObject& o) {
  World w = FromScratch(o.transform());
  EXPECT_EQ(o.transform().position(), w.position) << o.name;
  EXPECT_EQ(o.transform().rotation(), w.rotation) << o.name;
  EXPECT_EQ(o.transform().lossyScale(), w.scale) << o.name;
}

// root > a > b > c > d > leaf, and a second root "other".
struct Chain {
  eng::Scene scene{"transforms"};
  std::vector<eng::GameObject*> nodes;  // root, a, b, c, d, leaf, other
  // Throws on an unknown name, so a typing error in a case fails instead of editing nothing.
  eng::GameObject& operator[](const std::string& name) {
    for (auto* n : nodes)
      if (n->name == name) return *n;
    throw std::out_of_range(name);
  }
  Chain() {
    eng::GameObject* parent = nullptr;
    int i = 0;
    for (const char* name : {"root", "a", "b", "c", "d", "leaf"}) {
      auto& o = scene.CreateObject(name, parent);
      // Every level is moved, turned and unevenly scaled, so a wrong order of steps shows. For b,
      // i is 2: position (2, -1, 0.25), angles (20, 5, 16), scale (1.2, 1, 0.9).
      o.transform().SetLocalPosition({1.0f + i, -0.5f * i, 0.25f});
      o.transform().SetLocalEulerAngles({10.0f * i, 5, 30.0f - 7 * i});
      o.transform().SetLocalScale({1.0f + 0.1f * i, 1, 0.9f});
      nodes.push_back(&o);
      parent = &o;
      ++i;
    }
    auto& other = scene.CreateObject("other");
    other.transform().SetLocalPosition({-3, 2, 1});
    other.transform().SetLocalEulerAngles({0, 0, 90});
    other.transform().SetLocalScale({2, 2, 2});
    nodes.push_back(&other);
  }
};

struct EditCase {
  const char* name;
  std::function<void(Chain&)> edit;
  std::vector<std::string> moved;  // whose world pose changes
  // Lets GoogleTest print a case by its name instead of its raw bytes.
  friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

class Edits : public ::testing::TestWithParam<EditCase> {};

TEST_P(Edits, CachedWorldValuesFollowEveryChangeAndOnlyTheMovedOnesReportIt) {
  Chain chain;
  std::vector<unsigned> before;
  for (auto* n : chain.nodes) before.push_back(n->transform().worldVersion());  // every cache fresh
  GetParam().edit(chain);
  for (size_t i = 0; i < chain.nodes.size(); ++i) {
    const eng::GameObject& n = *chain.nodes[i];
    ExpectWorldAsDefined(n);
    bool moved = std::find(GetParam().moved.begin(), GetParam().moved.end(), n.name) != GetParam().moved.end();
    // Checks both ways: a listed node whose version stayed the same fails, and so does an unlisted
    // one whose version changed.
    EXPECT_EQ(n.transform().worldVersion() != before[i], moved) << n.name;
  }
}

// The node c and everything below it. An edit to c must leave root, a, b and other alone.
const std::vector<std::string> kFromC = {"c", "d", "leaf"};

INSTANTIATE_TEST_SUITE_P(
    Transform, Edits,
    ::testing::Values(
        EditCase{"rootMoves", [](Chain& c) { c["root"].transform().SetLocalPosition({4, 4, 4}); },
                 {"root", "a", "b", "c", "d", "leaf"}},
        EditCase{"middleTurns", [](Chain& c) { c["c"].transform().SetLocalRotation(Quat::Euler(0, 45, 0)); }, kFromC},
        EditCase{"middleScales", [](Chain& c) { c["c"].transform().SetLocalScale({3, 0.5f, 1}); }, kFromC},
        EditCase{"middleTurnsAboutAWorldAxis", [](Chain& c) { c["c"].transform().Rotate({1, 1, 0}, 33); }, kFromC},
        EditCase{"leafPlacedInWorld", [](Chain& c) { c["leaf"].transform().SetPosition({7, -1, 2}); }, {"leaf"}},
        EditCase{"reparentedUnderOther", [](Chain& c) { c["c"].SetParent(&c["other"]); }, kFromC},
        EditCase{"reparentedToTheTop", [](Chain& c) { c["c"].SetParent(nullptr); }, kFromC},
        EditCase{"twoEditsBeforeAnyRead",
                 [](Chain& c) {
                   // This leaves d and leaf stale. The scaling of a must still reach b and c, even
                   // though it meets a node further down that is already marked.
                   c["d"].transform().SetLocalPosition({0, 9, 0});
                   c["a"].transform().SetLocalScale({0.5f, 0.5f, 0.5f});  // d is stale already
                 },
                 {"a", "b", "c", "d", "leaf"}},
        EditCase{"otherRootMoves", [](Chain& c) { c["other"].transform().SetLocalPosition({0, 0, 0}); }, {"other"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transform, RandomEditsAndReadsInAnyOrderMatchTheDefinition) {
  Chain chain;
  eng::Rng rng(11);
  // The upper bound is exclusive, so this gives 0 to 6, one index for each of the seven nodes.
  auto pick = [&]() -> eng::GameObject& { return *chain.nodes[static_cast<size_t>(rng.Range(0, 7))]; };
  for (int step = 0; step < 400; ++step) {
    eng::GameObject& n = pick();
    // Gives 0 to 5, so default stands for 5 alone and detaches the node.
    switch (rng.Range(0, 6)) {
      case 0: n.transform().SetLocalPosition({rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f), rng.Range(-1.0f, 1.0f)}); break;
      case 1: n.transform().SetLocalEulerAngles({rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f)}); break;
      case 2: n.transform().SetLocalScale({rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f), 1}); break;
      case 3: n.transform().SetPosition({rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f), 0}); break;
      case 4: {
        eng::GameObject& p = pick();
        bool cycle = false;
        // Climbs from the new parent to its root. Meeting n on the way, or p being n itself, means
        // n would become its own ancestor, as with a placed under leaf; such a draw is skipped.
        for (eng::GameObject* o = &p; o; o = o->parent()) cycle = cycle || o == &n;
        if (!cycle) n.SetParent(&p);
        break;
      }
      default: n.SetParent(nullptr); break;
    }
    ExpectWorldAsDefined(pick());  // reads refresh some caches and leave others stale
  }
  // Each round checked one node, so this final pass covers those whose last change was never read.
  for (auto* n : chain.nodes) ExpectWorldAsDefined(*n);
}

TEST(Transform, PointsGoToTheWorldAndBack) {
  Chain chain;
  const eng::Transform& leaf = chain["leaf"].transform();
  Vec3 local{0.3f, -0.7f, 1.1f};
  // Going back divides out the scales, so none in the chain may be zero; the rounding of six
  // levels is why a tolerance is used.
  Vec3 back = leaf.InverseTransformPoint(leaf.TransformPoint(local));
  EXPECT_NEAR(back.x, local.x, 1e-4f);
  EXPECT_NEAR(back.y, local.y, 1e-4f);
  EXPECT_NEAR(back.z, local.z, 1e-4f);
  // The local origin must land exactly on the node's own position.
  EXPECT_EQ(leaf.TransformPoint({}), leaf.position());
}

}  // namespace
