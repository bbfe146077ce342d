#pragma once
// The modification die: a party die or a proposal for it, shown turning in place with its face
// pictures and its face summary. It is never thrown; a press chooses it.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class TextLabel;
}  // namespace eng

namespace node {

class ChangeDice : public eng::Component {
 public:
  // Element k is face k+1. A party die shares its record's list; a proposal has its own.
  std::shared_ptr<std::vector<DiceColor>> list_diceColos;
  std::array<eng::Ref<eng::SpriteRenderer>, 6> list_pic;
  std::vector<eng::Sprite> list_colorPic;  // per DiceColor
  eng::Ref<eng::TextLabel> tm;             // the face summary
  bool isSelect = false;
  bool isOption = false;
  int index = 0;  // party die: its index in the roster's dice; proposal: 0..3
  eng::Ref<eng::GameObject> gameManager;
  // The object the event places and moves: the die with its label; the die itself if unset.
  eng::Ref<eng::GameObject> holder;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerDown() override;

  void SetColor();
  void SetText();
};

}  // namespace node
