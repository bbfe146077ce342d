#pragma once
// The numbers that rise where health changes: "−6" from the side that loses it, "+2" in green
// from the side that is healed. Both sides share one pool each, so a side's number rises from
// the gap in the middle of its block. Numbers of one side that are up at once stack upward,
// the newest lowest, a line apart, so none covers another. All of it on game time.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class TextLabel;
}

namespace battle {

class BattleManager;

class HitNumbers : public eng::Component {
 public:
  static constexpr float kSeconds = 1.0f;   // a number's whole life
  static constexpr float kRise = 0.9f;      // how far it rises in that time
  static constexpr float kFadeFrom = 0.6f;  // of its life: then it fades out
  static constexpr float kSize = 0.72f;     // line height
  static constexpr float kStep = 0.78f;     // stacked numbers stand at least this far apart
  static constexpr size_t kMostPerSide = 6; // more at once push the oldest out
  static constexpr int kOrder = 80;         // over the field, the panels and the outcome banner

  eng::Vec2 partyAt{}, enemyAt{};  // where each side's numbers start, in the view

  // Shows a number for every change of health the battle announces; clears at each new battle.
  void Watch(BattleManager& battle);
  void Show(bool isEnemy, int damage);
  void Clear();
  void Update() override;

  struct Shown {
    eng::Ref<eng::TextLabel> label;
    bool enemySide = false;
    float age = 0;  // seconds of game time
  };
  const std::vector<Shown>& shown() const { return shown_; }

  // "−6" for a loss, "+2" for a heal; empty for no change.
  static std::string Text(int damage);
  static eng::Color ColourOf(bool isEnemy, int damage);

 private:
  void Layout();
  std::vector<Shown> shown_;  // oldest first
};

}  // namespace battle
