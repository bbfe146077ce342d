#include "engine/art/PictureCache.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>
#include <unordered_map>

#include "engine/art/Canvas.h"
#include "engine/art/Glyphs.h"
#include "engine/core/Program.h"
#include "engine/core/Workers.h"
#include "engine/save/CacheFiles.h"
#include "engine/save/FileIo.h"

namespace eng::art {

namespace {

struct Cache {
  std::mutex lock;
  std::unordered_map<std::string, std::shared_future<Sprite>> pictures;  // made or being made
  std::atomic<uint64_t> finished{0};
};
Cache& TheCache() {
  static Cache cache;
  return cache;
}

// A few workers that take jobs in order; they live until StopPrefetch.
struct Pool {
  struct Job {
    std::function<void()> run;
    bool finish = false;  // run even when the pool stops (setting pictures aside)
  };
  std::mutex lock;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::vector<std::function<void()>> later;  // handed out after the scene's first frame
  std::vector<std::thread> workers;
  std::condition_variable idle;  // a job ended
  int running = 0;  // drawing jobs taken and not done
  bool stopping = false;
  bool sliced = false;  // no worker: the jobs run between frames, one a piece

  ~Pool() { Stop(); }  // a program that never called StopPrefetch still ends cleanly

  void Stop() {
    {
      std::lock_guard<std::mutex> hold(lock);
      stopping = true;
      // Workers have taken most of what came before a setting aside by now; without them, it is
      // drawn here, so the same pictures are set aside either way.
      auto keepUpTo = jobs.begin();
      if (workers.empty())
        for (auto it = jobs.begin(); it != jobs.end(); ++it)
          if (it->finish) keepUpTo = it;
      jobs.erase(std::remove_if(keepUpTo, jobs.end(), [](const Job& j) { return !j.finish; }), jobs.end());
      later.clear();
    }
    wake.notify_all();
    for (auto& t : workers) t.join();
    // Without workers, what has to be finished is finished here.
    while (RunOne()) {
    }
    std::lock_guard<std::mutex> hold(lock);
    workers.clear();
    jobs.clear();  // no worker was left to run them
    stopping = false;
  }

  void Add(std::vector<std::function<void()>> more, bool finish) {
    std::lock_guard<std::mutex> hold(lock);
    if (stopping) return;
    for (auto& j : more) jobs.push_back({std::move(j), finish});
    // Two workers beside the caller, which goes on building meanwhile: each picture being drawn
    // holds a float canvas, so more at once raise the peak of memory more than they shorten the
    // start (measured in a window: 1 worker 158 MB, 2 workers 160 MB, 4 workers 171 MB).
    const size_t want = std::min<size_t>(workers::Threads(2, 3) - 1, jobs.size());
    while (workers.size() < want) {
      std::thread t;
      if (!workers::Spawn(t, [this] { Work(); })) break;
      workers.push_back(std::move(t));
    }
    if (workers.empty() && !sliced) {
      sliced = true;
      workers::AddSlices([this] { return RunOne(); });
    }
    wake.notify_all();
  }

  // Takes the next job and runs it here; false when none was left.
  bool RunOne() {
    std::function<void()> job;
    bool drawing = false;
    {
      std::lock_guard<std::mutex> hold(lock);
      if (jobs.empty()) {
        sliced = false;
        return false;
      }
      drawing = !jobs.front().finish;
      job = std::move(jobs.front().run);
      jobs.pop_front();
      running += drawing;
    }
    job();
    if (drawing) {
      std::lock_guard<std::mutex> hold(lock);
      --running;
    }
    return true;
  }

  void Work() {
    for (;;) {
      std::function<void()> job;
      bool drawing = false;
      {
        std::unique_lock<std::mutex> hold(lock);
        wake.wait(hold, [this] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;  // stopping, and what had to be finished is
        if (stopping && !jobs.front().finish) {
          jobs.pop_front();
          continue;
        }
        job = std::move(jobs.front().run);
        drawing = !jobs.front().finish;
        jobs.pop_front();
        running += drawing;
      }
      job();
      if (!drawing) continue;
      {
        std::lock_guard<std::mutex> hold(lock);
        --running;
      }
      idle.notify_all();
    }
  }

  // For a job that must come after the pictures taken before it: waits while any is drawn.
  void WaitForDrawing() {
    std::unique_lock<std::mutex> hold(lock);
    idle.wait(hold, [this] { return running == 0; });
  }
};
Pool& ThePool() {
  static Pool pool;
  return pool;
}

// ---- slow pictures on disk ------------------------------------------------------------------
// A file: "FRPIC2\0\0", width, height (uint32), pixels per unit (float), the key's length
// (uint32), a checksum (uint64), the key, then RGBA32 rows. The checksum covers the header, the
// key and the pixels, seeded with the folder's name (the build's identity): a file damaged,
// swapped for another or copied from another build's folder is drawn anew.

using cache::WriteCacheFile;

constexpr char kMagic[8] = {'F', 'R', 'P', 'I', 'C', '2', 0, 0};
constexpr uint32_t kLargestSide = 8192;
// More than any picture the game draws (a full field at 4K is 32 MiB), less than a read that
// would hurt.
constexpr size_t kLargestFile = 64u << 20;

struct Header {
  char magic[8];
  uint32_t width, height;
  float pixelsPerUnit;
  uint32_t keyBytes;
  uint64_t checksum;
};
static_assert(sizeof(Header) == 32 && std::is_trivially_copyable_v<Header>);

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

// The checksum of a file's bytes (its own field taken as zero) in the folder of `file`.
uint64_t Sum(const std::filesystem::path& file, const std::string& bytes) {
  Header h{};
  std::memcpy(&h, bytes.data(), sizeof h);
  h.checksum = 0;
  const std::string build = file.parent_path().filename().string();
  uint64_t sum = cache::Checksum(build.data(), build.size());
  sum = cache::Checksum(&h, sizeof h, sum);
  return cache::Checksum(bytes.data() + sizeof h, bytes.size() - sizeof h, sum);
}

// What a read found.
enum class Found { none, picture, bad };

// The picture kept under `key`, or null: with `found` saying whether there was no file, or one
// that is not a picture of this key from this build (named in a line, for it is replaced).
Sprite ReadPicture(const std::filesystem::path& file, const std::string& key, Found& found) {
  found = Found::none;
  ReadResult r = ReadRegularFile(file, kLargestFile + key.size());
  if (r.status == ReadResult::Status::Absent) return nullptr;
  found = Found::bad;
  if (!r.ok()) {
    std::fprintf(stderr, "%s: %s %s; the picture is drawn anew\n", ProgramName(), file.c_str(), r.Describe().c_str());
    return nullptr;
  }
  Header h{};
  if (r.bytes.size() >= sizeof h) std::memcpy(&h, r.bytes.data(), sizeof h);
  const bool fits = r.bytes.size() >= sizeof h && std::memcmp(h.magic, kMagic, 8) == 0 && h.width > 0 && h.height > 0 &&
                    h.width <= kLargestSide && h.height <= kLargestSide && h.pixelsPerUnit > 0 &&
                    h.keyBytes == key.size() &&
                    r.bytes.size() == sizeof h + h.keyBytes + static_cast<uint64_t>(h.width) * h.height * 4 &&
                    r.bytes.compare(sizeof h, key.size(), key) == 0;
  if (fits && Sum(file, r.bytes) == h.checksum) {
    SDL_Surface* s = nullptr;
    {
      std::lock_guard<std::mutex> hold(SdlLock());
      s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32,
                                         SDL_PIXELFORMAT_RGBA32);
    }
    if (!s) {
      found = Found::none;  // out of memory: the file is good, and drawing would fail too
      return nullptr;
    }
    const char* rows = r.bytes.data() + sizeof h + key.size();
    for (uint32_t y = 0; y < h.height; ++y)
      std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                  rows + static_cast<size_t>(y) * h.width * 4, static_cast<size_t>(h.width) * 4);
    found = Found::picture;
    return std::make_shared<Image>(s, h.pixelsPerUnit);
  }
  std::fprintf(stderr, "%s: %s is not a whole picture of this build; it is drawn anew\n", ProgramName(), file.c_str());
  return nullptr;
}

bool WritePicture(const std::filesystem::path& file, const std::string& key, const Image& image) {
  SDL_Surface* s = image.surface();
  if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  Header h{};
  std::memcpy(h.magic, kMagic, 8);
  h.width = static_cast<uint32_t>(s->w);
  h.height = static_cast<uint32_t>(s->h);
  h.pixelsPerUnit = image.pixelsPerUnit();
  h.keyBytes = static_cast<uint32_t>(key.size());
  std::string bytes;
  bytes.reserve(sizeof h + key.size() + static_cast<size_t>(s->w) * s->h * 4);
  bytes.append(reinterpret_cast<const char*>(&h), sizeof h);
  bytes.append(key);
  for (int y = 0; y < s->h; ++y)
    bytes.append(static_cast<const char*>(s->pixels) + static_cast<size_t>(y) * s->pitch, static_cast<size_t>(s->w) * 4);
  h.checksum = Sum(file, bytes);
  std::memcpy(bytes.data(), &h, sizeof h);
  return WriteCacheFile(file, bytes);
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
  Found found = Found::none;
  if (Sprite s = ReadPicture(file, key, found)) {
    s->quickToRedraw = true;
    return s;
  }
  const auto start = std::chrono::steady_clock::now();
  Sprite s = make();
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A bad file is replaced even when this drawing was quick, so it is named only once.
  if (s && (took >= kSlowSeconds || found == Found::bad)) s->quickToRedraw = WritePicture(file, key, *s);
  return s;
}

}  // namespace

void KeepSlowPicturesIn(std::filesystem::path folder) {
  if (!folder.empty()) cache::RemoveLeftTemporaries(folder);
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
  ++c.finished;
  return s;
}

void Prefetch(std::vector<std::function<void()>> jobs) { ThePool().Add(std::move(jobs), false); }

void PrefetchLater(std::vector<std::function<void()>> jobs) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> hold(p.lock);
  for (auto& j : jobs) p.later.push_back(std::move(j));
}

void HandOutLater() {
  Pool& p = ThePool();
  std::vector<std::function<void()>> jobs;
  {
    std::lock_guard<std::mutex> hold(p.lock);
    jobs.swap(p.later);
  }
  if (!jobs.empty()) p.Add(std::move(jobs), false);
}

void StopPrefetch() { ThePool().Stop(); }

void SetAsideUnshown() {
  ThePool().Add({[] {
    ThePool().WaitForDrawing();  // the pictures still being drawn go aside with the rest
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
      // A file there already is proved when it is read back; a bad one is then drawn anew.
      if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)) || WritePicture(file, key, *s)) {
        s->quickToRedraw = true;
        s->FreePixels();
      }
    }
    // The scene's pictures are drawn: a later one renders its emoji again.
    ClearGlyphCache();
  }}, true);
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

uint64_t picturesFinished() { return TheCache().finished.load(); }

std::size_t cachedPictureCount() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> hold(c.lock);
  return c.pictures.size();
}

}  // namespace eng::art
