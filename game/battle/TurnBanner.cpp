/*
 * Works out the phase anew on each update from the battle's state and dice, and rewrites labels
 * and button opacity only when it differs from the last one shown. The phase is also the index
 * into the text table, so enum and rows must keep the same order.
 */
#include "game/battle/TurnBanner.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/battle/BattleManager.h"
#include "game/battle/DiceController.h"

namespace battle {

namespace {

struct PhaseTexts {
  const char* turnZh;
  const char* turnEn;
  const char* hintZh;
  const char* hintEn;
};

// By Phase, None first.
constexpr PhaseTexts kTexts[] = {
    {"", "", "", ""},
    {"我方回合", "Your turn", "掷骰子,或把骰子甩出去", "Roll the dice, or flick one"},
    {"我方回合", "Your turn", "骰子在滚动…", "The dice are rolling..."},
    {"我方回合", "Your turn", "把骰子拖到同色的格子上;用完后结束回合", "Drag dice onto slots of their colour, then end the turn"},
    {"敌方回合", "Enemy turn", "敌人掷骰子;消耗满足的敌人依次行动", "The enemies roll; each whose slots are all filled acts"},
    {"战斗结束", "Battle over", "", ""},
};

}  // namespace

TurnBanner::Phase TurnBanner::Current() const {
  const BattleManager* bm = battle.get();
  if (!bm) return Phase::None;
  // Tested before the turn state, so a finished battle shows as over whoever's turn it stopped in.
  if (bm->IsEnd) return Phase::Over;
  if (bm->turnState != enum_TurnState::friendMain && bm->turnState != enum_TurnState::friendStart) return Phase::Enemy;
  // One die still unthrown is enough for Roll, even while others are rolling.
  if (!bm->list_unusedDice.empty()) return Phase::Roll;
  for (const auto& obj : bm->list_ReadyDice)
    if (auto* die = obj ? obj->GetComponent<DiceController>() : nullptr; die && die->state != DiceState::Back) return Phase::Rolling;
  return Phase::Pay;
}

void TurnBanner::Update() {
  const Phase phase = Current();
  // A change of isChinese alone shows up only at the next phase change.
  if (phase == shown_) return;
  shown_ = phase;
  const PhaseTexts& t = kTexts[static_cast<int>(phase)];
  if (turnLabel) turnLabel->SetText(isChinese ? t.turnZh : t.turnEn);
  if (hintLabel) hintLabel->SetText(isChinese ? t.hintZh : t.hintEn);
  if (rollButton) rollButton->SetAlpha(phase == Phase::Roll ? 1.0f : kDimmed);
  if (endButton) endButton->SetAlpha(phase == Phase::Roll || phase == Phase::Rolling || phase == Phase::Pay ? 1.0f : kDimmed);
}

}  // namespace battle
