// What the bot knows of battles: roll, pay whole costs with dice of the right colours as they come
// to rest (the members that deal most first, PayPlan.h), then end the turn once all rest.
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
#include "game/battle/FriendSkillManager.h"
#include "game/bot/Bot.h"
#include "game/bot/PayPlan.h"
#include "game/flow/GameManager.h"

namespace {

// Raw pointers, good only for the frame in which the move was found.
struct Move {
  battle::DiceController* die;
  battle::Cost* slot;
};

// Free to be dragged: settled, not already placed in a slot, and not on its way to being
// destroyed.
bool Resting(const battle::DiceController& d) {
  return d.state == DiceState::Back && !d.OrderCost && !d.hasDestory && !d.gameObject().isDestroyPending();
}

// The next drop of a whole cost, members by shown damage, most first (PayPlan.h).
std::optional<Move> NextDrop(battle::BattleManager& bm, const std::vector<battle::DiceController*>& rolling) {
  std::vector<battle::Character*> members;
  for (const auto& c : bm.list_FriendCha)
    if (c) members.push_back(c.get());
  // A stable sort, so members with equal damage keep their party order and the choice does not
  // flip between calls.
  std::stable_sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->damage > b->damage; });
  std::vector<pay_plan::Member> plan;
  for (battle::Character* m : members) {
    // Exactly one entry per member, usable or not, so that an index into plan is also an index
    // into members.
    pay_plan::Member& member = plan.emplace_back();
    member.waitsForAllDice = battle::FriendSkillManager::ActsOnThrownDice(m->chaName);
    for (const auto& slot : m->list_cost) {
      if (!slot || !slot->gameObject().activeInHierarchy()) {
        // One missing or inactive slot rules out the whole cost. The slots gathered so far are
        // left incomplete, which is why the flag must be respected.
        member.usable = false;
        break;
      }
      member.slots.push_back({ToInt(slot->costEle), slot->state});
    }
  }
  // Filled in step with resting: the same index names the die here and its colour there.
  std::vector<battle::DiceController*> free;
  std::vector<int> resting;
  for (const auto& obj : bm.list_ReadyDice)
    if (auto* d = obj ? obj->GetComponent<battle::DiceController>() : nullptr; d && Resting(*d)) {
      free.push_back(d);
      resting.push_back(ToInt(d->upFace));
    }
  std::vector<std::vector<int>> mayShow;
  for (const battle::DiceController* d : rolling) {
    std::vector<int>& colours = mayShow.emplace_back();
    for (DiceColor c : d->getDiceFaces()) colours.push_back(ToInt(c));
  }
  const std::optional<pay_plan::Drop> drop = pay_plan::NextDrop(plan, resting, mayShow);
  if (!drop) return std::nullopt;
  // The slot index fits list_cost because a usable member had none of its slots skipped above.
  return Move{free[drop->die], members[drop->member]->list_cost[drop->slot].get()};
}

}  // namespace

// One event per frame, since a press and release within a single frame would leave no movement in
// between. A drag from x = 0 to x = 4 passes through 2.
void Bot::Drag(eng::Vec2 from, eng::Vec2 to) {
  app_.Inject(frameAfter(1), eng::InputEvent::Down(from));
  app_.Inject(frameAfter(2), eng::InputEvent::Move(from + (to - from) * 0.5f));
  app_.Inject(frameAfter(3), eng::InputEvent::Move(to));
  app_.Inject(frameAfter(4), eng::InputEvent::Up(to));
}

// False means there is nothing for the bot to do in a battle now; true means the frame is taken,
// even if it only waits.
bool Bot::PlayBattle() {
  eng::Scene& scene = app_.scene();
  GameManager* gm = view_.game();
  battle::BattleManager* bm = view_.battle();
  if (!gm || !bm || gm->gameState != enum_gameState::battle || bm->IsEnd) return false;
  if (bm->turnState != enum_TurnState::friendMain) return false;
  if (!bm->list_unusedDice.empty()) {
    if (eng::GameObject* roll = scene.Find("RollDiceBtton")) Click(roll->transform().position().xy());
    lastAction_ = "roll";
    Wait(20);
    return true;
  }
  std::vector<battle::DiceController*> rolling;
  for (const auto& obj : bm->list_ReadyDice)
    if (auto* d = obj ? obj->GetComponent<battle::DiceController>() : nullptr; d && d->state != DiceState::Back)
      rolling.push_back(d);
  // An inactive elseObj is read as a skill still playing. Nothing is dragged meanwhile, as costs
  // and dice may change before it ends.
  for (const auto& c : bm->list_FriendCha)
    if (c && c->elseObj && !c->elseObj->activeSelf()) {
      lastAction_ = "skill playing";
      return true;
    }
  // Tried before the check for rolling dice, so paying can start with the dice that already rest.
  if (auto move = NextDrop(*bm, rolling)) {
    Drag(move->die->transform().position().xy(), move->slot->transform().position().xy());
    ++drops_;
    lastAction_ = "pay";
    Wait(15);
    return true;
  }
  if (!rolling.empty()) {
    lastAction_ = "dice rolling";
    return true;
  }
  // Reached only when no whole cost can be paid and no die is still moving.
  if (eng::GameObject* end = scene.Find("TurnEndButton")) Click(end->transform().position().xy());
  lastAction_ = "end turn";
  Wait(30);
  return true;
}
