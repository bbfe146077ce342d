#pragma once
// The real game scene in a battle: a party and dice of the test's choosing, a battle level
// reshaped to the test's enemies, and the player's gestures on real dice and real slots.
//
//   BattleScene b({{enum_cha::Spellsword, 3}}, {Faces(DiceColor::Red), Faces(DiceColor::Red)});
//   b.Start({{enum_cha::Archer, 1}}, 30);   // one enemy, 30 health; the party turn begins
//   b.RollAndSettle();
//   b.PayCost(0);                            // drops dice on member 0's slots, its skill plays
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Character.h"
#include "game/battle/Cost.h"
#include "game/battle/DiceController.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/FriendSkillManager.h"
#include "game/flow/GameManager.h"
#include "game/model/Level.h"
#include "game/model/TeamManager.h"
#include "support/GameScene.h"

// A die whose six faces are all `c`: it shows that colour however it lands.
inline std::vector<DiceColor> Faces(DiceColor c) { return std::vector<DiceColor>(6, c); }

class BattleScene {
 public:
  explicit BattleScene(std::vector<battle::Cha> party, std::vector<std::vector<DiceColor>> dice, uint64_t seed = 7,
                       std::string lang = "en", int teamHp = 20)
      : game({seed, std::move(lang), false}) {
    nlohmann::json save = nlohmann::json::object();
    for (int card = 0; card < 10; ++card) save["QA" + std::to_string(card)] = true;  // cards seen
    game.WriteSave(save);
    game.Open();
    game.Step(2);  // the first map is built; the battle replaces it
    battle::TeamManager& team = game.team();
    team.teamHp = teamHp;
    team.list_TeamCha.clear();
    for (const battle::Cha& c : party) team.list_TeamCha.push_back(std::make_shared<battle::Cha>(c));
    team.list_dice.clear();
    for (auto& faces : dice) {
      auto record = std::make_shared<battle::Dice>();
      record->list_diceColor = faces;
      team.list_dice.push_back(record);
    }
  }

  // Enters the battle with level 0 reshaped to these enemies; with `firstTurn` the first party
  // turn begins (one frame).
  void Load(std::vector<battle::EnemyCha> enemies, int enemyHp = 50, int diceAmount = 2) {
    battle::Level& level = *bm().list_level.at(0);
    level.list_EnemyTeam = std::move(enemies);
    level.enemyHp = enemyHp;
    level.diceAmount = diceAmount;
    game.manager().gameState = enum_gameState::battle;
    game.manager().SetNodeActive(enum_gameState::battle);
    bm().OnLoadBattle.Raise(0);
  }
  void Start(std::vector<battle::EnemyCha> enemies, int enemyHp = 50, int diceAmount = 2) {
    Load(std::move(enemies), enemyHp, diceAmount);
    game.Step();
  }

  battle::BattleManager& bm() { return *game.managerObject().GetComponent<battle::BattleManager>(); }
  battle::EnemyControl& enemies() { return *game.managerObject().GetComponent<battle::EnemyControl>(); }
  battle::Character& member(size_t i) { return *bm().list_FriendCha.at(i); }
  battle::FriendSkillManager& skill(size_t i) { return *member(i).friendSkillManager; }
  battle::Enemy& enemy(size_t i) { return *enemies().list_enemy.at(i); }
  eng::Scene& scene() { return game.app().scene(); }

  static battle::DiceController* Die(const eng::Ref<eng::GameObject>& obj) {
    return obj ? obj->GetComponent<battle::DiceController>() : nullptr;
  }
  std::vector<battle::DiceController*> Thrown() {
    std::vector<battle::DiceController*> out;
    for (auto& obj : bm().list_ReadyDice)
      if (auto* d = Die(obj)) out.push_back(d);
    return out;
  }
  std::vector<battle::DiceController*> Waiting() {
    std::vector<battle::DiceController*> out;
    for (auto& obj : bm().list_unusedDice)
      if (auto* d = Die(obj)) out.push_back(d);
    return out;
  }
  int DiceObjects() { return static_cast<int>(scene().FindComponents<battle::DiceController>().size()); }

  bool StepUntil(const std::function<bool()>& done, float seconds) { return game.StepUntil(done, seconds); }

  // Rolls every waiting die and waits until each thrown die rests in the row.
  void RollAndSettle() {
    bm().RollAllDice();
    ASSERT_TRUE(StepUntil([this] {
      for (auto* d : Thrown())
        if (d->state != DiceState::Back) return false;
      return true;
    }, 15)) << "the dice did not settle";
    game.StepSeconds(battle::DiceController::kBackSeconds + 0.1f);  // the walk to the row
  }

  static eng::Vec2 At(const eng::GameObject& obj) { return obj.transform().position().xy(); }

  // Press on the die, drag it to `to` over two frames, release there.
  void Drop(battle::DiceController& die, eng::Vec2 to) {
    const eng::Vec2 from = At(die.gameObject());
    game.app().InjectNextFrame(eng::InputEvent::Down(from));
    game.Step();
    game.app().InjectNextFrame(eng::InputEvent::Move((from + to) * 0.5f));
    game.Step();
    game.app().InjectNextFrame(eng::InputEvent::Move(to));
    game.Step();
    game.app().InjectNextFrame(eng::InputEvent::Up(to));
    game.Step();
  }
  void DropOn(battle::DiceController& die, const battle::Cost& slot) { Drop(die, At(slot.gameObject())); }

  // A thrown die resting in the row (on no slot) that shows `colour`; none if there is none.
  battle::DiceController* FreeDie(enum_CostEle colour) {
    for (auto* d : Thrown())
      if (d->state == DiceState::Back && !d->OrderCost && !d->hasDestory && ToInt(d->upFace) == ToInt(colour)) return d;
    return nullptr;
  }

  // Drops a matching die on every empty slot of member i, then lets the skill play out.
  void PayCost(size_t i, float settle = 1.5f) {
    const std::vector<eng::Ref<battle::Cost>> slots = member(i).list_cost;
    for (const auto& slot : slots) {
      if (!slot || slot->state) continue;
      battle::DiceController* die = FreeDie(slot->costEle);
      ASSERT_TRUE(die) << "no die shows the colour of a slot of member " << i;
      DropOn(*die, *slot);
    }
    game.StepSeconds(settle);
  }

  GameScene game;
};

