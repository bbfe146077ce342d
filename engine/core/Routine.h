#pragma once
// Timed routines as C++20 coroutines:
//   eng::Routine Blink() { for (;;) { Flip(); co_await eng::WaitForSeconds(0.5f); } }
// A routine is started by Component::StartCoroutine, runs at once up to its first wait, and is
// stepped by the scene once its wait is over. It stops with its component.
#include <coroutine>
#include <utility>

namespace eng {

struct WaitForSeconds {
  float seconds;
};
// Waits for the next frame.
struct NextFrame {};

class Routine {
 public:
  struct promise_type {
    float wait = 0;         // game seconds still to wait before the next step
    bool waitFrame = false; // resume on the next frame regardless of time

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
    std::suspend_always await_transform(WaitForSeconds w) {
      wait = w.seconds;
      waitFrame = true;
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      wait = 0;
      waitFrame = true;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  void Resume() { if (!done()) handle_.resume(); }

 private:
  void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_{};
};

}  // namespace eng
