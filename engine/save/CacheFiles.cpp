/*
 * Sums cache data, replaces cache files whole and clears out what earlier runs left. What one run
 * tells the next is kept on disk alone, in file names and modification times: MarkUsed sets a
 * time, LastUsed reads it, and KeepOwnFolder ranks the sibling folders by it before deleting.
 * RemoveLeftTemporaries goes by the writer's process id that IsTemporaryName finds in a name, and
 * by age. The housekeeping reports no errors to its caller.
 */
#include "engine/save/CacheFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/save/FileIo.h"

namespace eng::cache {

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull, kP2 = 0xC2B2AE3D27D4EB4Full, kP3 = 0x165667B19E3779F9ull,
                   kP4 = 0x85EBCA77C2B2AE63ull, kP5 = 0x27D4EB2F165667C5ull;

uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
// Copied because `p` need not be aligned; the word takes the machine's byte order, so sums differ
// between little- and big-endian machines.
uint64_t Word(const unsigned char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
// Each step is a bijection of the lane for a given word, so changing any one word always
// changes the lane; the end mixes every bit of the lanes into every bit of the sum.
uint64_t Step(uint64_t lane, uint64_t word) { return Rotl(lane + word * kP2, 31) * kP1; }
uint64_t Avalanche(uint64_t h) {
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  h ^= h >> 32;
  return h;
}

// Signal 0 sends nothing and only asks. A process of another user fails with EPERM and so counts
// as alive; pid 0, an unknown writer, is not reported gone.
bool ProcessGone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

// With 44 bytes, one round of the lanes takes 32, the word loop 8 and the byte loop the last 4.
uint64_t Checksum(const void* data, std::size_t size, uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(data);
  const unsigned char* const end = p + size;
  uint64_t h;
  if (size >= 32) {
    uint64_t a = seed + kP1 + kP2, b = seed + kP2, c = seed, d = seed - kP1;
    for (; end - p >= 32; p += 32) {
      a = Step(a, Word(p));
      b = Step(b, Word(p + 8));
      c = Step(c, Word(p + 16));
      d = Step(d, Word(p + 24));
    }
    h = Rotl(a, 1) + Rotl(b, 7) + Rotl(c, 12) + Rotl(d, 18);
    for (uint64_t lane : {a, b, c, d}) h = (h ^ Step(0, lane)) * kP1 + kP4;
  } else {
    h = seed + kP5;
  }
  h += static_cast<uint64_t>(size);
  for (; end - p >= 8; p += 8) h = Rotl(h ^ Step(0, Word(p)), 27) * kP1 + kP4;
  for (; p < end; ++p) h = Rotl(h ^ (*p * kP5), 11) * kP1;
  return Avalanche(h);
}

bool WriteCacheFile(const fs::path& file, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (WriteFileAtomically(file, bytes)) return true;
  // A folder cannot be renamed over: it is the cache's own, so it goes.
  if (!fs::is_directory(fs::symlink_status(file, ec)) || fs::remove_all(file, ec) == 0 || ec) return false;
  return WriteFileAtomically(file, bytes);
}

// "a.tmp12-3" gives pid 12; "a.tmp" and "a.part7" are temporaries with pid 0; "a.part7x" is none.
bool IsTemporaryName(const std::string& name, long& pid) {
  pid = 0;
  auto digitsFrom = [&](size_t at) {
    size_t end = at;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
    return end - at;
  };
  // "<file>.tmp", what this build's writer makes; "<file>.tmp<pid>-<n>" and "<file>.part<n>",
  // what earlier builds' writers left.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) return true;
  if (const size_t at = name.rfind(".tmp"); at != std::string::npos && at > 0) {
    const size_t n = digitsFrom(at + 4);
    // At most nine digits, so the number fits a 32-bit long and stol cannot throw.
    if (n > 0 && n < 10 && at + 4 + n < name.size() && name[at + 4 + n] == '-') {
      pid = std::stol(name.substr(at + 4, n));
      return true;
    }
  }
  if (const size_t at = name.rfind(".part"); at != std::string::npos && at > 0)
    return digitsFrom(at + 5) > 0 && at + 5 + digitsFrom(at + 5) == name.size();
  return false;
}

void RemoveLeftTemporaries(const fs::path& folder) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  // Gathered first and removed after the walk, since deleting entries under a running iterator
  // leaves open what it still visits.
  std::vector<fs::path> left;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    long pid = 0;
    if (!IsTemporaryName(it->path().filename().string(), pid)) continue;
    std::error_code statError;
    const auto status = it->symlink_status(statError);
    if (statError || fs::is_directory(status)) continue;
    const auto written = fs::last_write_time(it->path(), statError);
    // The time is read through links, so a dangling one sets statError and goes too.
    if (ProcessGone(pid) || statError || now - written > kTemporaryAge) left.push_back(it->path());
  }
  for (const fs::path& file : left) fs::remove(file, ec);
}

void MarkUsed(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return;
    // If another process makes the stamp first, O_EXCL fails here, which does no harm: that stamp
    // is just as new.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
    return;
  }
  if (::time(nullptr) - st.st_mtime < 24 * 60 * 60) return;
  ::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
}

fs::file_time_type LastUsed(const fs::path& path) {
  std::error_code ec;
  // Reading the time would follow the link and report its target's.
  if (fs::is_symlink(path, ec)) return fs::file_time_type::min();
  const auto t = fs::last_write_time(path, ec);
  return ec ? fs::file_time_type::min() : t;
}

void KeepOwnFolder(const fs::path& root, const std::string& own) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  std::vector<std::pair<fs::file_time_type, fs::path>> others;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->path().filename() == own || !fs::is_directory(it->symlink_status(kind))) continue;
    // A folder without a stamp gets the oldest time for it, so its own modification time decides.
    others.emplace_back(std::max(LastUsed(it->path() / kUsedStamp), LastUsed(it->path())), it->path());
  }
  std::sort(others.begin(), others.end(), std::greater<>());
  // Newest first: indexes 0 to 6 stay if young enough, which with `own` makes eight; index 7
  // onwards goes whatever its age.
  for (size_t i = 0; i < others.size(); ++i)
    if (i + 1 >= kKeptFolders || now - others[i].first > kUnusedAge) fs::remove_all(others[i].second, ec);
  if (fs::is_directory(fs::symlink_status(root / own, ec))) MarkUsed(root / own / kUsedStamp);
}

}  // namespace eng::cache
