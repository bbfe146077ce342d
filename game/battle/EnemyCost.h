#pragma once
// One cost slot under an enemy: the colour it asks for, open until an enemy die of that colour
// fills it. The enemy acts once all its slots are filled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"

namespace eng {
class GameObject;
}

namespace battle {

class EnemyCost : public eng::Component {
 public:
  static constexpr float kScale = 0.6f;       // the slot's size as shown
  static constexpr float kFillFrom = 0.3f;    // a filled slot grows back from this
  static constexpr float kFillSeconds = 0.5f;

  eng::Ref<eng::GameObject> gameManager;
  enum_CostEle ele = enum_CostEle::Red;
  std::vector<eng::Sprite> list_CostPic;         // open, by colour
  std::vector<eng::Sprite> list_SatisfyCostPic;  // filled, by colour
  bool state = false;                            // filled

  void Awake() override;
  void Start() override;
  void SatisfyCost();

 private:
  void Show(const std::vector<eng::Sprite>& pictures);
};

}  // namespace battle
