/*
 * Switches two visuals on and off; a new gain restarts the countdown, so gains at 0 and 1 s hide
 * it at 2.2 s.
 */
#include "game/battle/Effect.h"

#include "engine/core/GameObject.h"

namespace battle {

void Effect::Awake() {
  RegisterOperation("HideBuff", [this] {
    if (BuffAttack) BuffAttack->SetActive(false);
  });
}

void Effect::ShowStun(bool shown) {
  if (Stun) Stun->SetActive(shown);
}

void Effect::ShowBuff() {
  if (!BuffAttack) return;
  BuffAttack->SetActive(true);
  CancelInvoke();
  Invoke("HideBuff", kBuffSeconds);
}

}  // namespace battle
