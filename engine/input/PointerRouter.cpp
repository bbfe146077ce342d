#include "engine/input/PointerRouter.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderSet.h"

namespace eng {

GameObject* PointerRouter::HitTest(Scene& scene, Vec2 point) {
  GameObject* best = nullptr;
  float bestZ = 0;
  int bestOrder = 0;
  const ColliderSet* set = scene.FindSystem<ColliderSet>();
  if (!set) return nullptr;
  for (BoxCollider* c : set->all()) {
    if (!c->isActiveAndEnabled() || c->gameObject().isDestroyPending()) continue;
    auto z = c->RaycastZ(point);
    if (!z) continue;
    if (!best || *z < bestZ || (*z == bestZ && c->sortingOrder > bestOrder)) {
      best = &c->gameObject();
      bestZ = *z;
      bestOrder = c->sortingOrder;
    }
  }
  return best;
}

void PointerRouter::Send(GameObject& obj, Call call) {
  Ref<GameObject> keep(obj);
  // Index loop over a live list: a callback may add components or destroy the object.
  for (size_t i = 0; i < obj.components().size() && keep; ++i) {
    Component* c = obj.components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    switch (call) {
      case Call::Down: c->OnPointerDown(); break;
      case Call::Drag: c->OnPointerDrag(); break;
      case Call::Up: c->OnPointerUp(); break;
      case Call::Enter: c->OnPointerEnter(); break;
      case Call::Exit: c->OnPointerExit(); break;
    }
  }
}

void PointerRouter::RunFrame(Scene& scene, const std::vector<InputEvent>& events) {
  Input::BeginFrame();
  bool wasHeld = Input::GetPointer();
  bool releasedThisFrame = false;
  using T = InputEvent::Type;
  for (const InputEvent& e : events) {
    Input::Apply(e);
    if (e.type == T::PointerDown) {
      if (GameObject* hit = HitTest(scene, e.world)) {
        pressed_ = Ref<GameObject>(hit);
        Send(*hit, Call::Down);
      } else {
        pressed_.reset();
      }
    } else if (e.type == T::PointerUp) {
      releasedThisFrame = true;
      if (GameObject* p = pressed_.get()) {
        pressed_.reset();
        Send(*p, Call::Up);
      }
    }
  }
  // Drag every frame the button stays held after the press frame.
  if (wasHeld && Input::GetPointer() && !releasedThisFrame && !Input::GetPointerDown())
    if (GameObject* p = pressed_.get()) Send(*p, Call::Drag);

  GameObject* under = HitTest(scene, Input::pointerWorld());
  if (under != hovered_.get()) {
    if (GameObject* old = hovered_.get()) Send(*old, Call::Exit);
    hovered_ = Ref<GameObject>(under);
    if (under) Send(*under, Call::Enter);
  }
}

}  // namespace eng
