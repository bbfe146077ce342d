/*
 * Finds the scene objects the bot reads and serves them through getters that all pass through
 * LookIfNew first. The scene setup hook only counts swaps; the search itself runs at the first
 * getter call after the count has moved, and later calls reuse the stored Refs. Lists are rebuilt
 * on each call, since buttons and dice can go while the scene stays.
 */
#include "game/bot/BotView.h"

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "game/battle/BattleManager.h"
#include "game/flow/GameManager.h"
#include "game/front/EndManager.h"
#include "game/front/StartButton.h"
#include "game/front/StartManager.h"
#include "game/map/CharacterInMap.h"
#include "game/map/DiceInMap.h"
#include "game/model/TeamManager.h"
#include "game/tutorial/QAmanager.h"

namespace {

template <class T>
T* First(const eng::Scene& scene) {
  auto all = scene.FindComponents<T>();
  return all.empty() ? nullptr : all.front();
}

}  // namespace

BotView::BotView(eng::App& app) : app_(app) {
  app_.AddSceneSetupHook([this](eng::Scene&) { ++swaps_; });
}

// The first call looks even if no swap was counted, because looked_ starts at the largest value
// and swaps_ at 0.
void BotView::LookIfNew() {
  if (looked_ == swaps_) return;
  looked_ = swaps_;
  const eng::Scene& scene = app_.scene();
  managers_ = scene.FindWithTag("Tag_gameManager");
  eng::GameObject* m = managers_.get();
  game_ = m ? m->GetComponent<GameManager>() : nullptr;
  battle_ = m ? m->GetComponent<battle::BattleManager>() : nullptr;
  team_ = m ? m->GetComponent<battle::TeamManager>() : nullptr;
  tutorial_ = m ? m->GetComponent<QAmanager>() : nullptr;
  intro_ = First<StartManager>(scene);
  ending_ = First<EndManager>(scene);
  buttons_.clear();
  for (StartButton* b : scene.FindComponents<StartButton>()) buttons_.emplace_back(b);
  CharacterInMap* token = First<CharacterInMap>(scene);
  // Without a token there is no parent to read from, and mapDice then returns an empty list.
  diceParent_ = token ? token->gameObject().parent() : nullptr;
}

eng::GameObject* BotView::managers() {
  LookIfNew();
  eng::GameObject* m = managers_.get();
  return m && m->activeInHierarchy() ? m : nullptr;
}

// Going through managers() does two jobs: it refreshes the stored Refs, and it hides the component
// while the manager object is inactive.
GameManager* BotView::game() { return managers() ? game_.get() : nullptr; }
battle::BattleManager* BotView::battle() { return managers() ? battle_.get() : nullptr; }
battle::TeamManager* BotView::team() { return managers() ? team_.get() : nullptr; }
QAmanager* BotView::tutorial() { return managers() ? tutorial_.get() : nullptr; }

StartManager* BotView::intro() {
  LookIfNew();
  return intro_.get();
}

EndManager* BotView::ending() {
  LookIfNew();
  return ending_.get();
}

const std::vector<StartButton*>& BotView::titleButtons() {
  LookIfNew();
  // The vector is a shared member, so a caller still holding the previous result sees it change
  // here.
  liveButtons_.clear();
  for (const auto& b : buttons_)
    if (b) liveButtons_.push_back(b.get());
  return liveButtons_;
}

const std::vector<DiceInMap*>& BotView::mapDice() {
  LookIfNew();
  dice_.clear();
  if (eng::GameObject* parent = diceParent_.get())
    for (const auto& child : parent->children())
      if (child->name == CharacterInMap::kMapDiceName) child->GetComponentsInChildren(dice_);
  return dice_;
}
