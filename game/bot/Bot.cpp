#include "game/bot/Bot.h"

#include <cstdio>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameManager.h"
#include "game/tutorial/QAmanager.h"
#include "game/map/DiceInMap.h"
#include "game/bot/BotClock.h"
#include "game/bot/EventBot.h"

Bot::Bot(eng::App& app, unsigned long long seed) : app_(app), view_(app), rng_(seed ^ 0xB07B07B07ull) {
  app_.AddAfterFrameHook([this] { Think(); });
}

unsigned long long Bot::frameAfter(int steps) const { return bot_clock::FrameOfStep(app_, steps); }

void Bot::Wait(int frames) { busyUntil_ = frameAfter(bot_clock::StepsFor(frames)); }

void Bot::Click(eng::Vec2 at) {
  app_.Inject(frameAfter(1), eng::InputEvent::Down(at));
  app_.Inject(frameAfter(3), eng::InputEvent::Up(at));
}

void Bot::Think() {
  if (app_.quitRequested() || app_.frame() < busyUntil_ || !bot_clock::AtTick(app_)) return;
  if (PlayFront() || ClickTutorialCard() || FlickMapDie() || PlayBattle() || WatchEnemyTurn()) {
    idleSeconds_ = 0;
    return;
  }
  if (int busy = PlayEvents(app_, view_, rng_, lastAction_)) {
    idleSeconds_ = 0;
    Wait(busy);
    return;
  }
  // Waiting is normal while the game animates (fades, walks, dice in flight). On the map the
  // game always comes back to the bot (a fork or a card), so only a long silence there means
  // trouble; a screen the bot has no skill for would leave it waiting for good, so there it
  // stops the run after a short while instead of spinning.
  idleSeconds_ += static_cast<double>(eng::Time::deltaTime()) * eng::Time::stepsThisFrame() *
                  static_cast<double>(bot_clock::FramesPerTick());
  lastAction_ = "wait";
  GameManager* gm = view_.game();
  bool onMap = gm && gm->gameState == enum_gameState::map;
  int state = gm ? ToInt(gm->gameState) : -1;
  if (state != lastState_) {  // a new screen: its own patience
    lastState_ = state;
    idleSeconds_ = 0;
  }
  if (idleSeconds_ >= (onMap ? kGiveUpOnMapSeconds : kGiveUpSeconds)) {
    std::fprintf(stderr, "bot: nothing it knows how to play here (scene %d, state %s); stopping\n",
                 app_.sceneIndex(), gm ? Name(gm->gameState).data() : "?");
    lastAction_ = "gave up";
    app_.Quit(app_.outcome());
  }
}

bool Bot::ClickTutorialCard() {
  QAmanager* qa = view_.tutorial();
  if (!qa || !qa->isQA) return false;
  // Read the card the way a person does: wait until it is fully shown and unlocked.
  bool shown = qa->QAspriteRenderer && qa->QAspriteRenderer->alpha() > 0.99f;
  if (!shown || !qa->canMouseUp) {
    lastAction_ = "reading card";
    return true;
  }
  Click({rng_.Range(-3.0f, 3.0f), rng_.Range(-2.0f, 2.0f)});
  ++clicks_;
  lastAction_ = "card";
  Wait(12);
  return true;
}

bool Bot::FlickMapDie() {
  DiceInMap* pick = nullptr;
  int candidates = 0;
  for (DiceInMap* d : view_.mapDice()) {
    if (!d->isActiveAndEnabled() || !d->canRote || d->state != DiceState::Idle) continue;
    ++candidates;
    if (rng_.Range(0, candidates) == 0) pick = d;  // any of them, evenly
  }
  if (!pick) return false;
  // Press on the die, drag it a short way over a few frames, let go: the last frame's movement
  // is the flick.
  eng::Vec2 from = pick->transform().position().xy();
  eng::Vec2 step{rng_.Range(0.15f, 0.45f), rng_.Range(-0.3f, 0.3f)};
  InjectFlick(app_, from, step);
  ++flicks_;
  lastAction_ = "flick";
  Wait(20);
  return true;
}
