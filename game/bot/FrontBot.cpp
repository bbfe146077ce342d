// What the bot knows of the front end: which title button to press, that the intro plays by
// itself, and how to click through the ending once it takes clicks.
#include <vector>

#include "engine/app/App.h"
#include "engine/physics/BoxCollider.h"
#include "game/bot/Bot.h"
#include "game/front/EndManager.h"
#include "game/front/StartButton.h"
#include "game/front/StartManager.h"

namespace {

// Like a person after pressing: wait for the screen to change rather than press again.
constexpr int kAfterPressFrames = 30;
// Long enough to see the thank-you pictures come in.
constexpr int kBetweenEndingClicksFrames = 90;

}  // namespace

bool Bot::PlayFront() {
  if (view_.intro()) {
    lastAction_ = "watching intro";
    return true;
  }
  if (EndManager* ending = view_.ending()) {
    if (!ending->canMouseDown) {
      lastAction_ = "reading ending";
      return true;
    }
    Click({rng_.Range(-3.0f, 3.0f), rng_.Range(-2.0f, 2.0f)});
    ++clicks_;
    lastAction_ = "ending";
    Wait(kBetweenEndingClicksFrames);
    return true;
  }
  const std::vector<StartButton*>& buttons = view_.titleButtons();
  if (buttons.empty()) return false;
  StartButton* pick = nullptr;
  for (StartButton* b : buttons) {
    auto* collider = b->GetComponent<eng::BoxCollider>();
    bool pressable = collider && collider->isActiveAndEnabled();
    if (pressable && b->isNew != continueSavedRun) pick = b;
  }
  // Asked to continue without a save: a new game is the only way into the game.
  if (!pick)
    for (StartButton* b : buttons)
      if (b->isNew) pick = b;
  if (!pick) return false;
  Click(pick->transform().position().xy());
  ++clicks_;
  lastAction_ = pick->isNew ? "new game" : "continue";
  Wait(kAfterPressFrames);
  return true;
}
