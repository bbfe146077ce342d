/*
 * Plays the revival game after a lost battle, from the opening lines to revival or game over.
 * StartDie types two lines in turn and then creates the dice, with each step started by the end of
 * the one before. CheckDice gathers the colours and decides once their number equals amount(), so
 * each die must report exactly once.
 */
#include "game/events/DieManager.h"

#include <array>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/dice/DieFaces.h"
#include "game/events/DieDice.h"
#include "game/events/LabelTyping.h"
#include "game/flow/GameManager.h"
#include "game/model/Texts.h"

namespace node {

void DieManager::Awake() { RegisterOperation("StartDie", [this] { StartDie(); }); }

int DieManager::amount() const {
  auto* game = GetComponent<GameManager>();
  return game ? game->DeadDiceAmount : kFirstGameDice;
}

void DieManager::Type(const char* line, std::function<void()> then) {
  // Without a label the next step runs at once, so the chain goes on without text.
  if (!tm) {
    if (then) then();
    return;
  }
  eng::Ref<DieManager> self(this);
  auto* game = GetComponent<GameManager>();
  TypeLabel(*tm, texts::Say(game ? game->lang : Lang::en, line), kTypeSeconds).SetEase(eng::Ease::OutQuint).OnComplete(
      [self, then = std::move(then)] {
        if (self && then) then();
      });
}

void DieManager::StartDie() {
  if (tm) tm->SetText("");
  if (thrownDes) thrownDes->SetText("");
  list_diceColor.clear();
  list_DiceObj.clear();
  Type(amount() == kFirstGameDice ? kFirstLine : kReturnLine, [this] { Type(kRulesLine, [this] { CreateDice(); }); });
}

float DieManager::DiceX(int i, int n) {
  // Centres the row on x 0: three dice lie at -1, 0 and 1 times the gap, four at -1.5, -0.5, 0.5
  // and 1.5.
  return (static_cast<float>(i) - static_cast<float>(n) / 2 + 0.5f) * kDiceGap;
}

void DieManager::CreateDice() {
  const int n = amount();
  for (int i = 0; i < n; ++i) {
    eng::GameObject& obj = scene().Instantiate(DeadDicePre, view.get(), {DiceX(i, n), 0, 0}, eng::Quat::Identity(), "DeadDice");
    if (auto* die = obj.GetComponentInChildren<DieDice>())
      die->list_diceFaces = std::make_shared<std::vector<DiceColor>>(kFaces.begin(), kFaces.end());
    list_DiceObj.emplace_back(obj);
  }
}

bool DieManager::AnyPair(const std::vector<DiceColor>& colors) {
  std::array<int, kDiceColorCount> count{};
  for (DiceColor c : colors) {
    const int i = ToInt(c);
    // Stops at the first colour counted twice: Red, Blue, Red is a pair at the third die.
    if (i >= 0 && i < kDiceColorCount && ++count[i] >= 2) return true;
  }
  return false;
}

void DieManager::CheckDice(DiceColor color, eng::GameObject& /*obj*/) {
  list_diceColor.push_back(color);
  if (thrownDes) {
    auto* game = GetComponent<GameManager>();
    const Lang lang = game ? game->lang : Lang::en;
    thrownDes->SetText(texts::Say(lang, "revival.thrown", {{"faces", FaceSummary(list_diceColor, lang)}}));
  }
  if (static_cast<int>(list_diceColor.size()) != amount()) return;
  const bool won = AnyPair(list_diceColor);
  // Reported before either ending starts, since both lead out of this game.
  Report(won);
  if (won)
    Type(kWonLine, [this] { ReAlive(); });
  else
    Die();
}

void DieManager::ReAlive() {
  for (auto& obj : list_DiceObj)
    if (obj) scene().Destroy(*obj);
  list_DiceObj.clear();
  if (auto* game = GetComponent<GameManager>()) game->Revive();
}

void DieManager::Die() {
  Type(kLostLine, [this] {
    Type(kLostLine2, [this] {
      if (auto* game = GetComponent<GameManager>()) game->GameOver();
    });
  });
}

// The revival game joins the step of the battle that was lost: the last one entered.
void DieManager::Report(bool won) const {
  if (!eng::App::exists()) return;
  nlohmann::json& steps = eng::App::current().report()["steps"];
  // Reading a missing key through operator[] adds it as null, which the array test also turns
  // away.
  if (!steps.is_array() || steps.empty()) return;
  nlohmann::json colors = nlohmann::json::array();
  for (DiceColor c : list_diceColor) colors.push_back(std::string(Name(c)));
  steps.back()["revival"] = {{"dice", amount()}, {"colors", std::move(colors)}, {"won", won}};
}

}  // namespace node
