/*
 * Start lays the whole story out as one tween sequence, with each later line and die cue at a
 * fixed time. Two paths lead to the game scene, the sequence's last callback and a press seen in
 * Update; both go through ToTheGame, where leaving_ lets only the first load it.
 */
#include "game/front/StartManager.h"

#include <array>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "game/front/ShowFps.h"
#include "game/front/SpeedControl.h"
#include "game/model/Settings.h"
#include "game/model/Texts.h"

namespace {

// The story exists in Chinese only: English and Simplified both show it so.
constexpr std::array<const char*, 4> kLines = {"intro.line1", "intro.line2", "intro.line3", "intro.line4"};

constexpr float kGlowIn = 1;
// Begun with the fourth line at 9 seconds, the fade ends at 12, just when the game is loaded.
constexpr float kGlowOut = 3;

// Keys that mean something in every scene (the speed, the frame rate, fullscreen) do not skip.
bool SkipKey(eng::Key key) { return key != SpeedControl::kKey && key != ShowFps::kToggleKey && key != SDLK_F11; }

}  // namespace

void StartManager::Start() {
  // Read once, so the flag stays fixed for this showing; with no folder it is false and presses do
  // nothing.
  skippable_ = !folder.empty() && LoadSettings(folder).introSeen;
  auto& tweens = scene().System<eng::TweenSystem>();
  if (dice) dice->SetActive(false);
  if (diceLight) {
    diceLight->SetAlpha(0);
    diceLight->gameObject().SetActive(false);
  }
  if (tm) tm->text.clear();
  if (!tm) return;  // nothing to tell the story on

  // The callbacks run seconds later, so they hold a Ref and test it in case the component is gone
  // by then.
  eng::Ref<StartManager> self(this);
  auto clear = [self] { if (self && self->tm) self->tm->text.clear(); };
  std::array<std::string, kLines.size()> line;
  for (size_t i = 0; i < kLines.size(); ++i) line[i] = texts::Say(lang, kLines[i]);
  s = tweens.NewSequence(gameObject());
  s.Append(tweens.TypeText(*tm, line[0], kTypeSeconds));

  // Lines start at 0, 3, 6 and 9 seconds and type for 2, so each stands whole for a second before
  // it is cleared or the game loads.
  const float second = kLineSeconds, third = 2 * kLineSeconds, fourth = 3 * kLineSeconds;
  s.InsertCallback(second, [self, clear] {
    clear();
    if (!self) return;
    if (self->dice) self->dice->SetActive(true);
    if (self->diceLight) {
      self->diceLight->gameObject().SetActive(true);
      self->scene().System<eng::TweenSystem>().Fade(*self->diceLight, 1, kGlowIn);
    }
  });
  s.Insert(second, tweens.TypeText(*tm, line[1], kTypeSeconds));

  s.InsertCallback(third, clear);
  s.Insert(third, tweens.TypeText(*tm, line[2], kTypeSeconds));

  s.InsertCallback(fourth, [self, clear] {
    if (self && self->dice) self->dice->SetActive(false);
    if (self && self->diceLight) self->scene().System<eng::TweenSystem>().Fade(*self->diceLight, 0, kGlowOut);
    clear();
  });
  s.Insert(fourth, tweens.TypeText(*tm, line[3], kTypeSeconds));

  s.InsertCallback(kGameAt, [self] {
    if (!self) return;
    // Loaded afresh, so that a setting saved while the story played is not overwritten with an
    // older value.
    if (!self->folder.empty() && !self->skippable_) {
      Settings settings = LoadSettings(self->folder);
      settings.introSeen = true;
      SaveSettings(self->folder, settings);
    }
    self->ToTheGame();
  });
}

void StartManager::Update() {
  if (!skippable_ || leaving_) return;
  bool skip = eng::Input::GetPointerDown();
  for (eng::Key key : eng::Input::keysDown()) skip = skip || SkipKey(key);
  if (skip) ToTheGame();
}

void StartManager::ToTheGame() {
  if (leaving_) return;
  leaving_ = true;
  eng::App::current().LoadScene(kGameScene);
}
