// What the bot knows of battles: roll, wait for the dice to rest, pay whole costs with dice of
// the right colours (the members that deal most first), then end the turn.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Character.h"
#include "game/battle/Cost.h"
#include "game/battle/DiceController.h"
#include "game/bot/Bot.h"
#include "game/flow/GameManager.h"

namespace {

// Raw pointers into the live scene: use a Move in the frame it was found and do not keep it.
struct Move {
  battle::DiceController* die;
  battle::Cost* slot;
};

// Back alone is not enough: a die with OrderCost set, or one on its way out, must not be counted
// on to pay.
bool Resting(const battle::DiceController& d) {
  return d.state == DiceState::Back && !d.OrderCost && !d.hasDestory && !d.gameObject().isDestroyPending();
}

// The first drop of a cost the free dice pay in full, members by shown damage, most first.
std::optional<Move> NextDrop(battle::BattleManager& bm) {
  std::vector<battle::Character*> members;
  for (const auto& c : bm.list_FriendCha)
    if (c) members.push_back(c.get());
  // Stable, so members with equal damage keep their party order.
  std::stable_sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->damage > b->damage; });
  std::vector<battle::DiceController*> free;
  for (const auto& obj : bm.list_ReadyDice)
    if (auto* d = obj ? obj->GetComponent<battle::DiceController>() : nullptr; d && Resting(*d)) free.push_back(d);
  for (battle::Character* m : members) {
    // Each member starts from all the free dice, as a cost that cannot be met reserves nothing.
    // Slots red and green against dice red and blue: red matches, green does not, and the next
    // member may still use the red.
    std::vector<battle::DiceController*> left = free;
    std::optional<Move> first;
    bool whole = !m->list_cost.empty();
    for (const auto& slot : m->list_cost) {
      if (!slot || !slot->gameObject().activeInHierarchy()) { whole = false; break; }
      // Paid slots are skipped, so a cost begun by an earlier drop is carried on.
      if (slot->state) continue;
      auto it = std::find_if(left.begin(), left.end(), [&](auto* d) { return ToInt(d->upFace) == ToInt(slot->costEle); });
      if (it == left.end()) { whole = false; break; }
      if (!first) first = Move{*it, slot.get()};
      // Taken out so that one die cannot match two slots.
      left.erase(it);
    }
    // first is empty when the slots are all paid already, which leaves nothing to drop.
    if (whole && first) return first;
  }
  return std::nullopt;
}

}  // namespace

// Spreads press, halfway move, arrival and release over four successive steps, so the game sees
// the pointer travel.
void Bot::Drag(eng::Vec2 from, eng::Vec2 to) {
  app_.Inject(frameAfter(1), eng::InputEvent::Down(from));
  app_.Inject(frameAfter(2), eng::InputEvent::Move(from + (to - from) * 0.5f));
  app_.Inject(frameAfter(3), eng::InputEvent::Move(to));
  app_.Inject(frameAfter(4), eng::InputEvent::Up(to));
}

// True means the battle has the bot's attention, even if it only waits; false lets Think try its
// other skills. The order matters: roll, let dice and skills finish, pay, and end the turn only
// when no whole cost can be met.
bool Bot::PlayBattle() {
  eng::Scene& scene = app_.scene();
  eng::GameObject* managers = scene.FindWithTag("Tag_gameManager");
  auto* gm = managers ? managers->GetComponent<GameManager>() : nullptr;
  auto* bm = managers ? managers->GetComponent<battle::BattleManager>() : nullptr;
  if (!gm || !bm || gm->gameState != enum_gameState::battle || bm->IsEnd) return false;
  if (bm->turnState != enum_TurnState::friendMain) return false;
  if (!bm->list_unusedDice.empty()) {
    if (eng::GameObject* roll = scene.Find("RollDiceBtton")) Click(roll->transform().position().xy());
    lastAction_ = "roll";
    Wait(20);
    return true;
  }
  for (const auto& obj : bm->list_ReadyDice)
    if (auto* d = obj ? obj->GetComponent<battle::DiceController>() : nullptr; d && d->state != DiceState::Back) {
      lastAction_ = "dice rolling";
      return true;
    }
  // StartSkill hides elseObj and SkillEnd shows it again, and a skill may hand back dice, so
  // paying or ending the turn waits.
  for (const auto& c : bm->list_FriendCha)
    if (c && c->elseObj && !c->elseObj->activeSelf()) {
      lastAction_ = "skill playing";
      return true;
    }
  if (auto move = NextDrop(*bm)) {
    Drag(move->die->transform().position().xy(), move->slot->transform().position().xy());
    ++drops_;
    lastAction_ = "pay";
    Wait(15);
    return true;
  }
  if (eng::GameObject* end = scene.Find("TurnEndButton")) Click(end->transform().position().xy());
  lastAction_ = "end turn";
  Wait(30);
  return true;
}
