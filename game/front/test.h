#pragma once
// The drag probe: follows the pointer while dragged and writes to the debug log (--log) every
// frame of the drag, once more when its two points are far apart for the frame time. Developers
// use it to see that drags arrive every frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class test : public eng::Component {
 public:
  static constexpr float kFastSpeed = 0.5f;

  bool isOndrag = false;
  eng::Vec2 lastPos{}, nextPos{};  // given by the scene; nothing here writes them

  void OnPointerDrag() override;
  void OnPointerUp() override;
  void Update() override;
};
