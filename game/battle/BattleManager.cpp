/*
 * Runs the party's side of a battle: its dice, both sides' health, the log of skills and the way
 * out to the map or the death flow. OnLoadBattle resets everything, then Update deals dice at
 * friendStart and clears them away at friendEnd, leaving the turn at enemyStart for other code to
 * carry on. Dice pass from the waiting list to the ready list as they roll. Skills bracket their
 * blows with BeginAction and EndAction, while UnderDamage changes health, notices the end and
 * schedules the closing steps by name.
 */
#include "game/battle/BattleManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/battle/BattleReport.h"
#include "game/battle/Character.h"
#include "game/battle/Cost.h"
#include "game/battle/DiceController.h"
#include "game/battle/EnemyControl.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"
#include "game/tutorial/QAmanager.h"

namespace battle {

void BattleManager::Awake() {
  teamManager = GetComponent<TeamManager>();
  // LoadBattle is subscribed ahead of SetHp because it stores the level from which SetHp looks up
  // the enemies' health.
  OnLoadBattle.Subscribe(*this, [this](int l) { LoadBattle(l); });
  OnLoadBattle.Subscribe(*this, [this](int l) { CreateCha(l); });
  OnLoadBattle.Subscribe(*this, [this](int l) { SetHp(l); });
  // These names must match the strings given to Invoke in UnderDamage and BattleLose.
  RegisterOperation("BattleWin", [this] { BattleWin(); });
  RegisterOperation("BattleLose", [this] { BattleLose(); });
  RegisterOperation("Die", [this] { Die(); });
}

GameManager* BattleManager::Game() { return GetComponent<GameManager>(); }

void BattleManager::Update() {
  GameManager* game = Game();
  if (!game || game->gameState != enum_gameState::battle) return;
  if (turnState == enum_TurnState::friendStart && !IsEnd) {
    if (teamManager)
      for (const auto& record : teamManager->list_dice)
        if (record) CreateOneDice(record);
    // Counted before recording, so the report and the skills that follow carry the new turn's
    // number; the first turn is 1.
    ++turns_;
    RecordBattle(*this, game->isBoss, nullptr);
    OnFriendTurnStart.Raise();
    // Set last, which makes the deal happen once per turn; listeners to the event still see
    // friendStart.
    turnState = enum_TurnState::friendMain;
  } else if (turnState == enum_TurnState::friendEnd) {
    // Both lists are swept, so dice that were never rolled go as well. The flag is set at once
    // because the object itself lives on until the delay has passed, and a die already marked is
    // not destroyed twice.
    for (auto* list : {&list_ReadyDice, &list_unusedDice})
      for (const auto& obj : *list) {
        if (!obj) continue;
        auto* die = obj->GetComponent<DiceController>();
        if (die && die->hasDestory) continue;
        if (die) die->hasDestory = true;
        scene().Destroy(*obj, kTurnEndDestroyDelay);
      }
    list_ReadyDice.clear();
    list_unusedDice.clear();
    FreeAllDicePos();
    OnFriendTurnEnd.Raise();
    turnState = enum_TurnState::enemyStart;
  }
}

void BattleManager::LoadBattle(int l) {
  level = l;
  turnState = enum_TurnState::friendStart;
  list_unusedDice.clear();
  list_ReadyDice.clear();
  FreeAllDicePos();
  IsEnd = false;
  turns_ = 0;
  actions_.clear();
  action_.reset();
  actionDecided_ = false;
}

void BattleManager::CreateCha(int /*level*/) {
  list_FriendCha.clear();
  if (!teamManager) return;
  const auto& team = teamManager->list_TeamCha;
  for (size_t i = 0; i < team.size() && i < list_chaPos.size(); ++i) {
    // A gap in the team or the places is skipped without shifting the rest: member 2 always stands
    // at place 2. Members beyond the last place are not created.
    if (!team[i] || !list_chaPos[i]) continue;
    const eng::Vec3 at = list_chaPos[i]->transform().position();
    eng::GameObject& obj = scene().Instantiate(ChaPre, view.get(), at, eng::Quat::Identity(), "FriendCha");
    auto* cha = obj.GetComponent<Character>();
    if (!cha) continue;
    cha->SetCha(team[i]->cha, team[i]->Attack);
    list_FriendCha.emplace_back(cha);
  }
  if (auto* qa = GetComponent<QAmanager>()) qa->LoadQa(ToInt(enum_QAisComplete::battle));
}

int BattleManager::LevelEnemyHp() const {
  // An unknown level yields 0, so callers test the result before dividing by it.
  if (level < 0 || level >= static_cast<int>(list_level.size()) || !list_level[level]) return 0;
  return list_level[level]->enemyHp;
}

void BattleManager::SetHp(int /*level*/) {
  const int teamHp = teamManager ? teamManager->teamHp : 0;
  friendHP = teamHp;
  ShowBar(friendHPBar.get(), teamHp > 0 ? static_cast<float>(friendHP / teamHp) : 0.0f, friendHP);
  const int full = LevelEnemyHp();
  enemyHP = full;
  ShowBar(enemyHPBar.get(), full > 0 ? static_cast<float>(enemyHP / full) : 0.0f, enemyHP);
}

void BattleManager::ShowBar(eng::GameObject* bar, float value, int hp) {
  if (!bar) return;
  bar->SetActive(true);
  if (auto* p = bar->GetComponentInChildren<eng::ProgressBar>()) p->value = value;
  if (auto* label = bar->GetComponentInChildren<eng::TextLabel>()) label->SetText(std::to_string(hp));
}

void BattleManager::TweenBar(eng::GameObject* bar, float to, int hp) {
  if (!bar) return;
  if (auto* p = bar->GetComponentInChildren<eng::ProgressBar>()) {
    // The tween may outlast the bar, so it holds a Ref and checks it on each step. The number
    // below jumps to its final value while the bar still slides.
    eng::Ref<eng::ProgressBar> ref(p);
    scene()
        .System<eng::TweenSystem>()
        .Float(p->gameObject(), [ref] { return ref ? ref->value : 0.0f; }, [ref](float v) { if (ref) ref->value = v; },
               to, kBarTween)
        .SetEase(eng::Ease::OutQuad);
  }
  if (auto* label = bar->GetComponentInChildren<eng::TextLabel>()) label->SetText(std::to_string(hp));
}

eng::GameObject* BattleManager::CreateOneDice(const std::shared_ptr<Dice>& dice) {
  if (!dice) return nullptr;
  // The place follows from how many dice already wait, so the die joins the list only afterwards:
  // with two waiting, the third asks for place 2.
  const eng::Vec2 at = WaitingPlace(static_cast<int>(list_unusedDice.size()));
  eng::GameObject& obj = scene().Instantiate(DicePre, view.get(), {at.x, at.y, 0}, eng::Quat::Identity(), "BattleDice");
  if (auto* die = obj.GetComponent<DiceController>()) die->SetRecord(dice);
  list_unusedDice.emplace_back(obj);
  return &obj;
}

void BattleManager::RollAllDice() {
  for (const auto& obj : list_unusedDice) {
    if (!obj) continue;
    if (auto* die = obj->GetComponent<DiceController>()) die->eject();
    list_ReadyDice.push_back(obj);
  }
  list_unusedDice.clear();
}

// Moves one die between the lists, matching by address, so that RollAllDice cannot throw it a
// second time.
void BattleManager::RollDice(eng::GameObject& obj) {
  if (auto* die = obj.GetComponent<DiceController>()) die->eject();
  std::erase_if(list_unusedDice, [&](const auto& r) { return r.get() == &obj; });
  list_ReadyDice.emplace_back(obj);
}

void BattleManager::ReRollDice(eng::GameObject& obj) {
  FreeDicePos(obj);
  auto* die = obj.GetComponent<DiceController>();
  if (!die) return;
  // A die sent rolling leaves the slot it sat on: the slot must not pay with a colour the die
  // no longer shows.
  if (die->OrderCost) {
    if (auto* slot = die->OrderCost->GetComponent<Cost>()) slot->ChencelDice();
    die->OrderCost = {};
  }
  die->eject();
}

// Claims the first free place for the die until FreeDicePos or FreeAllDicePos releases it. With
// every place taken the answer is the origin and nothing is claimed.
eng::Vec2 BattleManager::UnuseDicePos(eng::GameObject& die) {
  for (UnusedDicePos& place : list_readyDicePos) {
    if (place.isUsed) continue;
    place.isUsed = true;
    place.obj = eng::Ref<eng::GameObject>(&die);
    return place.pos ? place.pos->transform().position().xy() : eng::Vec2{};
  }
  return {};
}

void BattleManager::FreeDicePos(const eng::GameObject& die) {
  for (UnusedDicePos& place : list_readyDicePos)
    if (place.obj.get() == &die) {
      place.isUsed = false;
      place.obj = {};
    }
}

void BattleManager::FreeAllDicePos() {
  for (UnusedDicePos& place : list_readyDicePos) {
    place.isUsed = false;
    place.obj = {};
  }
}

// Negative damage heals. Listeners are told before health changes, so they still read the old
// value. With 5 health left, a blow of 8 gives -3, sets IsEnd and schedules the win; a further
// blow of 4 by the same skill gives -7 but schedules nothing, since IsEnd is already set.
void BattleManager::UnderDamage(bool isEnemy, int damage) {
  // Once the battle is decided nothing changes, but the blows of the skill that decided it.
  if (IsEnd && !actionDecided_) return;
  OnUnderdamage.Raise(isEnemy, damage);
  // Healing counts by its size: -5 adds 5.
  if (action_) action_->moved += damage < 0 ? -damage : damage;
  if (isEnemy) {
    enemyHP -= damage;
    const int full = LevelEnemyHp();
    TweenBar(enemyHPBar.get(), full != 0 ? static_cast<float>(enemyHP) / static_cast<float>(full) : 0.0f, enemyHP);
    if (enemyHP <= 0 && !IsEnd) {
      IsEnd = true;
      // True only when the deciding blow fell inside an open action; it lets that skill's
      // remaining blows through until EndAction clears it.
      actionDecided_ = action_.has_value();
      Invoke("BattleWin", kWinDelay);
    }
  } else {
    friendHP -= damage;
    if (friendHP <= 0 && !IsEnd) {
      IsEnd = true;
      actionDecided_ = action_.has_value();
      Invoke("BattleLose", kLoseDelay);
    }
    const int teamHp = teamManager ? teamManager->teamHp : 0;
    TweenBar(friendHPBar.get(), teamHp != 0 ? static_cast<float>(friendHP) / static_cast<float>(teamHp) : 0.0f, friendHP);
  }
}

int BattleManager::StunnedOn(bool party) const {
  if (party) return DizzFriendCount();
  const auto* enemies = GetComponent<EnemyControl>();
  return enemies ? enemies->GetDizzEnemyCount() : 0;
}

// Opens the log entry that UnderDamage adds to. An entry still open is dropped unlogged, and after
// the battle is decided none is opened, so the matching EndAction does nothing.
void BattleManager::BeginAction(bool party, enum_cha cha, std::optional<int> shown, std::optional<int> shownMin,
                                std::optional<int> shownMax) {
  action_.reset();
  actionDecided_ = false;
  if (IsEnd) return;
  BattleAction a;
  a.turn = turns_;
  a.party = party;
  a.cha = cha;
  a.shown = shown;
  a.shownMin = shownMin;
  a.shownMax = shownMax;
  // A party skill stuns enemies, an enemy's stuns members.
  stunnedAtStart_ = StunnedOn(!party);
  action_ = a;
}

void BattleManager::EndAction() {
  if (!action_) return;
  // Copied out first, because the reset below destroys the original.
  BattleAction a = *action_;
  // Only the rise counts: 1 stunned before and 3 after gives 2, and a fall gives 0.
  a.stuns = std::max(0, StunnedOn(!a.party) - stunnedAtStart_);
  action_.reset();
  actionDecided_ = false;
  actions_.push_back(a);
  GameManager* game = Game();
  // A decided battle is left to BattleWin or BattleLose, which record it with its result.
  if (!IsEnd) RecordBattle(*this, game && game->isBoss, nullptr);
}

void BattleManager::StunFriend(int amount) {
  std::vector<Character*> idle;
  for (const auto& c : list_FriendCha)
    if (c && c->state == enum_state::idle) idle.push_back(c.get());
  // With nobody idle the loop never starts, so no index is drawn from an empty list.
  for (int i = 0; i < amount && !idle.empty(); ++i)
    idle[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(idle.size())))]->BeStun();
}

int BattleManager::DizzFriendCount() const {
  int n = 0;
  for (const auto& c : list_FriendCha) n += c && c->state == enum_state::dizz;
  return n;
}

// Ignored outside friendMain; the clean-up itself waits for the next Update.
void BattleManager::TurnEnd() {
  if (turnState == enum_TurnState::friendMain) turnState = enum_TurnState::friendEnd;
}

void BattleManager::BattleWin() {
  GameManager* game = Game();
  RecordBattle(*this, game && game->isBoss, "won");
  OnBattleWin.Raise();
  if (game) game->StartLoadMap();
}

void BattleManager::BattleLose() {
  GameManager* game = Game();
  RecordBattle(*this, game && game->isBoss, "lost");
  OnBattleWin.Raise();
  IsEnd = true;
  // The death flow thus starts kLoseDelay plus kDieDelay after the deciding blow.
  Invoke("Die", kDieDelay);
}

void BattleManager::Die() {
  if (GameManager* game = Game()) game->StartLoadDead();
}

}  // namespace battle
