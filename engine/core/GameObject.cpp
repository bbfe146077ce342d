/*
 * Keeps a tree in which each object owns its children and components, and tells the scene when a
 * component's state changes. SetActive and SetParent both finish in RefreshActive, which
 * recomputes a cached flag from the parent's and carries a change down the subtree. Components
 * enter through Attach; DestroyComponents ends them, children's first, but frees nothing.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // nothing below changes either
  // Set before the walk down, because each child reads it: under an inactive parent, a child whose
  // own active_ is true still gets false.
  activeInHierarchy_ = now;
  for (auto& c : components_) scene_->Refresh(*c);
  for (auto& ch : children_) ch->RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned char hooks) {
  // Comes before Register and Awake, since scene() and gameObject() go through the owner.
  c->owner_ = this;
  c->hooks_ = hooks;
  Component& ref = *c;
  components_.push_back(std::move(c));
  ForgetLookups();
  scene_->Register(ref);
  ref.Awake();
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_) assert(p != this && "parenting into own subtree");
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& u) { return u.get() == this; });
  assert(it != from.end());
  // Ownership moves out first: erasing a slot that still held this object would delete it
  // mid-call.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));
  transform_.SetLocalPosition(transform_.localPosition());  // mark moved
  RefreshActive();
}

GameObject* GameObject::FindChild(std::string_view childName) const {
  for (auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

bool GameObject::SendMessage(std::string_view operation) {
  bool any = false;
  // Index loop: an operation may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyed_ && c->CallOperation(operation)) any = true;
  }
  return any;
}

void GameObject::DestroyComponents() {
  for (auto& ch : children_) ch->DestroyComponents();
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    // Marked before OnDestroy runs, so a SendMessage from there skips this component.
    c->destroyed_ = true;
    ForgetLookups();
    scene_->Refresh(*c);
    c->OnDestroy();
  }
  for (auto& c : components_) {
    if (!c->destroyed_) {  // added by an OnDestroy above
      c->destroyed_ = true;
      ForgetLookups();
      scene_->Refresh(*c);
    }
    c->EndLife();
  }
  EndLife();
}

}  // namespace eng
