#pragma once
// A pointer highlight for a sprite: it dims a little while the pointer is over it. Needs a
// collider on the same object for the pointer to find it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GoGrow : public eng::Component {
 public:
  static constexpr eng::Color kHighlight{0.8f, 0.8f, 0.8f, 1};
  static constexpr float kFadeTime = 0.15f;

  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerUp() override;

 private:
  void TintTo(eng::Color colour);
};
