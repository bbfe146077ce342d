#pragma once
// A health bar's hit feedback: it shakes when its side's health changes, harder for bigger
// blows, and sounds when its side takes damage.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace battle {

class HPbar : public eng::Component {
 public:
  static constexpr float kShakeSeconds = 0.3f;

  bool isenemy = false;  // the enemy side's bar
  eng::Ref<eng::GameObject> gamemanager;

  // Subscribes UnderAttack to the battle's OnUnderdamage for the life of the scene.
  void Awake() override;
  void UnderAttack(bool isEnemy, int damage);

  // 1 below 4, 2 below 7, 4 up to 12, 8 above.
  static int HitGrade(int damage) { return damage < 4 ? 1 : damage < 7 ? 2 : damage <= 12 ? 4 : 8; }
};

}  // namespace battle
