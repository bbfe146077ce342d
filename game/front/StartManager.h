#pragma once
// The intro story: four lines typed one after another, the die and its glow in the middle two,
// then the game scene. It reads no input and cannot be skipped.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Sequence.h"
#include "game/model/Language.h"

class StartManager : public eng::Component {
 public:
  static constexpr float kTypeSeconds = 2;
  static constexpr float kLineSeconds = 3;  // from the start of one line to the next
  static constexpr float kGameAt = 12;
  static constexpr int kGameScene = 1;

  eng::Sequence s;
  eng::Ref<eng::TextLabel> tm;
  eng::Ref<eng::GameObject> dice;
  eng::Ref<eng::SpriteRenderer> diceLight;
  Lang lang = Lang::en;  // the story's language

  // The scene fills the fields after the component is added; the sequence starts from them.
  void Start() override;
};
