#include "game/battle/EnemyDice.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EnemyControl.h"
#include "game/dice/DieFaces.h"
#include "game/dice/DieTemplate.h"
#include "game/dice/DieThrow.h"

namespace battle {

void EnemyDice::Awake() {
  if (eng::GameObject* managers = scene().FindWithTag("Tag_gameManager")) {
    battleManager = managers->GetComponent<BattleManager>();
    enemyControl = managers->GetComponent<EnemyControl>();
  }
  if (enemyControl) enemyControl->OnEnemyTurnEnd.Subscribe(*this, [this] { End(); });
  if (battleManager) battleManager->OnBattleWin.Subscribe(*this, [this] { End(); });
  DieParts parts = FindDieParts(gameObject());
  checkPoints = parts.checkPoints;
  list_planSpriteRender = parts.faces;
  diceRigidbody = parts.body;
  if (diceRigidbody) diceRigidbody->restitution = kBounce;
  collider_ = parts.collider;
  audio_ = parts.audio;
  state = DiceState::Idle;
}

void EnemyDice::Start() {
  ShowFacePictures(list_diceFaces, list_planSpriteRender, list_planPic);
  eject();
}

void EnemyDice::eject() {
  if (!diceRigidbody || !collider_) return;
  const eng::Vec3 v{static_cast<float>(eng::Random::Range(-75, -50)), static_cast<float>(eng::Random::Range(-75, 75)), 2.0f};
  transform().SetRotation(AnyPose());  // thrown on its first frame, from the hand, turned any way
  ThrowDie(*diceRigidbody, *collider_, v, RandomSpin(-70, 69), false);
  state = DiceState::Rolling;
  if (audio_) audio_->Play();
}

void EnemyDice::updateUpFace() { ReadUpFace(checkPoints, &list_diceFaces, upFace, upFaceIndex); }

void EnemyDice::Update() {
  switch (state) {
    case DiceState::Rolling:
      if (diceRigidbody && settle_.Update(*diceRigidbody, eng::Time::deltaTime())) {
        updateUpFace();
        state = DiceState::Stop;
        // Still from this frame: a die rolling on could knock it onto another face before the
        // next frame lays it out.
        if (collider_) RestDie(*diceRigidbody, *collider_);
      }
      break;
    case DiceState::Stop:
      updateUpFace();
      // It lies still from now on, and other dice pass through it: the face it reported is the
      // face it keeps showing.
      if (diceRigidbody && collider_) RestDie(*diceRigidbody, *collider_);
      if (enemyControl) {
        // Laid out between the two sides, showing the face it reported: where it came to rest it
        // could lie over a button or a label.
        const eng::Vec2 to = enemyControl->NextDicePlace(transform().position().xy());
        auto& tweens = scene().System<eng::TweenSystem>();
        tweens.Move(gameObject(), {to.x, to.y, 0}, kBackSeconds);
        tweens.Rotate(gameObject(), FaceUpEuler(upFaceIndex), kBackSeconds);
      }
      state = DiceState::Back;
      if (enemyControl) enemyControl->CheckDice(upFace);
      break;
    case DiceState::Idle:
    case DiceState::Back: break;
  }
}

void EnemyDice::End() {
  const auto* me = static_cast<const eng::Tracked*>(this);
  if (enemyControl) enemyControl->OnEnemyTurnEnd.Unsubscribe(me);
  if (battleManager) battleManager->OnBattleWin.Unsubscribe(me);
  // Both the turn's end and the win lead here, so a die already on its way out is not destroyed
  // again.
  if (!gameObject().isDestroyPending()) scene().Destroy(gameObject());
}

}  // namespace battle
