#pragma once
// An automatic player. After every frame it looks at the scene (objects, tags, states) and plans
// the pointer input of the next frames, which it hands to the app exactly as a person's pointer
// would arrive. It changes nothing in the scene itself.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/bot/BotView.h"

namespace eng {
class App;
}

class Bot {
 public:
  // Hooks itself after every frame of `app`. Its own generator keeps the game's stream untouched.
  Bot(eng::App& app, unsigned long long seed);

  // On the title: press continue (when it can be pressed) instead of starting a new game.
  bool continueSavedRun = false;

  // What the bot did last, for logs and tests ("card", "flick", "wait", ...).
  const std::string& lastAction() const { return lastAction_; }
  int clicks() const { return clicks_; }
  int flicks() const { return flicks_; }
  int drops() const { return drops_; }  // battle dice dropped on cost slots

  // A screen the bot has no skill for ends the run after this many seconds of game time; on
  // the map, where the game always comes back to the bot, only a much longer silence does.
  // Longer than the longest wait of a screen it plays: after the last revival die is thrown, the
  // dice settle (up to 5 s, rarely 7) and two lines are typed (4 s) before the game over.
  static constexpr float kGiveUpSeconds = 15.0f;
  static constexpr float kGiveUpOnMapSeconds = 60.0f;

 private:
  void Think();
  bool PlayFront();  // title, intro and ending: FrontBot.cpp
  bool ClickTutorialCard();
  bool FlickMapDie();
  bool PlayBattle();  // BattleBot.cpp
  bool WatchEnemyTurn();  // EnemyTurnBot.cpp
  void Drag(eng::Vec2 from, eng::Vec2 to);
  void Click(eng::Vec2 at);
  void Wait(int frames);  // sixtieths of a second of game time, in whole ticks (BotClock.h)
  unsigned long long frameAfter(int steps) const;

  eng::App& app_;
  BotView view_;  // what it reads of the scene, found once per scene
  eng::Rng rng_;
  unsigned long long busyUntil_ = 0;  // no new plan before this frame
  double idleSeconds_ = 0;            // game time with nothing the bot knows how to do
  int lastState_ = -1;                // game state seen last, to start counting anew on a change
  std::string lastAction_ = "start";
  int clicks_ = 0, flicks_ = 0, drops_ = 0;
};
