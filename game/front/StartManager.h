#pragma once
// The intro story: four lines typed one after another, the die and its glow in the middle two,
// then the game scene. The first time it plays whole; once it has, the settings remember it and
// on later new games a click or a key goes to the game at once.
#include <filesystem>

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
  std::filesystem::path folder;  // where the settings live; empty: none are read or written

  // The scene fills the fields after the component is added; the sequence starts from them.
  void Start() override;
  // A click or a key skips what is left, once the intro has been seen whole.
  void Update() override;
  bool skippable() const { return skippable_; }

 private:
  void ToTheGame();
  bool skippable_ = false;
  bool leaving_ = false;
};
