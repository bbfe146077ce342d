/*
 * Matches one die to one colour and passes the news on. CheckDice() claims the slot and books a
 * check, which goes through CheckCost() to the owning member; when the member finds no slot empty,
 * it calls Skill() on each, which spends the die and leaves the slot empty again.
 */
#include "game/battle/Cost.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Character.h"
#include "game/battle/DiceController.h"
#include "game/battle/EnemyControl.h"

namespace battle {

void Cost::Awake() {
  gm = eng::Ref<eng::GameObject>(scene().FindWithTag("Tag_gameManager"));
  RegisterOperation("CheckCost", [this] { CheckCost(); });
}

void Cost::Start() { SetCost(costEle); }

void Cost::SetCost(enum_CostEle ele) {
  costEle = ele;
  const auto& pics = isDizz ? list_DizzElePic : list_elePic;
  const int i = ToInt(ele);
  if (auto* sprite = GetComponent<eng::SpriteRenderer>(); sprite && i >= 0 && i < static_cast<int>(pics.size()))
    sprite->sprite = pics[i];
}

bool Cost::CheckDice(DiceColor color) {
  if (ToInt(color) != ToInt(costEle) || state) return false;
  state = true;
  // The check waits 0.05 s because DropAt() puts the die into `Dice` only after this returns;
  // checked at once, a full member would spend a slot without its die.
  Invoke("CheckCost", kCheckDelay);
  return true;
}

void Cost::ChencelDice() {
  Dice = {};
  state = false;
}

void Cost::ShowEffect() {
  const int i = ToInt(costEle);
  if (i < 0 || i >= static_cast<int>(list_effeect.size()) || !list_effeect[i]) return;
  eng::GameObject& burst = scene().Instantiate(list_effeect[i], nullptr, transform().position());
  scene().Destroy(burst, kBurstSeconds);
}

void Cost::Skill() {
  ShowEffect();
  if (gm) {
    if (auto* enemies = gm->GetComponent<EnemyControl>()) enemies->FriendUseDice(static_cast<DiceColor>(ToInt(costEle)));
    if (auto* bm = gm->GetComponent<BattleManager>(); bm && Dice)
      std::erase_if(bm->list_ReadyDice, [this](const auto& r) { return r.get() == Dice.get(); });
  }
  if (Dice) {
    auto* die = Dice->GetComponent<DiceController>();
    // hasDestory is shared with DiceController::BattleEnd(), so a die already on its way out is
    // not destroyed twice.
    if (!die || !die->hasDestory) {
      if (die) die->hasDestory = true;
      scene().Destroy(*Dice);
    }
  }
  Dice = {};
  state = false;
}

void Cost::CheckCost() {
  if (order) order->CheckCost();
}

}  // namespace battle
