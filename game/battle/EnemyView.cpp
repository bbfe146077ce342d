/*
 * Prepares what the enemy side needs for a battle. Sprites are fetched from Art once, when a
 * template is made, and held by value in the returned function, which then dresses whatever object
 * it is given. BuildEnemyView hands the die template and the dice places to EnemyControl, puts the
 * feedback on the two health bars and fills a new EffectManager. The slot template is only
 * returned, for a caller to use.
 */
#include "game/battle/EnemyView.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/Art.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EffectManager.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/EnemyCost.h"
#include "game/battle/EnemyDice.h"
#include "game/battle/HPbar.h"
#include "game/dice/DieTemplate.h"

namespace battle {

namespace {

constexpr int kSlotOrder = 6, kEffectOrder = 26;
// The enemy dice column: in the gap between the party's block and the enemies', top down.
constexpr int kDicePlaces = 8;
// Place i sits at y = 2.7 - 0.88 * i, so the eight places run from 2.7 down to -3.46.
constexpr float kDiceColumnX = 1.15f, kDiceColumnTop = 2.7f, kDiceColumnStep = 0.88f;

eng::Template EffectPicture(eng::Sprite sprite, float size) {
  return [sprite, size](eng::GameObject& root) {
    auto& r = root.AddComponent<eng::SpriteRenderer>();
    r.sprite = sprite;
    r.size = {size, size};
    r.sortingOrder = kEffectOrder;
  };
}

// Adds the AudioSource that HPbar looks up on its own object when a blow lands; without it the bar
// would shake in silence. A null bar is skipped.
void HitFeedback(eng::GameObject* bar, bool isEnemy) {
  if (!bar) return;
  auto& audio = bar->AddComponent<eng::AudioSource>();
  audio.clip = eng::Clips::Bar();
  bar->AddComponent<HPbar>().isenemy = isEnemy;
}

}  // namespace

eng::Template EnemySlotTemplate() {
  std::vector<eng::Sprite> open, filled;
  // One index serves both lists: entry c is the same colour open and filled, so they must grow
  // together.
  for (int c = 0; c < Art::kSlotColours; ++c) {
    open.push_back(Art::Slot(c, Art::SlotState::Open));
    filled.push_back(Art::Slot(c, Art::SlotState::Filled));
  }
  return [open, filled](eng::GameObject& root) {
    auto& r = root.AddComponent<eng::SpriteRenderer>();
    r.size = {Art::kSlotSize, Art::kSlotSize};
    r.sortingOrder = kSlotOrder;
    root.transform().SetLocalScale({EnemyCost::kScale, EnemyCost::kScale, 1});
    auto& cost = root.AddComponent<EnemyCost>();
    cost.list_CostPic = open;
    cost.list_SatisfyCostPic = filled;
  };
}

eng::Template EnemyDieTemplate() {
  std::vector<eng::Sprite> faces;
  for (int c = 0; c < Art::kDieColours; ++c) faces.push_back(Art::DieFace(c));
  return [faces](eng::GameObject& root) {
    // Runs before the lookups below, which adjust the body and the box it leaves on the root;
    // either one missing is skipped.
    kDieTemplate(root);
    // Thrown solid and falling, and never switched: nobody picks an enemy die up.
    if (auto* body = root.GetComponent<eng::Rigidbody>()) body->useGravity = true;
    if (auto* box = root.GetComponent<eng::BoxCollider>()) {
      box->SetTrigger(false);
      box->SetLayer("rollingDice");
    }
    auto& die = root.AddComponent<EnemyDice>();
    die.list_planPic = faces;
    die.list_diceFaces.assign(kEnemyDieFaces.begin(), kEnemyDieFaces.end());
  };
}

void BuildEnemyView(eng::Scene& scene, eng::GameObject& view, BattleManager& battle, EnemyControl& enemies) {
  enemies.enemyDicePre = EnemyDieTemplate();
  // Emptied first, so building again replaces the places instead of adding eight more.
  enemies.list_dicePlace.clear();
  for (int i = 0; i < kDicePlaces; ++i)
    enemies.list_dicePlace.push_back({kDiceColumnX, kDiceColumnTop - kDiceColumnStep * static_cast<float>(i)});
  HitFeedback(battle.friendHPBar.get(), false);
  HitFeedback(battle.enemyHPBar.get(), true);
  eng::GameObject& effects = scene.CreateObject("EffectManager", &view);
  auto& manager = effects.AddComponent<EffectManager>();
  manager.list_effects = {EffectPicture(Art::Slot(enum_CostEle::Green, Art::SlotState::Filled), 1.0f),
                          EffectPicture(Art::DieFace(DiceColor::Green), 0.8f),
                          EffectPicture(Art::Slot(enum_CostEle::Green, Art::SlotState::Open), 0.8f)};
}

}  // namespace battle
