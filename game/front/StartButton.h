#pragma once
// One of the title's two buttons. The new-game button (`isNew`) deletes the save and plays the
// intro; the continue button opens the game, which reads the save itself. Without a save file the
// continue button is greyed and cannot be pressed; that is decided once, when the button starts,
// so a save written later during the same visit does not light it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class StartButton : public eng::Component {
 public:
  static constexpr eng::Color kDisabledColour{0.4f, 0.4f, 0.4f, 1};
  static constexpr int kIntroScene = 3;
  static constexpr int kGameScene = 1;

  bool isNew = false;

  void Start() override;
  void OnPointerDown() override;
};
