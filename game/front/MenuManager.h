#pragma once
// The title screen's keeper: it runs the title at a high frame rate (the title is light and a
// fast pointer feels better there) and quits on Escape. Leaving the title gives the rest of the
// game back the rate it had: a flick is measured over one frame, so the game's screens keep the
// rate their throws are tuned for.
#include "engine/core/Component.h"

class MenuManager : public eng::Component {
 public:
  static constexpr int kTargetFrameRate = 300;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int previousFrameRate_ = 0;
};
