/*
 * Runs one visit to the chest as a chain of timed steps. StartGetNewDice resets the view, lays out
 * the party's row and schedules OpenBox, which draws a die into offered_ and lets it rise. A press
 * reaches GetDice through NewDice, and that hands the same record to the party and schedules
 * EndNode. offered_ is set only between the opening and the taking, so it also tells whether there
 * is a die to take.
 */
#include "game/events/GetNewDice.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/dice/DieFaces.h"
#include "game/dice/DieTemplate.h"
#include "game/dice/DieThrow.h"
#include "game/dice/FaceSummaryLabel.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"

namespace node {

void GetNewDice::Awake() {
  // Invoke finds a step by its name, so these strings must match the ones passed to it in
  // StartGetNewDice and GetDice.
  RegisterOperation("StartGetNewDice", [this] { StartGetNewDice(); });
  RegisterOperation("OpenBox", [this] { OpenBox(); });
  RegisterOperation("EndNode", [this] { EndNode(); });
}

Lang GetNewDice::lang() const {
  auto* game = GetComponent<GameManager>();
  return game ? game->lang : Lang::en;
}

eng::Vec3 GetNewDice::RowPlace(int i, int n) {
  // The gap shrinks once the row would be wider than kRowWidth, which happens from 18 dice on.
  // Five dice keep 0.95 and stand at x -1.9 to 1.9; 21 dice get 16 / 20 = 0.8 and stand at -8 to
  // 8. A single die skips the division by zero.
  const float gap = n > 1 ? std::min(kRowGap, kRowWidth / static_cast<float>(n - 1)) : kRowGap;
  return {(static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * gap, kRowY, 0};
}

void GetNewDice::ClearRow() {
  for (auto& obj : list_partyDice)
    if (obj) scene().Destroy(*obj);
  list_partyDice.clear();
}

void GetNewDice::ShowOffer(bool shown) {
  if (facesPanel) facesPanel->SetActive(shown);
  if (!shown || !offered_) return;
  ShowFacePictures(offered_->list_diceColor, list_offerFace, list_facePic);
  if (summary) {
    summary->Show(offered_->list_diceColor, lang());
    const eng::Vec3 p = summary->transform().position();
    // The x set here is the label's left edge, so half the width is taken off the centre: a width
    // of 3 around 5 starts at 3.5. The width depends on the text, so Show has to come first.
    summary->transform().SetPosition({summaryCentreX - summary->size().x * 0.5f, p.y, p.z});
  }
}

void GetNewDice::StartGetNewDice() {
  if (backPicRender) backPicRender->sprite = closeBoxPic;
  Invoke("OpenBox", kOpenDelay);
  if (lightObj) lightObj->SetActive(false);
  // Dropped before the panel is hidden, so nothing from an earlier visit can be shown or taken
  // while the chest is closed.
  offered_.reset();
  ShowOffer(false);
  // The party's dice as they are, with a place kept for the one in the chest.
  ClearRow();
  if (auto* team = GetComponent<battle::TeamManager>()) {
    const int n = static_cast<int>(team->list_dice.size());
    for (int i = 0; i < n; ++i) {
      if (!team->list_dice[i]) continue;
      // Laid out for n + 1 dice, so the row need not shift when the new one joins. Four dice take
      // x -1.9 to 0.95 and leave 1.9 free. A null record is skipped but still uses up its place,
      // which keeps the count in step with GetDice.
      eng::GameObject& die = scene().Instantiate(Dice, view.get(), RowPlace(i, n + 1), eng::Quat::Identity(), "PartyDice");
      die.transform().SetLocalScale({kRowScale, kRowScale, kRowScale});
      if (auto* look = die.GetComponentInChildren<NewDice>()) {
        look->offered = false;
        look->transform().SetRotation(eng::Quat::Euler(NewDice::kRowEuler));
        // This pointer aims at the colour list but shares ownership of the whole die record, so
        // the list can't disappear while the look still refers to it.
        look->faces = std::shared_ptr<const std::vector<DiceColor>>(team->list_dice[i], &team->list_dice[i]->list_diceColor);
      }
      list_partyDice.emplace_back(die);
    }
  }
}

void GetNewDice::OpenBox() {
  if (backPicRender) backPicRender->sprite = openBoxPic;
  // The faces are drawn as the die appears, so the player sees what the chest gives.
  offered_ = std::make_shared<battle::Dice>();
  // Each face is a separate draw, so a die can come out with one colour on several faces or on all
  // of them.
  for (DiceColor& face : offered_->list_diceColor) face = FaceFor(eng::Random::Range(0, 6));
  eng::GameObject& die = scene().Instantiate(Dice, view.get(), kRiseFrom, eng::Quat::Identity(), "NewDice");
  die.transform().SetLocalScale({kStartScale, kStartScale, kStartScale});
  if (auto* look = die.GetComponentInChildren<NewDice>())
    look->faces = std::shared_ptr<const std::vector<DiceColor>>(offered_, &offered_->list_diceColor);
  DiceObj = eng::Ref<eng::GameObject>(&die);
  auto& tweens = scene().System<eng::TweenSystem>();
  tweens.Move(die, kRiseTo, kRiseSeconds);
  // Growing ends after 3 s while the rise goes on to 4 s. The die can be taken at any moment of
  // this.
  tweens.Scale(die, kEndScale, kGrowSeconds);
  if (lightObj) lightObj->SetActive(true);
  ShowOffer(true);
}

DiceColor GetNewDice::FaceFor(int r) {
  switch (r) {
    case 0:
    case 1: return DiceColor::Red;
    case 2:
    case 3: return DiceColor::Green;
    case 4: return DiceColor::Blue;
    default: return DiceColor::Yellow;
  }
}

void GetNewDice::GetDice() {
  if (!DiceObj || !offered_) return;  // taken already: the die has left the chest
  auto* team = GetComponent<battle::TeamManager>();
  // The party gets the very record that was on show, not a new draw. Clearing offered_ next is
  // what makes a second press return at the top.
  if (team) team->list_dice.push_back(offered_);
  offered_.reset();
  if (lightObj) lightObj->SetActive(false);
  ShowOffer(false);
  // It joins the row: its rise ends where it is, and it flies down to the place kept for it.
  eng::GameObject& die = *DiceObj;
  DiceObj.reset();
  auto& tweens = scene().System<eng::TweenSystem>();
  // A press may come in the middle of the rise. Left running, the old move and scale would pull
  // against the flight to the row.
  tweens.KillAll(die);
  // The count already includes the new die, so it gets the last place: with four dice before, n is
  // 5 and the target is place 4, the one left free at the start.
  const int n = team ? static_cast<int>(team->list_dice.size()) : 1;
  tweens.Move(die, RowPlace(n - 1, n), kFlySeconds).SetEase(eng::Ease::OutCubic);
  tweens.Scale(die, kRowScale, kFlySeconds).SetEase(eng::Ease::OutCubic);
  if (auto* look = die.GetComponentInChildren<NewDice>()) {
    // Stops the idle turn in NewDice::Update, which would otherwise work against the rotation to
    // the resting pose, and makes further presses on this die do nothing.
    look->offered = false;
    tweens.Rotate(look->gameObject(), NewDice::kRowEuler, kFlySeconds).SetEase(eng::Ease::OutCubic);
  }
  list_partyDice.emplace_back(die);
  // The flight takes 0.6 s, so the die rests in the row for 0.3 s before the event ends.
  Invoke("EndNode", kEndDelay);
}

void GetNewDice::EndNode() {
  // The row stays on screen until the screen is black; the next treasure makes its own.
  for (auto& obj : list_partyDice)
    if (obj) scene().Destroy(*obj, GameManager::kFadeIn);
  list_partyDice.clear();
  if (auto* game = GetComponent<GameManager>()) game->StartLoadMap();
}

void NewDice::Start() {
  // The pictures are set once, here, so faces must be assigned right after the die is created; a
  // later change to the record would not show.
  if (faces) ShowFacePictures(*faces, FindDieParts(gameObject()).faces, list_planPic);
}

void NewDice::Update() {
  if (!offered) return;
  // The turn acts on this object, while the event moves and scales the root above it, so the two
  // don't overwrite each other.
  IdleTurn(transform(), eng::Time::deltaTime());
  const eng::Vec3 p = transform().position();
  transform().SetPosition({p.x, p.y, 0});
}

void NewDice::OnPointerDown() {
  if (!offered) return;
  if (eng::GameObject* managers = scene().FindWithTag("Tag_gameManager"))
    if (auto* treasure = managers->GetComponent<GetNewDice>()) treasure->GetDice();
}

}  // namespace node
