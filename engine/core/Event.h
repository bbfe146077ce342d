#pragma once
// Multicast events. A raise calls every subscriber present when it starts, once, in
// subscription order, even if handlers unsubscribe themselves or others meanwhile; subscribers
// added during a raise wait for the next one. A subscriber tied to an owner that has been
// destroyed is skipped and dropped.
//
// Connect gives a scoped subscription instead: it lasts as long as the Connection it returns, so
// a component that keeps the connection as a member is unsubscribed when it goes, whatever
// order things are torn down in (the connection never calls into the event).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

// A subscription that ends when this object does (or at Disconnect). Move-only.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::shared_ptr<void> key) : key_(std::move(key)) {}
  Connection(Connection&&) noexcept = default;
  Connection& operator=(Connection&&) noexcept = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Disconnect() { key_.reset(); }
  bool connected() const { return key_ != nullptr; }

 private:
  std::shared_ptr<void> key_;  // the subscription's identity; the event holds it weakly
};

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
  // Subscribed until the returned connection is destroyed or disconnected.
  [[nodiscard]] Connection Connect(Handler h) {
    auto key = std::make_shared<char>(0);
    subs_.push_back({key.get(), key, true, std::move(h)});
    return Connection(std::move(key));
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
  // Subscriptions still in force (those of a destroyed owner or connection do not count).
  size_t subscriberCount() const {
    size_t n = 0;
    for (auto& s : subs_) n += !(s.tracked && s.life.expired());
    return n;
  }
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
