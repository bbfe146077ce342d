/*
 * Derives a phase from the battle's state every frame and rewrites the labels and button alphas
 * only when something shown has changed. Nothing is pushed to it except the end of an enemy turn,
 * which may start a notice that replaces the phase's hint until its time runs out or the battle
 * ends.
 */
#include "game/battle/TurnBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/battle/BattleManager.h"
#include "game/battle/DiceController.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyControl.h"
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

// The order of the tests decides: an ended battle wins over whose turn it is, and a single
// unthrown die means Roll even if others already rest.
TurnBanner::Phase TurnBanner::Current() const {
  const BattleManager* bm = battle.get();
  if (!bm) return Phase::None;
  if (bm->IsEnd) return Phase::Over;
  if (bm->turnState != enum_TurnState::friendMain && bm->turnState != enum_TurnState::friendStart) return Phase::Enemy;
  if (!bm->list_unusedDice.empty()) return Phase::Roll;
  // A die can be placed from the moment it is read: the first one at rest ends the wait.
  bool rolling = false;
  for (const auto& obj : bm->list_ReadyDice)
    if (auto* die = obj ? obj->GetComponent<DiceController>() : nullptr) {
      if (die->state == DiceState::Back) return Phase::Pay;
      rolling = true;
    }
  // With no dice left at all this is Pay, not Rolling, so the end button stays lit.
  return rolling ? Phase::Rolling : Phase::Pay;
}

void TurnBanner::Listen(EnemyControl& enemies) {
  enemies_ = eng::Ref<EnemyControl>(&enemies);
  enemies.OnEnemyTurnEnd.Subscribe(*this, [this] {
    const EnemyControl* ec = enemies_.get();
    if (!ec || (battle && battle->IsEnd)) return;
    for (const auto& enemy : ec->list_enemy)
      if (enemy && enemy->actedThisTurn) return;
    Notice("battle.no_enemy_acted");
  });
}

// Only the pointer is kept, so key must outlive the notice, as a string literal does. A second
// notice replaces the first and restarts the time.
void TurnBanner::Notice(const char* key) {
  notice_ = key;
  noticeLeft_ = kNoticeSeconds;
}

void TurnBanner::Update() {
  if (noticeLeft_ > 0) noticeLeft_ -= eng::Time::deltaTime();
  const Phase phase = Current();
  if (phase == Phase::Over) noticeLeft_ = 0;
  const PhaseTexts& t = kTexts[static_cast<int>(phase)];
  const char* hint = noticeLeft_ > 0 ? notice_ : t.hint;
  // Hints are compared by pointer, which is enough because the keys come from kTexts or notice_
  // and are not rebuilt each frame.
  if (phase == shown_ && hint == hint_) return;
  hint_ = hint;
  if (hintLabel) hintLabel->SetText(Shown(lang, hint));
  // A notice that starts or runs out within a phase changes only the hint line.
  if (phase == shown_) return;
  shown_ = phase;
  if (turnLabel) turnLabel->SetText(Shown(lang, t.turn));
  if (rollButton) rollButton->SetAlpha(phase == Phase::Roll ? 1.0f : kDimmed);
  if (endButton) endButton->SetAlpha(phase == Phase::Roll || phase == Phase::Rolling || phase == Phase::Pay ? 1.0f : kDimmed);
}

}  // namespace battle
