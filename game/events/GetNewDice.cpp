/*
 * Runs the treasure event on named, delayed operations. StartGetNewDice shows the closed chest and
 * schedules OpenBox, which creates the die; a press on it goes through NewDice to GetDice, which
 * adds the record to the party and schedules EndNode. DiceObj marks whether a die is still there
 * to be taken.
 */
#include "game/events/GetNewDice.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/dice/DieThrow.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"

namespace node {

void GetNewDice::Awake() {
  // Invoke finds OpenBox and EndNode by these names, so the strings must match those used below.
  RegisterOperation("StartGetNewDice", [this] { StartGetNewDice(); });
  RegisterOperation("OpenBox", [this] { OpenBox(); });
  RegisterOperation("EndNode", [this] { EndNode(); });
}

void GetNewDice::StartGetNewDice() {
  if (backPicRender) backPicRender->sprite = closeBoxPic;
  Invoke("OpenBox", kOpenDelay);
  if (lightObj) lightObj->SetActive(false);
}

void GetNewDice::OpenBox() {
  if (backPicRender) backPicRender->sprite = openBoxPic;
  eng::GameObject& die = scene().Instantiate(Dice, view.get(), kRiseFrom, eng::Quat::Identity(), "NewDice");
  die.transform().SetLocalScale({kStartScale, kStartScale, kStartScale});
  DiceObj = eng::Ref<eng::GameObject>(&die);
  auto& tweens = scene().System<eng::TweenSystem>();
  // GetDice waits for neither tween, so the die can be taken while it is still rising and growing.
  tweens.Move(die, kRiseTo, kRiseSeconds);
  tweens.Scale(die, kEndScale, kGrowSeconds);
  if (lightObj) lightObj->SetActive(true);
}

// Draws 0 and 1 give red, 2 and 3 green, 4 blue; the default is reached by 5.
DiceColor GetNewDice::FaceFor(int r) {
  switch (r) {
    case 0:
    case 1: return DiceColor::Red;
    case 2:
    case 3: return DiceColor::Green;
    case 4: return DiceColor::Blue;
    default: return DiceColor::Yellow;
  }
}

void GetNewDice::GetDice() {
  if (!DiceObj) return;  // taken already: the die is gone with the press
  auto record = std::make_shared<battle::Dice>();
  for (DiceColor& face : record->list_diceColor) face = FaceFor(eng::Random::Range(0, 6));
  if (auto* team = GetComponent<battle::TeamManager>()) team->list_dice.push_back(std::move(record));
  if (lightObj) lightObj->SetActive(false);
  scene().Destroy(*DiceObj);
  // With the reference cleared, a second press returns at the top, so one chest gives one die and
  // schedules one EndNode.
  DiceObj.reset();
  Invoke("EndNode", kEndDelay);
}

void GetNewDice::EndNode() {
  if (auto* game = GetComponent<GameManager>()) game->StartLoadMap();
}

void NewDice::Update() {
  IdleTurn(transform(), eng::Time::deltaTime());
  const eng::Vec3 p = transform().position();
  // Holds the die at z 0 while the rise tween moves it.
  transform().SetPosition({p.x, p.y, 0});
}

void NewDice::OnPointerDown() {
  if (eng::GameObject* managers = scene().FindWithTag("Tag_gameManager"))
    if (auto* treasure = managers->GetComponent<GetNewDice>()) treasure->GetDice();
}

}  // namespace node
