/*
 * Reads the battle's result on each update and turns it into undecided, won or lost. The banner is
 * touched only when that result differs from the last one shown, so its pop plays once per
 * decision.
 */
#include "game/battle/BattleBanner.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/battle/BattleManager.h"
#include "game/model/Texts.h"

namespace battle {

void BattleBanner::Update() {
  const BattleManager* bm = battle.get();
  Outcome now = Outcome::None;
  // Whichever side ran out decided it: the battle takes no change of health after that.
  if (bm && bm->IsEnd) now = bm->enemyHP <= 0 ? Outcome::Won : Outcome::Lost;
  if (now != shown_) Show(now);
}

void BattleBanner::Show(Outcome outcome) {
  // Stored before the banner check, so a missing banner does not bring Update back here every
  // frame.
  shown_ = outcome;
  if (!banner) return;
  auto& tweens = scene().System<eng::TweenSystem>();
  // An unfinished pop would go on writing the scale set further down.
  tweens.KillAll(*banner);
  banner->SetActive(outcome != Outcome::None);
  if (outcome == Outcome::None) return;
  const bool won = outcome == Outcome::Won;
  if (word) {
    word->SetText(texts::Say(lang, won ? "battle.victory" : "battle.defeat"));
    word->color = won ? eng::Color{1, 0.86f, 0.35f, 1} : eng::Color{1, 0.42f, 0.38f, 1};
  }
  if (panel) panel->sprite = won ? wonPanel : lostPanel;
  banner->transform().SetLocalScale({kPopFrom, kPopFrom, 1});
  tweens.Scale(*banner, eng::Vec3{1, 1, 1}, kPopSeconds).SetEase(eng::Ease::OutBack);
}

}  // namespace battle
