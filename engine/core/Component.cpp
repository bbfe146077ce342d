#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

Component::~Component() {
  // Freed without going through destruction (made under an object while that object was being
  // destroyed): the scene's lists must not keep it.
  if (inStarts_ || inUpdates_) {
    destroyed_ = true;
    owner_->ForgetLookups();
    owner_->scene().Refresh(*this);
  }
}

// The owner is set in GameObject::Attach just before Awake, so these work from Awake onwards but
// not in a component's constructor.
Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

Component::EnabledFlag& Component::EnabledFlag::operator=(bool on) {
  if (on == on_) return *this;
  on_ = on;
  if (owner_->owner_) owner_->scene().Refresh(*owner_);  // a constructor's choice waits for Attach
  return *this;
}

bool Component::isActiveAndEnabled() const { return enabled && !destroyed_ && owner_->activeInHierarchy(); }

// Names stay unique: registering one again replaces its function in place.
void Component::RegisterOperation(std::string name, std::function<void()> op) {
  for (auto& [n, f] : operations_)
    if (n == name) { f = std::move(op); return; }
  operations_.emplace_back(std::move(name), std::move(op));
}

bool Component::CallOperation(std::string_view name) {
  for (auto& [n, f] : operations_)
    if (n == name) {
      auto op = f;  // the operation may re-register itself
      op();
      return true;
    }
  return false;
}

bool Component::HasOperation(std::string_view name) const {
  for (auto& [n, f] : operations_)
    if (n == name) return true;
  return false;
}

void Component::Invoke(std::string_view name, float seconds) { scene().ScheduleCall(*this, std::string(name), seconds); }
void Component::CancelInvoke() { scene().CancelCalls(*this); }
void Component::StartCoroutine(Routine routine) { scene().StartRoutine(*this, std::move(routine)); }
void Component::StopAllCoroutines() { scene().StopRoutines(*this); }

}  // namespace eng
