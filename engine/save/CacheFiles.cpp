#include "engine/save/CacheFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <system_error>
#include <vector>

namespace eng::cache {

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull, kP2 = 0xC2B2AE3D27D4EB4Full, kP3 = 0x165667B19E3779F9ull,
                   kP4 = 0x85EBCA77C2B2AE63ull, kP5 = 0x27D4EB2F165667C5ull;

uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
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

bool ProcessGone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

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

CacheFile::~CacheFile() {
  if (fd_ >= 0) ::close(fd_);
}

CacheFile& CacheFile::operator=(CacheFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

bool CacheFile::Read(void* into, std::size_t n) {
  auto* p = static_cast<char*>(into);
  while (n > 0) {
    const ssize_t got = ::read(fd_, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

CacheFile OpenCacheFile(const fs::path& file, std::string& why) {
  why.clear();
  CacheFile f;
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) why = "is a link";
    else if (errno != ENOENT) why = std::string("cannot be read (") + std::strerror(errno) + ")";
    return f;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "is a folder" : S_ISFIFO(st.st_mode) ? "is a FIFO" : "is not a regular file";
    ::close(fd);
    return f;
  }
  f.fd_ = fd;
  f.size_ = static_cast<uint64_t>(st.st_size);
  return f;
}

bool WriteCacheFile(const fs::path& file, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  static std::atomic<unsigned> serial{0};
  const fs::path temp = file.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (ok && left > 0) {
    const ssize_t put = ::write(fd, p, left);
    if (put < 0 && errno == EINTR) continue;
    ok = put > 0;
    if (ok) p += put, left -= static_cast<size_t>(put);
  }
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    // A folder in the file's place: it is the cache's own, so it goes.
    ok = (errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) && fs::remove_all(file, ec) > 0 &&
         ::rename(temp.c_str(), file.c_str()) == 0;
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool IsTemporaryName(const std::string& name, long& pid) {
  pid = 0;
  // "<file>.tmp<pid>-<n>" (pictures) and "<file>.part<n>" (music): what writers of this and
  // earlier builds leave.
  for (const char* mark : {".tmp", ".part"}) {
    const size_t at = name.rfind(mark);
    if (at == std::string::npos || at == 0) continue;
    const size_t digits = at + std::strlen(mark);
    size_t end = digits;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
    if (end == digits) continue;
    if (std::strcmp(mark, ".tmp") == 0 && end - digits < 10) pid = std::stol(name.substr(digits, end - digits));
    return true;
  }
  return false;
}

void RemoveLeftTemporaries(const fs::path& folder) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  std::vector<fs::path> left;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    long pid = 0;
    if (!IsTemporaryName(it->path().filename().string(), pid)) continue;
    std::error_code statError;
    const auto status = it->symlink_status(statError);
    if (statError || fs::is_directory(status)) continue;
    const auto written = fs::last_write_time(it->path(), statError);
    if (ProcessGone(pid) || statError || now - written > kTemporaryAge) left.push_back(it->path());
  }
  for (const fs::path& file : left) fs::remove(file, ec);
}

void MarkUsed(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
    return;
  }
  if (::time(nullptr) - st.st_mtime < 24 * 60 * 60) return;
  ::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
}

fs::file_time_type LastUsed(const fs::path& path) {
  std::error_code ec;
  if (fs::is_symlink(path, ec)) return fs::file_time_type::min();
  const auto t = fs::last_write_time(path, ec);
  return ec ? fs::file_time_type::min() : t;
}

void KeepOwnFolder(const fs::path& root, const std::string& own) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  std::vector<fs::path> unused;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->path().filename() == own || !fs::is_directory(it->symlink_status(kind))) continue;
    const auto used = std::max(LastUsed(it->path() / kUsedStamp), LastUsed(it->path()));
    if (now - used > kUnusedAge) unused.push_back(it->path());
  }
  for (const fs::path& old : unused) fs::remove_all(old, ec);
  if (fs::is_directory(fs::symlink_status(root / own, ec))) MarkUsed(root / own / kUsedStamp);
}

}  // namespace eng::cache
