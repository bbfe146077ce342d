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
  virtual ~Component();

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

  // Reads and assigns as a bool. Assigning tells the scene, which keeps lists of what starts
  // and updates instead of checking every component every frame.
  class EnabledFlag {
   public:
    explicit EnabledFlag(Component& owner) : owner_(&owner) {}
    EnabledFlag(const EnabledFlag&) = delete;
    EnabledFlag& operator=(const EnabledFlag& other) { return *this = static_cast<bool>(other); }
    EnabledFlag& operator=(bool on);
    operator bool() const { return on_; }

   private:
    Component* owner_;
    bool on_ = true;
  };
  EnabledFlag enabled{*this};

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
  // Which of Start and Update a component's class overrides: one that overrides neither joins
  // no list, and one without an Update of its own never joins the update list.
  enum Hooks : unsigned char { kStart = 1, kUpdate = 2 };

  GameObject* owner_ = nullptr;
  bool started_ = false;
  bool destroyed_ = false;
  unsigned char hooks_ = kStart | kUpdate;
  bool inStarts_ = false;   // in the scene's list of what starts next frame
  bool inUpdates_ = false;  // in the scene's list of what updates
  unsigned long long order_ = 0;  // place in the scene's registration order
  unsigned long long serial_ = ++nextSerial_;
  static inline unsigned long long nextSerial_ = 0;
  std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

}  // namespace eng
