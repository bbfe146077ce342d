#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeLookups.h"

namespace eng {

class Scene;

// A node of the scene graph: owns its components and its children.
class GameObject : public Tracked {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag;

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_; }
  // Kept up to date as objects are shown, hidden and re-parented, so reading it costs nothing.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Re-parents keeping the local transform values.
  void SetParent(GameObject* newParent);
  GameObject* FindChild(std::string_view childName) const;

  // Adds a component; its Awake runs at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c), HooksOf<T>());
    return ref;
  }
  // The first live component that is a T, in the order they were added (derived classes count);
  // nullptr when none. Per-frame code asks the same object for the same types over and over, so
  // answers are remembered until the object's components change (one added, one destroyed).
  template <class T>
  T* GetComponent() const {
    const void* key = Lookups::KeyOf<T>();
    if (void* known; lookups_.Find(key, known)) return static_cast<T*>(known);
    T* found = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
        found = t;
        break;
      }
    lookups_.Remember(key, found);
    return found;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    // Most objects hold no T, which GetComponent's remembered answer says without a search.
    if (GetComponent<T>())
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren(out);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component that registered it; true if any did.
  bool SendMessage(std::string_view operation);

  bool isDestroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class Component;  // a component freed outside destruction forgets its lookups
  // A class overrides a hook when the member its name finds is declared below Component. A name
  // the check cannot take the address of (overloaded, hidden) counts as overridden.
  template <class T>
  static constexpr unsigned char HooksOf() {
    unsigned char hooks = 0;
    if constexpr (requires { &T::Start; }) {
      if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) hooks |= Component::kStart;
    } else {
      hooks |= Component::kStart;
    }
    if constexpr (requires { &T::Update; }) {
      if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= Component::kUpdate;
    } else {
      hooks |= Component::kUpdate;
    }
    return hooks;
  }
  void Attach(std::unique_ptr<Component> c, unsigned char hooks);
  // Forgets every remembered GetComponent answer: called whenever the set of live components
  // changes, before anything can look again.
  void ForgetLookups() const { lookups_.Forget(); }
  // Enough for the types one object is asked for each frame.
  using Lookups = TypeLookups<6>;
  void RefreshActive();  // after a change of this object's or a parent's activity
  void DestroyComponents();  // OnDestroy, then ends every component's life (children first)

  Scene* scene_;
  Transform transform_;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  mutable Lookups lookups_;  // declared before components_: still there while they are freed
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because Component.h only forward-declares GameObject, and the body needs the full
// class. Callers of Component::GetComponent must therefore include this header.
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace eng
