#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class Scene;
class Transform;
class Routine;

// Base of every component. Game components derive from it directly.
class Component : public Tracked {
 public:
  virtual ~Component() = default;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}

  // Pointer callbacks, routed to the object whose collider is under the pointer.
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}

  bool enabled = true;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Operations callable by name: delayed calls and animation events use these.
  void RegisterOperation(std::string name, std::function<void()> op);
  bool CallOperation(std::string_view name);
  bool HasOperation(std::string_view name) const;

  // Calls the named operation of this component after `seconds` of game time; dropped if the
  // component is destroyed first.
  void Invoke(std::string_view name, float seconds);
  void CancelInvoke();
  // Starts a routine owned by this component: it runs at once up to its first wait and stops
  // with the component.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  template <class T> T* GetComponent() const;

  // Counts up over every component ever made: the renderer breaks draw-order ties with it so
  // equal sorting orders keep creation order.
  unsigned long long serial() const { return serial_; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool started_ = false;
  bool destroyed_ = false;
  unsigned long long serial_ = ++nextSerial_;
  static inline unsigned long long nextSerial_ = 0;
  std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

}  // namespace eng
