#pragma once
// What the disk caches (slow pictures, rendered music) share: a checksum that proves a file
// holds what its writer put there, and the housekeeping of a cache folder at a start (writers'
// temporaries left by a killed run, folders and files no build has used for a month).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng::cache {

// A 64-bit checksum of `size` bytes, chained through `seed` (so a header and a body are summed
// as one). Reads eight bytes at a time in four lanes: about a tenth of a millisecond per
// megabyte, well under what the read itself costs.
uint64_t Checksum(const void* data, std::size_t size, uint64_t seed = 0);

// Writes `bytes` as `file` (WriteFileAtomically, the folder made first): a reader finds the old
// file or the new one, never half of one. Whatever stood there (a link, a FIFO, a folder, all
// the cache's own) is replaced, never written through. False when the folder will not take it.
bool WriteCacheFile(const std::filesystem::path& file, std::string_view bytes);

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
// used for kUnusedAge, and beyond the kKeptFolders used last (a developer's every rebuild is a
// build of its own). Links and plain files in `root` are left alone.
constexpr std::size_t kKeptFolders = 8;
void KeepOwnFolder(const std::filesystem::path& root, const std::string& own);
// The file in a build's folder whose time says when it was last used.
constexpr const char* kUsedStamp = "used";

}  // namespace eng::cache
