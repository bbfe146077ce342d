#include "engine/art/PictureCache.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/art/Glyphs.h"

namespace eng::art {

namespace {

struct Cache {
  std::mutex lock;
  std::unordered_map<std::string, std::shared_future<Sprite>> pictures;  // made or being made
};
Cache& TheCache() {
  static Cache cache;
  return cache;
}

// A few workers that take jobs in order; they live until StopPrefetch.
struct Pool {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  std::vector<std::thread> workers;
  bool stopping = false;

  ~Pool() { Stop(); }  // a program that never called StopPrefetch still ends cleanly

  void Stop() {
    {
      std::lock_guard<std::mutex> hold(lock);
      stopping = true;
      jobs.clear();
    }
    wake.notify_all();
    for (auto& t : workers) t.join();
    std::lock_guard<std::mutex> hold(lock);
    workers.clear();
    stopping = false;
  }

  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> hold(lock);
        wake.wait(hold, [this] { return stopping || !jobs.empty(); });
        if (stopping) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
  }
};
Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

Sprite Cached(const std::string& key, const std::function<Sprite()>& make) {
  Cache& c = TheCache();
  std::promise<Sprite> promise;
  {
    std::unique_lock<std::mutex> hold(c.lock);
    if (auto it = c.pictures.find(key); it != c.pictures.end()) {
      std::shared_future<Sprite> made = it->second;
      hold.unlock();
      return made.get();  // waits while another thread draws it
    }
    c.pictures.emplace(key, promise.get_future().share());
  }
  // Drawn outside the lock so other threads keep drawing.
  Sprite s = make();
  promise.set_value(s);
  return s;
}

void Prefetch(std::vector<std::function<void()>> jobs) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> hold(p.lock);
  if (p.stopping) return;
  for (auto& j : jobs) p.jobs.push_back(std::move(j));
  // Two workers beside the caller, which goes on building meanwhile: each picture being drawn
  // holds a float canvas, so more at once raise the peak of memory more than they shorten the
  // start (measured in a window: 1 worker 158 MB, 2 workers 160 MB, 4 workers 171 MB).
  const size_t want = std::min<size_t>(std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 3) - 1, p.jobs.size());
  while (p.workers.size() < want) p.workers.emplace_back([&p] { p.Work(); });
  p.wake.notify_all();
}

void StopPrefetch() { ThePool().Stop(); }

void ClearPictures() {
  StopPrefetch();
  {
    Cache& c = TheCache();
    std::lock_guard<std::mutex> hold(c.lock);
    c.pictures.clear();
  }
  ClearGlyphCache();
}

std::size_t cachedPictureCount() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> hold(c.lock);
  return c.pictures.size();
}

}  // namespace eng::art
