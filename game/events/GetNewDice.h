#pragma once
// The treasure event: the chest opens after 0.8 s and a die rises out of it under a light; a
// press on the die gives the party a new die with random faces, and 0.9 s later the event
// hands back to the map. Taking the die is the only way out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"

namespace eng {
class SpriteRenderer;
}

namespace node {

class GetNewDice : public eng::Component {
 public:
  static constexpr float kOpenDelay = 0.8f;
  static constexpr float kEndDelay = 0.9f;
  static constexpr eng::Vec3 kRiseFrom{0, -0.5f, 0}, kRiseTo{0, 1, 0};
  static constexpr float kRiseSeconds = 4, kGrowSeconds = 3;
  static constexpr float kStartScale = 0.3f, kEndScale = 0.6f;

  eng::Template Dice;
  eng::Ref<eng::GameObject> DiceObj;
  eng::Ref<eng::SpriteRenderer> backPicRender;
  eng::Sprite closeBoxPic;
  eng::Ref<eng::GameObject> lightObj;
  eng::Sprite openBoxPic;
  eng::Ref<eng::GameObject> view;  // parent of what the event creates

  void Awake() override;

  void StartGetNewDice();
  void OpenBox();
  void GetDice();
  void EndNode();

  // The colour of a face for a draw r in 0..5: red or green a third each, blue or yellow a sixth.
  static DiceColor FaceFor(int r);
};

// The die offered by the chest: only a picture that turns and can be pressed.
class NewDice : public eng::Component {
 public:
  void Update() override;
  void OnPointerDown() override;
};

}  // namespace node
