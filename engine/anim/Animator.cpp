#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

namespace {
// Clip times are sums of float frame times; an event at 0.25 s must fire on frame 15 of 1/60 s.
constexpr double kEps = 1e-5;
// Bounds the states one update can run through when clips end inside it.
constexpr int kMaxClipEndsPerUpdate = 64;
const std::string kNoState;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  if (controller_ && controller_->stateCount() > 0) state_ = controller_->defaultState();
}

const AnimatorController::State* Animator::current() const {
  if (!controller_ || state_ < 0) return nullptr;
  return &controller_->state(state_);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  Leave();
  controller_ = std::move(controller);
  ++version_;
  std::erase_if(triggers_, [&](const std::string& t) { return !controller_ || !controller_->HasTrigger(t); });
  state_ = -1;
  if (controller_ && controller_->stateCount() > 0) Enter(controller_->defaultState());
  Pose();
}

void Animator::SetTarget(SpriteRenderer& sprite) {
  Leave();  // hands the tint back to the old sprite
  sprite_ = Ref<SpriteRenderer>(sprite);
  spriteGiven_ = true;
}

SpriteRenderer* Animator::target() {
  if (!sprite_ && !spriteGiven_) sprite_ = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
  return sprite_.get();
}

bool Animator::SetTrigger(std::string_view name) {
  if (!controller_ || !controller_->HasTrigger(name)) return false;
  if (!IsTriggerSet(name)) triggers_.emplace_back(name);
  return true;
}

void Animator::ResetTrigger(std::string_view name) {
  std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

const std::string& Animator::stateName() const {
  const auto* s = current();
  return s ? s->clip.name() : kNoState;
}

float Animator::stateTime() const {
  const auto* s = current();
  if (!s) return 0;
  double len = s->clip.length();
  double t = s->clip.loop() ? std::fmod(position_, len) : std::min(position_, len);
  return static_cast<float>(t);
}

void Animator::Leave() {
  const auto* s = current();
  SpriteRenderer* sprite = sprite_.get();
  if (s && s->clip.animatesTint() && baseTaken_ && sprite) sprite->color = base_;
  baseTaken_ = false;
}

void Animator::Enter(int state) {
  Leave();
  state_ = state;
  position_ = 0;
  firedThrough_ = -1;
}

void Animator::TakeTriggers() {
  // Each pass takes one trigger, so a chain of transitions ends.
  for (bool taken = true; taken && !triggers_.empty();) {
    taken = false;
    const auto* s = current();
    if (!s) return;
    for (auto& tr : s->transitions) {
      auto it = std::find(triggers_.begin(), triggers_.end(), tr.trigger);
      if (it == triggers_.end()) continue;
      triggers_.erase(it);
      Enter(tr.to);
      taken = true;
      break;
    }
  }
}

bool Animator::FireEvents(double until) {
  const auto* s = current();
  const auto& events = s->clip.events();
  // The windows (firedThrough_, until + eps] of successive updates meet end to end, so every
  // occurrence of an event falls in exactly one of them.
  double limit = until + kEps;
  if (events.empty() || limit <= firedThrough_) {
    firedThrough_ = std::max(firedThrough_, limit);
    return true;
  }
  double len = s->clip.length();
  long long firstPass = 0, lastPass = 0;
  if (s->clip.loop()) {
    firstPass = std::max(0LL, static_cast<long long>(std::floor(firedThrough_ / len)));
    lastPass = static_cast<long long>(std::floor(limit / len));
  }
  unsigned version = version_;
  auto keep = controller_;  // a handler that swaps the controller must not free these events
  for (long long pass = firstPass; pass <= lastPass; ++pass) {
    for (size_t i = 0; i < events.size(); ++i) {
      double at = events[i].time + static_cast<double>(pass) * len;
      if (at <= firedThrough_ || at > limit) continue;
      firedThrough_ = at;
      if (!gameObject().SendMessage(events[i].operation) &&
          std::find(reported_.begin(), reported_.end(), events[i].operation) == reported_.end()) {
        std::fprintf(stderr, "animator on '%s': no component takes the event '%s' of clip '%s'\n",
                     gameObject().name.c_str(), events[i].operation.c_str(), s->clip.name().c_str());
        reported_.push_back(events[i].operation);
      }
      // A handler may have swapped the controller; the events of the old clip end here.
      if (version != version_) return false;
    }
  }
  firedThrough_ = limit;
  return true;
}

void Animator::Update() { Advance(Time::deltaTime() * speed); }

void Animator::Advance(float seconds) {
  if (!current()) return;
  TakeTriggers();
  double remaining = std::max(0.0f, seconds);
  for (int ends = 0;; ++ends) {
    const auto* s = current();
    double until = position_ + remaining;
    if (!FireEvents(until)) return;  // SetController has posed the sprite already
    position_ = until;
    double len = s->clip.length();
    if (s->clip.loop() || until < len - kEps || ends >= kMaxClipEndsPerUpdate) break;
    // The clip is over: the time left goes on in the next state.
    remaining = std::max(0.0, until - len);
    Enter(s->next);
    TakeTriggers();
  }
  Pose();
}

void Animator::Pose() {
  const auto* s = current();
  SpriteRenderer* sprite = target();
  if (!s || !sprite) return;
  AnimationPose p = s->clip.Sample(stateTime());
  sprite->offset = p.offset;
  sprite->scale = p.scale;
  sprite->angle = p.angle;
  if (s->clip.animatesTint()) {
    if (!baseTaken_) {
      base_ = sprite->color;
      baseTaken_ = true;
    }
    sprite->color = {base_.r * p.tint.r, base_.g * p.tint.g, base_.b * p.tint.b, base_.a * p.tint.a};
  }
}

}  // namespace eng
