#pragma once
// A button's doing: calls its action when the pointer is pressed on the object's collider.
#include <functional>

#include "engine/core/Component.h"

class PressAction : public eng::Component {
 public:
  std::function<void()> action;

  void OnPointerDown() override {
    if (action) action();
  }
};
