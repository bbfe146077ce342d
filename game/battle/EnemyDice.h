#pragma once
// An enemy die: thrown by itself from the right on its first frame, it reports its up face to
// the enemy controller once settled and then lies face up in the enemy dice column, so the
// player sees what the enemies rolled. Nobody can touch it. It goes at the end of the enemy turn
// or of the battle.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/dice/DieSettle.h"
#include "game/model/GameTypes.h"

namespace eng {
class AudioSource;
class BoxCollider;
class GameObject;
class Rigidbody;
class SpriteRenderer;
}  // namespace eng

namespace battle {

class BattleManager;
class EnemyControl;

class EnemyDice : public eng::Component {
 public:
  static constexpr float kMaxSpin = 0.005f;  // its rest test allows a little more spin
  static constexpr float kBackSeconds = 0.3f;                   // the walk to its place
  static constexpr float kBounce = 0.2f;  // thrown together, so dull, as a party die is

  std::vector<DiceColor> list_diceFaces;  // the template's faces: element k is face k+1
  std::vector<eng::Sprite> list_planPic;  // one face picture per colour, by DiceColor
  std::array<eng::Ref<eng::SpriteRenderer>, 6> list_planSpriteRender;
  DiceColor upFace = DiceColor::Red;
  int upFaceIndex = 6;
  DiceState state = DiceState::Idle;
  std::array<eng::Ref<eng::GameObject>, 6> checkPoints;
  eng::Ref<eng::Rigidbody> diceRigidbody;
  eng::Ref<BattleManager> battleManager;
  eng::Ref<EnemyControl> enemyControl;

  // Finds the controllers and its parts, subscribes its end to the enemy turn's end and the
  // battle's.
  void Awake() override;
  void Start() override;
  void Update() override;

  void eject();  // a random throw to the left
  void updateUpFace();
  void End();

 private:
  eng::Ref<eng::BoxCollider> collider_;
  eng::Ref<eng::AudioSource> audio_;
  // Read only once flat, like every thrown die; on its way to a stop, since once read it is laid
  // out between the sides.
  DieSettle settle_{kMaxSpin, DieSettle::Slide::ReadOnTheWay};
};

}  // namespace battle
