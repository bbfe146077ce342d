#pragma once
// Multicast events. A raise calls every subscriber present when it starts, once, in
// subscription order, even if handlers unsubscribe themselves or others meanwhile; subscribers
// added during a raise wait for the next one. A subscriber tied to an owner that has been
// destroyed is skipped and dropped.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // `owner` identifies the subscription for Unsubscribe and, if it is a Tracked object, ends it
  // when the owner is destroyed.
  void Subscribe(const void* owner, Handler h) { subs_.push_back({owner, {}, false, std::move(h)}); }
  void Subscribe(const Tracked& owner, Handler h) {
    subs_.push_back({&owner, owner.LifeToken(), true, std::move(h)});
  }
  // Removes every subscription of `owner`.
  void Unsubscribe(const void* owner) {
    std::erase_if(subs_, [owner](const Sub& s) { return s.owner == owner; });
  }
  bool IsSubscribed(const void* owner) const {
    for (auto& s : subs_)
      if (s.owner == owner) return true;
    return false;
  }
  size_t subscriberCount() const { return subs_.size(); }
  void Clear() { subs_.clear(); }

  void Raise(Args... args) {
    if (subs_.empty()) return;
    std::erase_if(subs_, [](const Sub& s) { return s.tracked && s.life.expired(); });
    std::vector<Sub> snapshot = subs_;
    for (auto& s : snapshot) {
      if (s.tracked && s.life.expired()) continue;
      s.handler(args...);
    }
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Sub {
    const void* owner;
    std::weak_ptr<void> life;
    bool tracked;
    Handler handler;
  };
  std::vector<Sub> subs_;
};

}  // namespace eng
