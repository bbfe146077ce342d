#pragma once
// Platform defaults for the game scene, and the quit key.
#include "engine/core/Component.h"

class GameController : public eng::Component {
 public:
  // First frame: the scene's tweens exist, and gravity points along +z onto the dice table.
  void Start() override;
  // Escape quits in every state, asking first while a map is under way (the pause menu's
  // question).
  void Update() override;
};
