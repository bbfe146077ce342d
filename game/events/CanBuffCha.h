#pragma once
// A training card: a party member with the die colour that trains it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/model/GameTypes.h"

namespace node {

class CanBuffCha : public eng::Component {
 public:
  std::vector<eng::Sprite> list_chapic;  // portrait per enum_cha
  enum_cha cha = enum_cha::Spellsword;
  DiceColor buffColor = DiceColor::Red;
  eng::Ref<eng::SpriteRenderer> chaPicRender;

  void Start() override {
    const int i = ToInt(cha);
    if (chaPicRender && i >= 0 && i < static_cast<int>(list_chapic.size())) chaPicRender->sprite = list_chapic[i];
  }
};

}  // namespace node
