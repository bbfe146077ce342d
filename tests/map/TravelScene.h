#pragma once
// The real game scene for travel tests: the token, the map and its dice, pointer gestures on a
// map die, and stepping until something happens.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/dice/DieTemplate.h"
#include "game/dice/FaceSummaryLabel.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"
#include "game/map/ALine.h"
#include "game/map/ANode.h"
#include "game/map/CharacterInMap.h"
#include "game/map/Compass.h"
#include "game/map/DiceInMap.h"
#include "game/map/MapController.h"
#include "support/GameScene.h"

// An axis-aligned box in world units, for what a picture covers on screen.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Contains(const Box& o) const { return x0 <= o.x0 && o.x1 <= x1 && y0 <= o.y0 && o.y1 <= y1; }
  static Box Around(eng::Vec2 c, float halfW, float halfH) { return {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH}; }
};

class TravelScene {
 public:
  // Opens scene 1; with `savedMapLevel` the save says that map was the last one started, so the
  // first map built is the one after it.
  explicit TravelScene(uint64_t seed = 7, std::optional<int> savedMapLevel = {}, std::string lang = "en")
      : game({seed, std::move(lang), false}) {
    // The tutorial cards were seen: they would take the presses meant for the dice.
    nlohmann::json save = nlohmann::json::object();
    for (int card = 0; card < 10; ++card) save["QA" + std::to_string(card)] = true;
    if (savedMapLevel) save["mapLevel"] = *savedMapLevel;
    game.WriteSave(save);
    game.Open();
  }

  // Found once: the tag lookup sees only active objects, and the map hides during events.
  CharacterInMap& token() {
    if (!token_)
      if (eng::GameObject* obj = game.app().scene().FindWithTag("Tag_chaInMap")) token_ = obj->GetComponent<CharacterInMap>();
    EXPECT_TRUE(token_);
    return *token_;
  }
  MapController& map() { return *game.app().scene().FindComponents<MapController>().front(); }
  GameManager& manager() { return game.manager(); }
  eng::GameObject& Node(int layer, int index) { return *map().mapLayer[layer][index]; }

  // The laid-out map dice, in laying-out order.
  std::vector<DiceInMap*> Dice() {
    std::vector<DiceInMap*> out;
    for (auto& obj : token().list_dices)
      if (obj) out.push_back(obj->GetComponentInChildren<DiceInMap>());
    return out;
  }

  // Steps frames until `done` holds; false if `seconds` of game time pass first.
  bool StepUntil(const std::function<bool()>& done, float seconds) { return game.StepUntil(done, seconds); }
  bool WaitForDice(float seconds = 3) {
    return StepUntil([this] { return !token().list_dices.empty(); }, seconds);
  }

  static eng::Vec2 At(const DiceInMap& die) { return die.transform().position().xy(); }

  // The visible field, and what a resting map die covers as it turns: its cube seen corner on.
  static Box Field() { return {-9.6f, -5.4f, 9.6f, 5.4f}; }
  static Box DieBox(const DiceInMap& die) {
    const float edge = die.transform().lossyScale().x * kDieSize;
    return Box::Around(At(die), edge * 0.87f, edge * 0.87f);
  }
  // What the die's summary covers: its rows beside the die, on their side.
  static Box SummaryBox(const DiceInMap& die) {
    const FaceSummaryLabel& label = *die.diceDes;
    const eng::Vec2 c = label.transform().position().xy();
    const eng::Vec2 size = label.size();
    const float near = label.clearance, far = label.clearance + size.x;
    return label.side == FaceSummaryLabel::Side::Right ? Box{c.x + near, c.y - size.y / 2, c.x + far, c.y + size.y / 2}
                                                       : Box{c.x - far, c.y - size.y / 2, c.x - near, c.y + size.y / 2};
  }
  // What a sprite covers: its size (or its picture's), scaled as its object is.
  static Box SpriteBox(const eng::SpriteRenderer& s) {
    eng::Vec2 size = s.size;
    if (size.x == 0 && size.y == 0 && s.sprite) size = s.sprite->worldSize();
    const eng::Vec3 scale = s.transform().lossyScale();
    return Box::Around(s.transform().position().xy(), size.x * scale.x * 0.5f, size.y * scale.y * 0.5f);
  }
  // A node's picture at its resting scale.
  static Box NodeBox(const eng::GameObject& node) { return Box::Around(node.transform().position().xy(), 0.5f, 0.5f); }

  // Press on the die, drag it by `drag` over two frames (the die follows), release.
  void Flick(const DiceInMap& die, eng::Vec2 drag) { game.Flick(At(die), drag); }
  // Press and release on the spot.
  void Tap(const DiceInMap& die) { game.Tap(At(die)); }

  nlohmann::json& Steps() { return game.app().report()["steps"]; }

  GameScene game;

 private:
  eng::Ref<CharacterInMap> token_;
};

// A seed whose first map after `savedMapLevel` forks right at the start node, so a throw is
// the first thing that happens on it.
inline uint64_t SeedForkingAtStart(int savedMapLevel) {
  for (uint64_t seed = 1; seed < 200; ++seed) {
    TravelScene t(seed, savedMapLevel);
    t.game.Step();
    const ANode* start = t.map().mapLayer[0][0]->GetComponent<ANode>();
    if (start->list_lines.size() > 1) return seed;
  }
  ADD_FAILURE() << "no seed forks at the start";
  return 1;
}
