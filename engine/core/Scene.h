#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeLookups.h"

namespace eng {

// A service that lives with one scene (tweens, physics world, ...). The scene steps every
// system once a frame in ascending `order`, after updates and scheduled calls.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual int order() const = 0;
  virtual void Step(float deltaTime, float unscaledDeltaTime) = 0;
};

// Builds an object tree under the root it is given.
using Template = std::function<void(GameObject& root)>;

class Scene {
 public:
  Scene(std::string name = "scene");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds a copy of `tmpl` under `parent` (or at the root) at a world position and rotation.
  GameObject& Instantiate(const Template& tmpl, GameObject* parent, Vec3 position,
                          Quat rotation = Quat::Identity(), std::string name = "clone");
  // Removes the object and its children at the end of this frame, or after `seconds`.
  void Destroy(GameObject& obj, float seconds = 0);

  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  // In listing order: roots in creation order, each followed by its children, depth first.
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> out;
    for (auto& r : roots_) r->GetComponentsInChildren(out);
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  template <class T>
  T& System() {
    if (T* found = FindSystem<T>()) return *found;
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    AddSystem(std::move(sys));
    return ref;
  }
  // The first system that is a T, in the systems' order; asked every frame, so remembered until
  // a system is added.
  template <class T>
  T* FindSystem() const {
    const void* key = SystemLookups::KeyOf<T>();
    if (void* known; systemLookups_.Find(key, known)) return static_cast<T*>(known);
    T* found = nullptr;
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        found = t;
        break;
      }
    systemLookups_.Remember(key, found);
    return found;
  }

  // One frame's work after input: Start, Update, scheduled calls and routines, systems, end of
  // frame. The app calls it; tests call it through App::Step.
  void Frame(float deltaTime, float unscaledDeltaTime);

  // Scheduling, normally reached through Component::Invoke and StartCoroutine.
  void ScheduleCall(Component& c, std::string name, float seconds);
  void CancelCalls(const Component& c);
  void StartRoutine(Component& c, Routine routine);
  void StopRoutines(const Component& c);

  // Game seconds since the scene was created.
  double time() const { return time_; }

  // Set by the app's end-of-frame hook (the save store writes there).
  std::function<void()> onEndOfFrame;

 private:
  friend class GameObject;
  friend class Component;

  // Components in registration order, kept as they come and go so a frame visits only those
  // that start or update. A leaving component leaves a hole (it may leave while the list is being
  // run), filled again if it comes back, and the holes are swept before the next run.
  class RunList {
   public:
    void Add(Component& c);
    void Remove(const Component& c);
    // Calls `f` on each member registered before `limit`, in order; members that join or leave
    // during the run are visited or skipped by their place, as a walk of every component would.
    template <class F>
    void Run(unsigned long long limit, F&& f);

   private:
    struct Entry {
      unsigned long long order;
      Component* c;
    };
    std::vector<Entry>::iterator Find(unsigned long long order);
    std::vector<Entry> entries_;
    size_t holes_ = 0;
    unsigned long long inserts_ = 0;  // counts insertions, which move the entries after them
  };

  void Register(Component& c);
  // Puts a component in or takes it out of the lists after a change of its state.
  void Refresh(Component& c);
  void AddSystem(std::unique_ptr<SceneSystem> s);
  void RunStarts();
  void RunUpdates();
  void RunScheduled(float deltaTime);
  void EndFrame();
  void DestroyNow(GameObject& obj);

  struct DelayedCall {
    Ref<Component> target;
    std::string name;
    double due;
    unsigned long long seq;
  };
  struct RoutineSlot {
    Ref<Component> owner;
    Routine routine;
    double due;
    unsigned long long startFrame;
  };
  struct DelayedDestroy {
    Ref<GameObject> target;
    double due;
  };

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  RunList starts_;   // not started yet, active and enabled, with a Start or an Update
  RunList updates_;  // started, active and enabled, with an Update
  unsigned long long nextOrder_ = 0;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  using SystemLookups = TypeLookups<8>;
  mutable SystemLookups systemLookups_;
  std::vector<DelayedCall> calls_;
  std::vector<DelayedCall> dueCalls_;  // reused each frame
  std::vector<RoutineSlot> routines_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<GameObject>> pendingDestroys_;
  double time_ = 0;
  unsigned long long frame_ = 0;
  unsigned long long callSeq_ = 0;
  bool inDestroy_ = false;
};

}  // namespace eng
