#include "engine/art/PictureCache.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/art/Canvas.h"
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

// ---- slow pictures on disk ------------------------------------------------------------------
// A file: "FRPIC1\0\0", width, height (uint32), pixels per unit (float), then RGBA32 rows.

constexpr char kMagic[8] = {'F', 'R', 'P', 'I', 'C', '1', 0, 0};

std::mutex& DiskLock() {
  static std::mutex lock;
  return lock;
}
std::filesystem::path& DiskFolder() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path FileFor(const std::filesystem::path& folder, const std::string& key) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a: a file name per key, the same on any library
  for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.pic", static_cast<unsigned long long>(h));
  return folder / name;
}

Sprite ReadPicture(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return nullptr;
  char magic[8];
  uint32_t w = 0, h = 0;
  float ppu = 0;
  SDL_Surface* s = nullptr;
  if (std::fread(magic, 1, 8, f) == 8 && std::memcmp(magic, kMagic, 8) == 0 && std::fread(&w, 4, 1, f) == 1 &&
      std::fread(&h, 4, 1, f) == 1 && std::fread(&ppu, 4, 1, f) == 1 && w > 0 && h > 0 && w <= 8192 && h <= 8192 &&
      ppu > 0) {
    {
      std::lock_guard<std::mutex> hold(SdlLock());
      s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_RGBA32);
    }
    bool whole = s != nullptr;
    for (uint32_t y = 0; whole && y < h; ++y)
      whole = std::fread(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, 4, w, f) == w;
    whole = whole && std::fgetc(f) == EOF;  // a longer file is not one this build wrote
    if (!whole && s) {
      std::lock_guard<std::mutex> hold(SdlLock());
      SDL_FreeSurface(s);
      s = nullptr;
    }
  }
  std::fclose(f);
  return s ? std::make_shared<Image>(s, ppu) : nullptr;
}

bool WritePicture(const std::filesystem::path& file, const Image& image) {
  SDL_Surface* s = image.surface();
  if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written aside and renamed: a run that reads it meanwhile finds the old file or none.
  const std::filesystem::path temp =
      file.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(&image));
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const uint32_t w = static_cast<uint32_t>(s->w), h = static_cast<uint32_t>(s->h);
  const float ppu = image.pixelsPerUnit();
  bool ok = std::fwrite(kMagic, 1, 8, f) == 8 && std::fwrite(&w, 4, 1, f) == 1 && std::fwrite(&h, 4, 1, f) == 1 &&
            std::fwrite(&ppu, 4, 1, f) == 1;
  for (uint32_t y = 0; ok && y < h; ++y)
    ok = std::fwrite(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, 4, w, f) == w;
  ok = std::fclose(f) == 0 && ok;
  if (ok) std::filesystem::rename(temp, file, ec);
  if (!ok || ec) std::filesystem::remove(temp, ec);
  return ok && !ec;
}

// Read from the disk when it is there; otherwise drawn, and kept when it was slow.
Sprite MakeOrRead(const std::string& key, const std::function<Sprite()>& make) {
  std::filesystem::path folder;
  {
    std::lock_guard<std::mutex> hold(DiskLock());
    folder = DiskFolder();
  }
  if (folder.empty()) return make();
  const std::filesystem::path file = FileFor(folder, key);
  if (Sprite s = ReadPicture(file)) {
    s->quickToRedraw = true;
    return s;
  }
  const auto start = std::chrono::steady_clock::now();
  Sprite s = make();
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (s && took >= kSlowSeconds) s->quickToRedraw = WritePicture(file, *s);
  return s;
}

}  // namespace

void KeepSlowPicturesIn(std::filesystem::path folder) {
  std::lock_guard<std::mutex> hold(DiskLock());
  DiskFolder() = std::move(folder);
}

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
  Sprite s = MakeOrRead(key, make);
  // The recipe stays with the picture, so a window may free its pixels once it holds them.
  if (s) s->redraw = [key, make] { return MakeOrRead(key, make); };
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

void SetAsideUnshown() {
  Prefetch({[] {
    std::filesystem::path folder;
    {
      std::lock_guard<std::mutex> hold(DiskLock());
      folder = DiskFolder();
    }
    if (folder.empty()) return;
    std::vector<std::pair<std::string, Sprite>> made;
    {
      Cache& c = TheCache();
      std::lock_guard<std::mutex> hold(c.lock);
      for (const auto& [key, picture] : c.pictures)
        if (picture.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
          if (Sprite s = picture.get()) made.emplace_back(key, std::move(s));
    }
    std::error_code ec;
    for (const auto& [key, s] : made) {
      std::lock_guard<std::mutex> hold(Image::PixelsLock());
      if (s->texture || !s->surface() || !s->redraw) continue;
      const std::filesystem::path file = FileFor(folder, key);
      if (!std::filesystem::exists(file, ec)) WritePicture(file, *s);
      if (std::filesystem::exists(file, ec)) {
        s->quickToRedraw = true;
        s->FreePixels();
      }
    }
    // The scene's pictures are drawn: a later one renders its emoji again.
    ClearGlyphCache();
  }});
}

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
