/*
 * Tells the intro on one tween sequence. Start first puts the die, glow and label in their resting
 * state, then places typing, callbacks and the final scene change at fixed times. The callbacks
 * hold a Ref to the component and test it before touching its fields.
 */
#include "game/front/StartManager.h"

#include <array>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace {

// The story exists in Chinese only and is shown so in both languages.
constexpr std::array<const char*, 4> kLines = {
    "有一天，神厌倦了一切都是确定的生活",
    "她向世界释放了魔法,把一切事情都交给骰子决定",
    "'来找我，来陪我玩个游戏'她留下这样的话就离开了",
    "于是，你和你的小队就此踏上了寻找神的冒险",
};

constexpr float kGlowIn = 1;
// The fade starts with the fourth line at 9 seconds and ends at 12, just as kGameAt loads the
// game.
constexpr float kGlowOut = 3;

}  // namespace

void StartManager::Start() {
  auto& tweens = scene().System<eng::TweenSystem>();
  if (dice) dice->SetActive(false);
  if (diceLight) {
    diceLight->SetAlpha(0);
    diceLight->gameObject().SetActive(false);
  }
  if (tm) tm->text.clear();
  if (!tm) return;  // nothing to tell the story on

  eng::Ref<StartManager> self(this);
  auto clear = [self] { if (self && self->tm) self->tm->text.clear(); };
  s = tweens.NewSequence(gameObject());
  s.Append(tweens.TypeText(*tm, kLines[0], kTypeSeconds));

  // The lines start at 3, 6 and 9 seconds; each takes 2 to type and then stands for 1.
  const float second = kLineSeconds, third = 2 * kLineSeconds, fourth = 3 * kLineSeconds;
  s.InsertCallback(second, [self, clear] {
    clear();
    if (!self) return;
    if (self->dice) self->dice->SetActive(true);
    if (self->diceLight) {
      // Start left the light inactive at alpha 0, so it is activated here and then faded in from
      // nothing.
      self->diceLight->gameObject().SetActive(true);
      self->scene().System<eng::TweenSystem>().Fade(*self->diceLight, 1, kGlowIn);
    }
  });
  s.Insert(second, tweens.TypeText(*tm, kLines[1], kTypeSeconds));

  s.InsertCallback(third, clear);
  s.Insert(third, tweens.TypeText(*tm, kLines[2], kTypeSeconds));

  s.InsertCallback(fourth, [self, clear] {
    if (self && self->dice) self->dice->SetActive(false);
    if (self && self->diceLight) self->scene().System<eng::TweenSystem>().Fade(*self->diceLight, 0, kGlowOut);
    clear();
  });
  s.Insert(fourth, tweens.TypeText(*tm, kLines[3], kTypeSeconds));

  s.InsertCallback(kGameAt, [] { eng::App::current().LoadScene(kGameScene); });
}
