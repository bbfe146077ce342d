#pragma once
// The real game scene, opened on the map with every tutorial card seen, for tests of the map
// events and the revival game: enter an event as node dispatch does, press and flick what it
// shows, step until something happens, and draw the screen.
//
//   EventScene e;                      // seed 7, English
//   e.Enter(ANodeType::宝藏);          // the treasure event starts, as in the dark of the fade
//   e.StepUntil([&] { return ...; }, 2);
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"
#include "support/GameScene.h"

class EventScene {
 public:
  explicit EventScene(uint64_t seed = 7, std::string lang = "en", nlohmann::json save = nlohmann::json::object())
      : game({seed, std::move(lang), false}) {
    // The tutorial cards were seen: they would take the presses meant for the event.
    for (int card = 0; card < 10; ++card) save["QA" + std::to_string(card)] = true;
    game.WriteSave(save);
    game.Open();
    game.Step();  // the first map is built
  }

  GameManager& manager() { return game.manager(); }
  battle::TeamManager& team() { return game.team(); }
  eng::Scene& scene() { return game.app().scene(); }
  template <class T>
  T& Manager() {
    T* m = game.managerObject().GetComponent<T>();
    EXPECT_TRUE(m);
    return *m;
  }

  // Starts the node's event at once, as node dispatch does in the dark of the fade.
  void Enter(ANodeType node) {
    manager().LoadNode(node);
    game.Step();
  }

  // Live components of a kind, in scene order.
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (T* c : scene().FindComponents<T>())
      if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
  }

  bool StepUntil(const std::function<bool()>& done, float seconds) { return game.StepUntil(done, seconds); }

  static eng::Vec2 At(const eng::GameObject& obj) { return obj.transform().position().xy(); }

  // A press and release on the spot, each in a frame of its own.
  void Tap(eng::Vec2 p) { game.Tap(p); }
  void Tap(const eng::GameObject& obj) { Tap(At(obj)); }

  // Press, drag by `drag` over two frames (the die follows), release.
  void Flick(const eng::GameObject& die, eng::Vec2 drag) { game.Flick(At(die), drag); }

  // Counts the token's moves on from a node: the map's return, seen from the hub's link.
  int& CountMapReturns() {
    auto count = std::make_shared<int>(0);
    auto inner = manager().mapLink.moveNext;
    manager().mapLink.moveNext = [count, inner] {
      ++*count;
      if (inner) inner();
    };
    returns_ = count;
    return *count;
  }

  // Draws the screen at 1280 x 720 into a PNG when FATEROLL_EVENT_SHOTS names a folder.
  void Shot(const std::string& name) {
    const char* dir = std::getenv("FATEROLL_EVENT_SHOTS");
    if (!dir || !*dir) return;
    if (!renderer_) renderer_ = eng::Renderer::Offscreen(1280, 720);
    ASSERT_TRUE(renderer_);
    renderer_->Draw(scene());
    EXPECT_TRUE(renderer_->SaveScreenshot(std::string(dir) + "/" + name + ".png"));
  }

  GameScene game;

 private:
  std::unique_ptr<eng::Renderer> renderer_;
  std::shared_ptr<int> returns_;
};
