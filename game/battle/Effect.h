#pragma once
// The stun and attack-gain visuals of a member or an enemy, switched on and off as wholes.
// The attack-gain visual ends by itself, a short while after each gain.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace battle {

class Effect : public eng::Component {
 public:
  static constexpr float kBuffSeconds = 1.2f;

  eng::Ref<eng::GameObject> Stun;
  eng::Ref<eng::GameObject> BuffAttack;

  void Awake() override;
  void ShowStun(bool shown);
  void ShowBuff();  // on now, off kBuffSeconds later
};

}  // namespace battle
