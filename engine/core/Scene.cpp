#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {
// Delays are sums of frame times; allow for float rounding so "after 1 s" fires on frame 60.
constexpr double kTimeEpsilon = 1e-6;

// Visits active objects in listing order until `f` returns true; returns whether it stopped.
bool Walk(const std::vector<std::unique_ptr<GameObject>>& list, const std::function<bool(GameObject&)>& f) {
  for (auto& o : list) {
    // An inactive object hides its whole subtree, so the Find functions don't see active children
    // below it.
    if (!o->activeSelf()) continue;
    if (f(*o) || Walk(o->children(), f)) return true;
  }
  return false;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  // Objects go first: their OnDestroy may still talk to systems (bodies leave the world).
  inDestroy_ = true;
  for (auto& r : roots_) r->DestroyComponents();
  roots_.clear();
  systemLookups_.Forget();
  systems_.clear();
  systemLookups_.Forget();
}

GameObject& Scene::CreateObject(std::string n, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(n));
  GameObject& ref = *obj;
  if (parent) {
    ref.parent_ = parent;
    ref.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  return ref;
}

GameObject& Scene::Instantiate(const Template& tmpl, GameObject* parent, Vec3 position, Quat rotation,
                               std::string n) {
  GameObject& obj = CreateObject(std::move(n), parent);
  // The pose is set before the template runs, so code in the template already sees the final world
  // position. An empty template leaves a bare object.
  obj.transform().SetPosition(position);
  obj.transform().SetRotation(rotation);
  if (tmpl) tmpl(obj);
  return obj;
}

void Scene::Destroy(GameObject& obj, float seconds) {
  if (seconds > 0) {
    // The weak Ref lets the object be destroyed earlier by other means; the entry is then simply
    // dropped.
    delayedDestroys_.push_back({Ref<GameObject>(obj), time_ + seconds});
    return;
  }
  // Repeated requests in one frame queue the object once.
  if (obj.destroyPending_) return;
  obj.destroyPending_ = true;
  pendingDestroys_.push_back(Ref<GameObject>(obj));
}

GameObject* Scene::Find(std::string_view n) const {
  GameObject* found = nullptr;
  Walk(roots_, [&](GameObject& g) { return g.name == n ? (found = &g, true) : false; });
  return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  Walk(roots_, [&](GameObject& g) { return g.tag == tag ? (found = &g, true) : false; });
  return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  Walk(roots_, [&](GameObject& g) {
    if (g.tag == tag) out.push_back(&g);
    return false;
  });
  return out;
}

std::vector<Scene::RunList::Entry>::iterator Scene::RunList::Find(unsigned long long order) {
  return std::lower_bound(entries_.begin(), entries_.end(), order,
                          [](const Entry& e, unsigned long long o) { return e.order < o; });
}

void Scene::RunList::Add(Component& c) {
  auto it = Find(c.order_);
  if (it != entries_.end() && it->order == c.order_) {  // its own hole
    it->c = &c;
    --holes_;
    return;
  }
  entries_.insert(it, {c.order_, &c});
  ++inserts_;
}

void Scene::RunList::Remove(const Component& c) {
  auto it = Find(c.order_);
  assert(it != entries_.end() && it->c == &c);
  it->c = nullptr;
  ++holes_;
}

template <class F>
void Scene::RunList::Run(unsigned long long limit, F&& f) {
  if (holes_) {
    std::erase_if(entries_, [](const Entry& e) { return !e.c; });
    holes_ = 0;
  }
  for (size_t i = 0; i < entries_.size();) {
    const Entry e = entries_[i];
    if (e.order >= limit) break;
    if (!e.c) { ++i; continue; }
    const unsigned long long inserts = inserts_;
    f(*e.c);
    if (inserts == inserts_) { ++i; continue; }
    // Something joined and moved the entries: go on after the one just visited.
    auto next = std::upper_bound(entries_.begin(), entries_.end(), e.order,
                                 [](unsigned long long o, const Entry& x) { return o < x.order; });
    i = static_cast<size_t>(next - entries_.begin());
  }
}

void Scene::Register(Component& c) {
  c.order_ = nextOrder_++;
  Refresh(c);
}

void Scene::Refresh(Component& c) {
  const bool live = c.enabled && !c.destroyed_ && c.owner_->activeInHierarchy();
  const bool start = live && !c.started_ && c.hooks_ != 0;
  const bool update = live && c.started_ && (c.hooks_ & Component::kUpdate);
  if (start != c.inStarts_) {
    c.inStarts_ = start;
    start ? starts_.Add(c) : starts_.Remove(c);
  }
  if (update != c.inUpdates_) {
    c.inUpdates_ = update;
    update ? updates_.Add(c) : updates_.Remove(c);
  }
}

void Scene::AddSystem(std::unique_ptr<SceneSystem> s) {
  systems_.push_back(std::move(s));
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](auto& a, auto& b) { return a->order() < b->order(); });
  systemLookups_.Forget();
}

void Scene::Frame(float deltaTime, float unscaledDeltaTime) {
  ++frame_;
  RunStarts();
  RunUpdates();
  RunScheduled(deltaTime);
  // The size is read on each pass because a Step may create another system through System<T>().
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Step(deltaTime, unscaledDeltaTime);
  EndFrame();
}

// Components added during this frame's starts wait for the next frame.
void Scene::RunStarts() {
  starts_.Run(nextOrder_, [this](Component& c) {
    c.started_ = true;
    Refresh(c);
    c.Start();
  });
}

// Everything updating was started on an earlier frame or in this one's starts, so no limit: a
// component added during an update is not started yet and joins no list before the next frame.
void Scene::RunUpdates() {
  updates_.Run(~0ull, [](Component& c) { c.Update(); });
}

// Negative delays count as zero. A zero delay requested in Update runs in the same frame, as
// scheduled calls follow updates; the sequence number settles ties.
void Scene::ScheduleCall(Component& c, std::string n, float seconds) {
  calls_.push_back({Ref<Component>(c), std::move(n), time_ + std::max(0.0f, seconds), callSeq_++});
}

void Scene::CancelCalls(const Component& c) {
  std::erase_if(calls_, [&](const DelayedCall& d) { return d.target.get() == &c; });
}

void Scene::StartRoutine(Component& c, Routine routine) {
  if (routine.done()) return;
  routines_.push_back({Ref<Component>(c), std::move(routine), 0.0, frame_});
  // Runs at once up to its first wait, like a call.
  size_t idx = routines_.size() - 1;
  // The slot is stored before the first step, and found again by index afterwards, because the
  // routine may start others and reallocate the vector.
  routines_[idx].routine.Resume();
  auto& slot = routines_[idx];
  if (!slot.routine.done()) slot.due = time_ + slot.routine.handle().promise().wait;
}

void Scene::StopRoutines(const Component& c) {
  // Only the owner is cleared. Erasing here could destroy the coroutine that is making this call
  // and shift the indices RunScheduled is using; that method sweeps ownerless slots at its end.
  for (auto& r : routines_)
    if (r.owner.get() == &c) r.owner.reset();
}

void Scene::RunScheduled(float deltaTime) {
  // The clock moves before the due tests, so a 0.5 s delay set at time 2.0 fires in the first
  // frame whose new time reaches 2.5.
  time_ += deltaTime;

  // Delayed calls, earliest first; calls scheduled while these run wait for a later frame.
  if (!calls_.empty()) {
    // Due calls move to a separate list so that a handler can add to calls_ without disturbing the
    // loop below.
    std::vector<DelayedCall>& due = dueCalls_;
    due.clear();
    std::erase_if(calls_, [&](DelayedCall& d) {
      if (!d.target) return true;
      if (d.due > time_ + kTimeEpsilon) return false;
      due.push_back(std::move(d));
      return true;
    });
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& d : due) {
      Component* c = d.target.get();
      // An earlier call in this batch may have destroyed the target, so it is checked again just
      // before use.
      if (c && !c->destroyed_) c->CallOperation(d.name);
    }
    due.clear();
  }

  // Routines started this frame already ran to their first wait.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    auto& slot = routines_[i];
    // Without the start-frame test, a routine started in Update with a zero wait would take two
    // steps in one frame.
    if (!slot.owner || slot.routine.done() || slot.startFrame == frame_) continue;
    if (slot.due > time_ + kTimeEpsilon) continue;
    routines_[i].routine.Resume();
    auto& after = routines_[i];  // resuming may have started routines and moved the vector
    // The next wait counts from the current time, not from the previous due time, so lateness is
    // not made up.
    if (!after.routine.done()) after.due = time_ + after.routine.handle().promise().wait;
  }
  std::erase_if(routines_, [](const RoutineSlot& r) { return !r.owner || r.routine.done(); });
}

void Scene::DestroyNow(GameObject& obj) {
  // Components are torn down while the object is still in the tree. The list is searched only
  // afterwards, since handlers may have changed it.
  obj.DestroyComponents();
  auto& list = obj.parent_ ? obj.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == &obj; });
  assert(it != list.end());
  // Ownership is taken out before the erase, so the object's destructor runs when the list is
  // consistent again.
  std::unique_ptr<GameObject> doomed = std::move(*it);
  list.erase(it);
}

void Scene::EndFrame() {
  std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
    GameObject* g = d.target.get();
    if (!g) return true;
    if (d.due > time_ + kTimeEpsilon) return false;
    Destroy(*g);
    return true;
  });
  // OnDestroy handlers may destroy more objects; keep going until none is left.
  while (!pendingDestroys_.empty()) {
    auto batch = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& r : batch)
      if (GameObject* g = r.get()) DestroyNow(*g);
  }
  if (onEndOfFrame) onEndOfFrame();
}

}  // namespace eng
