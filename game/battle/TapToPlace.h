#pragma once
// Tap to place, beside dragging: a tap (a press and a release without moving) on a settled
// party die selects it, outlined; a tap on a cost slot then places it as a drop there would,
// refusing a wrong colour the same way (the die goes back to the row). A second tap on the die,
// or a tap anywhere else, lets it go. Whatever lies over the battle (a card, the pause menu)
// takes the tap as it takes a press.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class LineRenderer;
class Scene;
}  // namespace eng

namespace battle {

class BattleManager;
class DiceController;

class TapToPlace : public eng::Component {
 public:
  static constexpr float kTapSlop = 0.15f;  // world units a tap may wander between press and release
  static constexpr float kOutlineWidth = 0.07f;
  static constexpr float kOutlineMargin = 0.12f;
  static constexpr int kOutlineOrder = 25;  // over the dice

  eng::Ref<BattleManager> battle;
  std::array<eng::Ref<eng::LineRenderer>, 4> outline;  // the square around the selected die

  DiceController* selected() const { return selected_.get(); }
  void Update() override;

 private:
  void Tap(eng::Vec2 at, eng::GameObject* pressed);
  bool OverTheBattle(const eng::GameObject* hit) const;
  void DrawOutline();

  eng::Ref<DiceController> selected_;
  bool pressed_ = false;
  eng::Vec2 pressedAt_;
  eng::Ref<eng::GameObject> pressedOn_;
};

void AddTapToPlace(eng::Scene& scene, BattleManager& battle);

}  // namespace battle
