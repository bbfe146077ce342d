#pragma once
// What the disk caches (slow pictures, rendered music) share: a checksum that proves a file
// holds what its writer put there, and the housekeeping of a cache folder at a start (writers'
// temporaries left by a killed run, folders and files no build has used for a month).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng::cache {

// A 64-bit checksum of `size` bytes, chained through `seed` (so a header and a body are summed
// as one). Reads eight bytes at a time in four lanes: about a tenth of a millisecond per
// megabyte, well under what the read itself costs.
uint64_t Checksum(const void* data, std::size_t size, uint64_t seed = 0);

// A cache file open for reading: a regular file, never a link, opened without blocking.
class CacheFile {
 public:
  CacheFile() = default;
  CacheFile(CacheFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }
  CacheFile& operator=(CacheFile&& other) noexcept;
  ~CacheFile();
  explicit operator bool() const { return fd_ >= 0; }
  uint64_t size() const { return size_; }
  // Reads exactly `n` bytes at the current place; false when the file ends first.
  bool Read(void* into, std::size_t n);

 private:
  friend CacheFile OpenCacheFile(const std::filesystem::path&, std::string&);
  int fd_ = -1;
  uint64_t size_ = 0;
};
// Closed when there is no such file (`why` left empty) or when something else stands in its
// place, a FIFO, a device, a folder or a link (`why` says what, for the caller's one line).
CacheFile OpenCacheFile(const std::filesystem::path& file, std::string& why);
// Writes `bytes` as `file` through a fresh temporary renamed into place: a reader finds the old
// file or the new one, never half of one. Whatever stood there (a link, a FIFO, a folder) is
// replaced, never written through. False when the folder will not take it.
bool WriteCacheFile(const std::filesystem::path& file, const std::string& bytes);

// A writer's temporary is left when its run is killed. Removed: those of a process that is gone,
// and any older than a minute (a writer on another machine or in another process namespace
// sharing the folder has long finished by then). Files of other kinds are never touched.
constexpr auto kTemporaryAge = std::chrono::minutes(1);
void RemoveLeftTemporaries(const std::filesystem::path& folder);
// True for the name of a writer's temporary; `pid` is its writer, or 0 when the name does not
// say.
bool IsTemporaryName(const std::string& name, long& pid);

// A cache not used for this long is removed.
constexpr auto kUnusedAge = std::chrono::hours(24 * 30);
// Marks `path` (a file, or a folder's stamp) as used now, at most once a day: a start costs a
// stat, and a write only on the first start of a day.
void MarkUsed(const std::filesystem::path& path);
// When `path` was last marked used; the oldest time when it cannot be told.
std::filesystem::file_time_type LastUsed(const std::filesystem::path& path);
// For caches kept in a folder per build under `root`: marks the folder `own` used (when it is
// there: the first file written makes it), and removes the other builds' folders that none has
// used for kUnusedAge. Links and plain files in `root` are left alone.
void KeepOwnFolder(const std::filesystem::path& root, const std::string& own);
// The file in a build's folder whose time says when it was last used.
constexpr const char* kUsedStamp = "used";

}  // namespace eng::cache
