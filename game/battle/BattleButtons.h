#pragma once
// The two buttons of the party's turn: roll every waiting die, and end the turn. Both darken a
// little under the pointer.
#include "engine/core/Component.h"

namespace battle {

// Hover feedback both buttons share.
class HoverTint : public eng::Component {
 public:
  static constexpr float kSeconds = 0.15f;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerUp() override;

 protected:
  void TintTo(float grey);
};

class RollDiceBtton : public HoverTint {
 public:
  void OnPointerDown() override;
};

class TurnEndButton : public HoverTint {
 public:
  void OnPointerDown() override;
};

}  // namespace battle
