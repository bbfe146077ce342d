#pragma once
// The map die: one of the party's dice laid out beside the map where the roads fork. The player
// drags and flicks it; when it comes to rest its up face chooses the party token's road. The
// first flick locks every map die, so a fork is decided by one throw.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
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
class FaceSummaryLabel;
class GameManager;

class DiceInMap : public eng::Component {
 public:
  static constexpr int kSpin = 70;  // angular velocity per axis in [-70, 70)

  // The party die's own face list (shared with its record, never copied): element k is face k+1.
  std::shared_ptr<std::vector<DiceColor>> list_diceFaces;
  bool IsOnDrag = false;
  std::vector<eng::Sprite> list_planPic;  // one face picture per colour, indexed by DiceColor
  std::array<eng::Ref<eng::SpriteRenderer>, 6> list_planSpriteRender;
  DiceColor upFace = DiceColor::Red;
  int upFaceIndex = 6;
  DiceState state = DiceState::Idle;
  std::array<eng::Ref<eng::GameObject>, 6> checkPoints;
  eng::Ref<eng::Rigidbody> diceRigidbody;  // found on itself at creation
  eng::Ref<GameManager> gameManager;
  bool hasDestory = false;
  eng::Vec2 StartPos;          // where the die waits while Idle; taken on its first frame
  bool canRote = false;        // this die may be grabbed and flicked
  eng::Ref<FaceSummaryLabel> diceDes;  // shows the face summary

  // Finds the game manager and its own die parts.
  void Awake() override;
  void Start() override;
  void Update() override;

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  // Hovering a die that may be thrown lights the roads its faces could choose (RoadHint).
  void OnPointerEnter() override;
  void OnPointerExit() override;

  // The flick throw with planar velocity v2; tells the token the die is on its way.
  void eject(eng::Vec2 v2);
  void updateDiceFaces();
  void updateUpFace();
  // The settling test while Rolling.
  void updateState();

 private:
  void IdleRote();

  eng::Ref<eng::BoxCollider> collider_;
  eng::Ref<eng::AudioSource> audio_;
  DieSettle settle_;
};
