/*
 * Applies a frame's events to Input one at a time and turns them into callbacks on the objects
 * under the pointer. RunFrame hit-tests each press at the event's own position, remembers the
 * object for drag and release, and finally compares what lies under the pointer with the last
 * hovered object to send leave and enter. HitTest tests everything afresh while Hovered reuses
 * collider hits from earlier frames, but both rank candidates through Nearest and so follow the
 * same rule.
 */
#include "engine/input/PointerRouter.h"

#include "engine/core/Scene.h"
#include "engine/input/PointerArea.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderSet.h"

namespace eng {

namespace {

bool Testable(const Component& c) { return c.isActiveAndEnabled() && !c.gameObject().isDestroyPending(); }

// The press target among hits met so far: nearest the camera, then the higher sorting order; the
// first met keeps a full tie.
struct Nearest {
  GameObject* best = nullptr;
  float z = 0;
  int order = 0;
  template <class Target>  // a BoxCollider or a PointerArea
  void Offer(Target& c, std::optional<float> hit) {
    if (!hit) return;
    // Order counts only at equal z: a hit at z -1 with order 0 beats one at z 0 with order 5.
    if (!best || *hit < z || (*hit == z && c.sortingOrder > order)) {
      best = &c.gameObject();
      z = *hit;
      order = c.sortingOrder;
    }
  }
  // Areas are few (a menu's buttons) and flat: tested afresh every time.
  void OfferAreas(Scene& scene, Vec2 point) {
    if (const PointerAreaSet* areas = scene.FindSystem<PointerAreaSet>())
      for (PointerArea* a : areas->all())
        if (Testable(*a)) Offer(*a, a->HitZ(point));
  }
};

}  // namespace

GameObject* PointerRouter::HitTest(Scene& scene, Vec2 point) {
  Nearest nearest;
  if (const ColliderSet* set = scene.FindSystem<ColliderSet>())
    for (BoxCollider* c : set->all())
      if (Testable(*c)) nearest.Offer(*c, c->RaycastZ(point));
  // Offered after the colliders, so a collider keeps a full tie of z and order with an area.
  nearest.OfferAreas(scene, point);
  return nearest.best;
}

GameObject* PointerRouter::Hovered(Scene& scene, Vec2 point) {
  Nearest nearest;
  if (const ColliderSet* set = scene.FindSystem<ColliderSet>()) {
    const std::vector<BoxCollider*>& all = set->all();
    // Entries match colliders by index, so a join or leave can shift them and voids the whole
    // cache; the set's version reveals it. A cached hit is also good for one point only.
    const bool retestAll = set != hitsSet_ || set->version() != hitsSetVersion_ || !(point == hitsPoint_);
    if (retestAll) {
      hits_.assign(all.size(), Hit{});
      hitsSet_ = set;
      hitsSetVersion_ = set->version();
      hitsPoint_ = point;
    }
    for (size_t i = 0; i < all.size(); ++i) {
      BoxCollider& c = *all[i];
      Hit& h = hits_[i];
      const bool testable = Testable(c);
      // An untestable collider is stored with zeros and no hit, so it costs no raycast while it
      // stays that way; the changed flag forces a new test when it comes back.
      const unsigned pose = testable ? c.transform().worldVersion() : 0;
      const unsigned shape = testable ? c.version() : 0;
      if (retestAll || testable != h.testable || pose != h.pose || shape != h.shape) {
        h = {testable, pose, shape, testable ? c.RaycastZ(point) : std::nullopt};
      }
      // Cached hits are offered too, because the nearest is chosen anew each frame: a collider
      // that did not move can win once the one in front leaves.
      nearest.Offer(c, h.z);
    }
  }
  nearest.OfferAreas(scene, point);
  return nearest.best;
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
  // Read before the events are applied, so a press in this frame does not count as already held.
  bool wasHeld = Input::GetPointer();
  // A release and a new press in one frame leave the pointer held at both ends; this flag helps
  // keep that from sending a drag.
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
        // Cleared before the callbacks, so pressed() is already null while OnPointerUp runs.
        pressed_.reset();
        Send(*p, Call::Up);
      }
    }
  }
  // Drag every frame the button stays held after the press frame.
  if (wasHeld && Input::GetPointer() && !releasedThisFrame && !Input::GetPointerDown())
    if (GameObject* p = pressed_.get()) Send(*p, Call::Drag);

  // Runs even in a frame without events, so an object that moves under a resting pointer still
  // gets its enter.
  GameObject* under = Hovered(scene, Input::pointerWorld());
  if (under != hovered_.get()) {
    if (GameObject* old = hovered_.get()) Send(*old, Call::Exit);
    hovered_ = Ref<GameObject>(under);
    if (under) Send(*under, Call::Enter);
  }
}

}  // namespace eng
