/*
 * Passes each handle call to the TweenSystem together with the handle's slot and generation. The
 * system raises a slot's generation when its tween ends, so an old handle finds nothing even after
 * the slot is reused. Without a system the calls do nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace eng {

Tween::Tween(TweenSystem& system, uint32_t slot, uint32_t generation)
    : system_(system), slot_(slot), generation_(generation) {}

bool Tween::IsActive() const {
  const TweenSystem* s = system();
  return s && s->IsLive(slot_, generation_);
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenSystem* s = system()) s->SetEase(slot_, generation_, ease);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenSystem* s = system()) s->SetDelay(slot_, generation_, seconds);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenSystem* s = system()) s->SetOnComplete(slot_, generation_, std::move(callback));
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenSystem* s = system()) s->Kill(slot_, generation_, complete);
}

}  // namespace eng
