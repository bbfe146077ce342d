/*
 * Plays the ending as one timed sequence, then waits for two clicks. Awake deletes the save and
 * records the win; Start hides the pictures and queues the texts and the picture. Update ignores
 * clicks until the sequence's last callback sets canMouseDown; the first click then shows the
 * thanks and the next loads the title.
 */
#include "game/front/EndManager.h"

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/RunHistory.h"
#include "game/front/TypeOver.h"
#include "game/model/Texts.h"

namespace {

constexpr float kClosingSeconds = 3;
constexpr float kAfterthoughtAt = 5;
constexpr float kAfterthoughtSeconds = 0.5f;

// Alpha drops to 0 at once, so an object that was just activated does not show at full strength
// first. One without a sprite appears with no fade.
void FadeInFromClear(eng::GameObject& obj, float seconds) {
  auto* sprite = obj.GetComponent<eng::SpriteRenderer>();
  if (!sprite) return;
  sprite->SetAlpha(0);
  obj.scene().System<eng::TweenSystem>().Fade(*sprite, 1, seconds);
}

void SetText(const eng::Ref<eng::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void EndManager::Awake() {
  eng::App::current().save().DeleteFile();
  RecordRunEnd("ending");
}

void EndManager::Start() {
  auto& tweens = scene().System<eng::TweenSystem>();
  s = tweens.NewSequence(gameObject());
  SetText(tm, "");
  SetText(hint, "");
  if (sprRen) sprRen->SetActive(false);
  for (auto& obj : list_thankObj)
    if (obj) obj->SetActive(false);
  canMouseDown = false;

  if (tm) {
    // The ending exists in English only: English and Simplified both show it so.
    s.Append(tweens.TypeText(*tm, texts::Say(lang, "ending.closing"), kClosingSeconds));
    // Placed by absolute time: the closing text is complete at 3 s and stands until 5 s, and the
    // overwriting ends at 5.5 s, ahead of the picture at 7 s.
    s.Insert(kAfterthoughtAt, TypeOver(tweens, *tm, texts::Say(lang, "ending.afterthought"), kAfterthoughtSeconds));
  }
  // The callback runs seconds later, so it holds a Ref and tests it in case the component is gone
  // by then.
  eng::Ref<EndManager> self(this);
  s.InsertCallback(kPictureAt, [self] {
    if (!self) return;
    SetText(self->tm, "");
    if (self->sprRen) {
      self->sprRen->SetActive(true);
      FadeInFromClear(*self->sprRen, kFadeIn);
    }
    self->canMouseDown = true;
    SetText(self->hint, self->hintPicture);
  });
}

void EndManager::Update() {
  eng::App& app = eng::App::current();
  if (eng::Input::GetKeyDown(SDLK_ESCAPE)) app.Quit();
  if (!canMouseDown || !eng::Input::GetPointerDown()) return;
  if (!list_thankObj.empty() && list_thankObj[0] && list_thankObj[0]->activeSelf()) {
    app.save().DeleteFile();
    app.LoadScene(kTitleScene);
    return;
  }
  ShowThanks();
}

void EndManager::ShowThanks() {
  if (sprRen) sprRen->SetActive(false);
  for (auto& obj : list_thankObj)
    if (obj) obj->SetActive(true);
  for (auto& obj : list_thankObj)
    if (obj) FadeInFromClear(*obj, kFadeIn);
  SetText(hint, hintThanks);
}
