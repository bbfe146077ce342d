#include "game/battle/TurnBanner.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/battle/BattleManager.h"
#include "game/battle/DiceController.h"
#include "game/model/Texts.h"

namespace battle {

namespace {

// The text keys of each phase's two lines; nullptr shows nothing.
struct PhaseTexts {
  const char* turn;
  const char* hint;
};

// By Phase, None first.
constexpr PhaseTexts kTexts[] = {
    {nullptr, nullptr},
    {"battle.your_turn", "battle.hint_roll"},
    {"battle.your_turn", "battle.hint_rolling"},
    {"battle.your_turn", "battle.hint_pay"},
    {"enemy_turn.title", "enemy_turn.hint"},
    {"battle.over", nullptr},
};

std::string Shown(Lang lang, const char* key) { return key ? texts::Say(lang, key) : std::string(); }

}  // namespace

TurnBanner::Phase TurnBanner::Current() const {
  const BattleManager* bm = battle.get();
  if (!bm) return Phase::None;
  if (bm->IsEnd) return Phase::Over;
  if (bm->turnState != enum_TurnState::friendMain && bm->turnState != enum_TurnState::friendStart) return Phase::Enemy;
  if (!bm->list_unusedDice.empty()) return Phase::Roll;
  for (const auto& obj : bm->list_ReadyDice)
    if (auto* die = obj ? obj->GetComponent<DiceController>() : nullptr; die && die->state != DiceState::Back) return Phase::Rolling;
  return Phase::Pay;
}

void TurnBanner::Update() {
  const Phase phase = Current();
  if (phase == shown_) return;
  shown_ = phase;
  const PhaseTexts& t = kTexts[static_cast<int>(phase)];
  if (turnLabel) turnLabel->SetText(Shown(lang, t.turn));
  if (hintLabel) hintLabel->SetText(Shown(lang, t.hint));
  if (rollButton) rollButton->SetAlpha(phase == Phase::Roll ? 1.0f : kDimmed);
  if (endButton) endButton->SetAlpha(phase == Phase::Roll || phase == Phase::Rolling || phase == Phase::Pay ? 1.0f : kDimmed);
}

}  // namespace battle
