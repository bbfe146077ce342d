#pragma once
// Weak handles to scene objects and components. A Ref reads as empty once its target is
// destroyed, so code that outlives an object never touches it.
#include <cassert>
#include <memory>

namespace eng {

// Base of everything a Ref can point at: it carries the token whose expiry marks the end of life.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;
  std::weak_ptr<void> LifeToken() const { return life_; }
  bool Alive() const { return life_ != nullptr; }

 protected:
  void EndLife() { life_.reset(); }

 private:
  std::shared_ptr<char> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = static_cast<const Tracked*>(target)->LifeToken();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing an empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_ = nullptr; token_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace eng
