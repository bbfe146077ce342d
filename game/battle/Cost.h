#pragma once
// A cost slot under a party member: it takes one die whose up face has its colour. Filling
// every slot of a member uses the member's skill and spends the dice, each with a burst.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"

namespace eng {
class GameObject;
}

namespace battle {

class Character;

class Cost : public eng::Component {
 public:
  static constexpr float kCheckDelay = 0.05f;
  static constexpr float kBurstSeconds = 1.5f;

  bool isDizz = false;                       // the extra slot of a stunned member
  std::vector<eng::Template> list_effeect;   // burst per colour, by costEle
  eng::Ref<Character> order;                 // the member that owns the slot
  enum_CostEle costEle = enum_CostEle::Gray;
  bool state = false;                        // holds a die
  std::vector<eng::Sprite> list_elePic;      // by colour
  std::vector<eng::Sprite> list_DizzElePic;  // by colour, for a stun slot
  eng::Ref<eng::GameObject> Dice;            // the die on it
  eng::Ref<eng::GameObject> gm;              // the manager object

  void Awake() override;
  void Start() override;

  // Shows the picture of `costEle` (stun picture for a stun slot).
  void SetCost(enum_CostEle ele);
  // Takes a die of that colour when empty; the member's cost check follows shortly.
  bool CheckDice(DiceColor color);
  void ChencelDice();
  // Spends the die on it: burst, the enemy side hears of the colour, the die goes.
  void Skill();
  void ShowEffect();
  void CheckCost();
};

}  // namespace battle
