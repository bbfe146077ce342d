/*
 * Makes a text label for each nonzero health change the battle announces, then ages, stacks, fades
 * and destroys it. Show appends to shown_, which keeps it oldest first; eviction relies on that
 * order from the front and Layout from the back. Update drops finished numbers before it lays out
 * the rest.
 */
#include "game/battle/HitNumbers.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/TextLabel.h"
#include "game/battle/BattleManager.h"

namespace battle {

namespace {

constexpr eng::Color kHeal{0.4f, 1.0f, 0.45f, 1};
constexpr eng::Color kPartyLoss{1.0f, 0.35f, 0.3f, 1};   // the party bleeds red
constexpr eng::Color kEnemyLoss{1.0f, 0.9f, 0.45f, 1};   // a blow landed: gold

// Fast at first, slowing to a stop: t = 0.5 is already at 0.75 of the way.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

void HitNumbers::Watch(BattleManager& battle) {
  battle.OnUnderdamage.Subscribe(*this, [this](bool isEnemy, int damage) { Show(isEnemy, damage); });
  battle.OnLoadBattle.Subscribe(*this, [this](int) { Clear(); });
}

std::string HitNumbers::Text(int damage) {
  if (damage == 0) return {};
  return (damage > 0 ? "\u2212" : "+") + std::to_string(std::abs(damage));
}

eng::Color HitNumbers::ColourOf(bool isEnemy, int damage) {
  if (damage < 0) return kHeal;
  return isEnemy ? kEnemyLoss : kPartyLoss;
}

void HitNumbers::Show(bool isEnemy, int damage) {
  const std::string text = Text(damage);
  if (text.empty()) return;
  // Too many up at once on one side: the oldest goes first.
  size_t onSide = 0;
  for (const Shown& s : shown_) onSide += s.enemySide == isEnemy;
  if (onSide >= kMostPerSide)
    for (auto it = shown_.begin(); it != shown_.end(); ++it)
      if (it->enemySide == isEnemy) {
        if (it->label) scene().Destroy(it->label->gameObject());
        // Erasing invalidates the iterator, so the break must follow directly. One out before one
        // in holds the side at kMostPerSide.
        shown_.erase(it);
        break;
      }
  eng::GameObject& obj = scene().CreateObject("hitNumber", &gameObject());
  auto& label = obj.AddComponent<eng::TextLabel>();
  label.SetText(text);
  label.fontSize = kSize;
  label.sortingOrder = kOrder;
  label.outline = true;
  label.color = ColourOf(isEnemy, damage);
  shown_.push_back({eng::Ref<eng::TextLabel>(&label), isEnemy, 0});
  // Places the new label at once instead of leaving it at its default position until the next
  // Update.
  Layout();
}

void HitNumbers::Clear() {
  for (const Shown& s : shown_)
    if (s.label) scene().Destroy(s.label->gameObject());
  shown_.clear();
}

void HitNumbers::Update() {
  const float dt = eng::Time::deltaTime();
  for (Shown& s : shown_) s.age += dt;
  std::erase_if(shown_, [this](const Shown& s) {
    // An entry whose label was destroyed elsewhere is dropped too, whatever its age.
    if (s.label && s.age < kSeconds) return false;
    if (s.label) scene().Destroy(s.label->gameObject());
    return true;
  });
  Layout();
}

void HitNumbers::Layout() {
  for (bool enemySide : {false, true}) {
    const eng::Vec2 at = enemySide ? enemyAt : partyAt;
    // Low enough that the newest number is never pushed up by it.
    float below = -1e9f;  // the number under this one
    // Newest first: each stands where its age puts it, or a line over the one below.
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
      if (it->enemySide != enemySide || !it->label) continue;
      const float t = std::clamp(it->age / kSeconds, 0.0f, 1.0f);
      // With the newest at age 0, one aged 0.1 has risen only about 0.17 by itself, so it is
      // lifted to 0.78 above the start.
      const float y = std::max(at.y + kRise * EaseOut(t), below + kStep);
      below = y;
      it->label->transform().SetLocalPosition({at.x, y, 0});
      // At t = 0.8 this is 1 - 0.2 / 0.4 = 0.5.
      const float fade = t <= kFadeFrom ? 1.0f : 1.0f - (t - kFadeFrom) / (1.0f - kFadeFrom);
      it->label->color.a = std::clamp(fade, 0.0f, 1.0f);
    }
  }
}

}  // namespace battle
