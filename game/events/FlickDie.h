#pragma once
// A party or revival die of an event that the player grabs and flicks once: it turns while it
// waits, follows the pointer while held, is thrown by the release, tumbles, and reports the
// colour that comes up on the frame after it settles, then rests where it lies. The training
// die and the revival die are the two kinds; they differ in what a throw and a result tell
// their event, and in whether a waiting die springs back to its place when let go.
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
class DieMesh;
class GameObject;
class Rigidbody;
class SpriteRenderer;
}  // namespace eng

namespace node {

class FlickDie : public eng::Component {
 public:
  static constexpr int kSpin = 70;  // angular velocity per axis in [-70, 70)

  // Element k is face k+1; a party die shares its record's list, never a copy.
  std::shared_ptr<std::vector<DiceColor>> list_diceFaces;
  std::vector<eng::Sprite> list_planPic;  // face picture per DiceColor
  DiceColor upFace = DiceColor::Red;
  int upFaceIndex = 6;
  DiceState state = DiceState::Idle;
  bool IsOnDrag = false;
  bool canRote = false;        // may be grabbed and flicked now
  eng::Vec2 StartPos;          // where it waits; taken on its first frame

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  // Throws it with planar velocity v2 (falls onto the table at 2 or 3 units/s).
  void eject(eng::Vec2 v2);
  void updateDiceFaces();
  void updateUpFace();

 protected:
  // Whether a waiting die that is not held goes back to StartPos.
  virtual bool returnsToStart() const = 0;
  virtual void OnThrown() = 0;
  virtual void OnSettled() = 0;

 private:
  eng::Ref<eng::Rigidbody> body_;
  eng::Ref<eng::BoxCollider> collider_;
  eng::Ref<eng::AudioSource> audio_;
  std::array<eng::Ref<eng::GameObject>, 6> checkPoints_;
  std::array<eng::Ref<eng::SpriteRenderer>, 6> faces_;
  eng::Ref<eng::DieMesh> mesh_;
  DieSettle settle_;  // when it may be read; new at every throw
};

}  // namespace node
