/*
 * Runs work either on a new thread or as small pieces taken from one shared queue. When Spawn
 * returns false, the caller can queue its work with AddSlices, and RunSlices then works through it
 * until the time or the work runs out. Each access to the queue takes its mutex.
 */
#include "engine/core/Workers.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <system_error>
#include <utility>

#ifndef ENGINE_THREADS
#define ENGINE_THREADS 1
#endif

namespace eng::workers {

namespace {

bool gUseThreads = ENGINE_THREADS != 0;

struct Slices {
  std::mutex lock;  // work may be queued from a worker (a picture asked for on one)
  std::deque<std::function<bool()>> queue;
};
Slices& TheSlices() {
  static Slices s;
  return s;
}

}  // namespace

bool Threaded() { return ENGINE_THREADS != 0 && gUseThreads; }

void UseThreads(bool use) { gUseThreads = use; }

unsigned Threads(unsigned least, unsigned most) {
  if (!Threaded()) return 1;
  // The core count may be 0 when it is unknown; the clamp lifts that to `least`, which must not
  // exceed `most`.
  return std::clamp(std::thread::hardware_concurrency(), least, most);
}

bool Spawn(std::thread& thread, std::function<void()> body) {
  if (!Threaded()) return false;
  try {
    // `thread` must not be joinable here: assigning over a joinable std::thread terminates the
    // program.
    thread = std::thread(std::move(body));
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void AddSlices(std::function<bool()> piece) {
  Slices& s = TheSlices();
  std::lock_guard<std::mutex> hold(s.lock);
  s.queue.push_back(std::move(piece));
}

bool RunSlices(double seconds) {
  Slices& s = TheSlices();
  using clock = std::chrono::steady_clock;
  const auto end = clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
  for (bool first = true;; first = false) {
    std::function<bool()> piece;
    {
      std::lock_guard<std::mutex> hold(s.lock);
      if (s.queue.empty()) return false;
      // The first piece skips the clock, so even a budget of 0 seconds makes progress.
      if (!first && clock::now() >= end) return true;
      piece = std::move(s.queue.front());
      s.queue.pop_front();
    }
    // Run unlocked: a piece may queue more work. What has more goes to the back, so the next
    // piece is another's.
    if (piece()) {
      std::lock_guard<std::mutex> hold(s.lock);
      s.queue.push_back(std::move(piece));
    }
  }
}

bool HasSlices() {
  Slices& s = TheSlices();
  std::lock_guard<std::mutex> hold(s.lock);
  return !s.queue.empty();
}

void DropSlices() {
  // Declared outside the locked block, so the pieces are destroyed only after the lock is
  // released.
  std::deque<std::function<bool()>> dropped;
  Slices& s = TheSlices();
  {
    std::lock_guard<std::mutex> hold(s.lock);
    dropped.swap(s.queue);
  }
}

}  // namespace eng::workers
