#include "engine/art/PictureCache.h"

#include <mutex>
#include <unordered_map>

#include "engine/art/Glyphs.h"

namespace eng::art {

namespace {

std::unordered_map<std::string, Sprite>& Cache() {
  static std::unordered_map<std::string, Sprite> cache;
  return cache;
}
std::mutex& CacheLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

Sprite Cached(const std::string& key, const std::function<Sprite()>& make) {
  {
    std::lock_guard<std::mutex> hold(CacheLock());
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  }
  // Drawn outside the lock so other threads keep drawing.
  Sprite s = make();
  std::lock_guard<std::mutex> hold(CacheLock());
  return Cache().emplace(key, s).first->second;
}

void ClearPictures() {
  {
    std::lock_guard<std::mutex> hold(CacheLock());
    Cache().clear();
  }
  ClearGlyphCache();
}

std::size_t cachedPictureCount() {
  std::lock_guard<std::mutex> hold(CacheLock());
  return Cache().size();
}

}  // namespace eng::art
