#pragma once
// The battle die: one of the party's dice for one party turn. It waits turning in the grid, is
// rolled by the roll button or flicked by hand, rests in the rolled-dice row once settled, and
// pays a cost when dropped on a slot of its up face's colour. The end of the party turn, a
// spent cost or the end of the battle removes it.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/model/GameTypes.h"
#include "game/dice/DieSettle.h"

namespace eng {
class AudioSource;
class BoxCollider;
class GameObject;
class Rigidbody;
class SpriteRenderer;
}  // namespace eng
class GameManager;

namespace battle {

class BattleManager;
struct Dice;

class DiceController : public eng::Component {
 public:
  static constexpr float kBackSeconds = 0.5f;
  static constexpr float kSlotReach = 0.43f;  // a release nearer than this to a slot tries it
  static constexpr float kBattleEndDelay = 0.1f;
  // Sixteen dice rolled at once knock each other about: a die that bounced like a lone one would
  // keep leaping for a second after the others lie, so a battle die is a dull one.
  static constexpr float kBounce = 0.2f;

  // The record's own face list (aliased, never copied): element k is face k+1.
  std::shared_ptr<std::vector<DiceColor>> list_diceFaces;
  bool IsOnDrag = false;
  std::vector<eng::Sprite> list_planPic;  // one face picture per colour, by DiceColor
  std::array<eng::Ref<eng::SpriteRenderer>, 6> list_planSpriteRender;
  DiceColor upFace = DiceColor::Red;
  int upFaceIndex = 6;
  DiceState state = DiceState::Idle;
  std::array<eng::Ref<eng::GameObject>, 6> checkPoints;
  eng::Ref<eng::Rigidbody> diceRigidbody;
  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::GameObject> OrderCost;  // the slot it sits on
  bool isMove = false;
  bool hasDestory = false;
  eng::Vec2 StartPos;

  // The record this die was made from: a spent die hands it to the skill that spent it.
  std::shared_ptr<Dice> record;
  void SetRecord(const std::shared_ptr<Dice>& dice);

  // Finds the managers and its die parts; subscribes BattleEnd during a battle.
  void Awake() override;
  void Start() override;
  void Update() override;

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  // What a press and a release at `point` do to a settled die: taken off its slot or its place
  // in the row, then onto a slot of its up face's colour within kSlotReach of `point` (true),
  // else back to the row. Drag and tap placement both come here.
  void PickUp();
  bool DropAt(eng::Vec2 point);

  void eject();            // the roll: a random throw to the right
  void eject(eng::Vec2 v2);
  const std::vector<DiceColor>& getDiceFaces() const;
  void setDiceFaces(std::shared_ptr<std::vector<DiceColor>> newDiceFaces);
  void updateDiceFaces();
  void updateUpFace();
  void updateState();
  void dicesBackToZeroPoint();
  eng::Vec2 DiceBack();
  // Back to a free place of the row, turned to show its up face.
  void TweenToRow();
  void BattleEnd();

 private:
  BattleManager* Battle() const;
  bool InBattle() const;
  void IdleRote();

  eng::Ref<eng::BoxCollider> collider_;
  eng::Ref<eng::AudioSource> audio_;
  eng::Ref<BattleManager> battle_;
  // When it may be read; new at every throw. Once read it flies to its row, so it is read on its
  // way to a stop.
  static DieSettle NewSettle() { return DieSettle(kRestSpin, DieSettle::Slide::ReadOnTheWay); }
  DieSettle settle_ = NewSettle();
};

}  // namespace battle
