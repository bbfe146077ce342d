#pragma once
// The title screen's keeper: it runs the title at a high frame rate (the title is light and a
// fast pointer feels better there) and quits on Escape.
#include "engine/core/Component.h"

class MenuManager : public eng::Component {
 public:
  static constexpr int kTargetFrameRate = 300;

  void Start() override;
  void Update() override;
};
