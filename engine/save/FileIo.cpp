#include "engine/save/FileIo.h"

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace fs = std::filesystem;

namespace {

std::string Bound(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// Held FIFOs and devices named on the command line, by the path as given.
std::mutex gOutputsMutex;
std::map<std::string, int>& Outputs() {
  static std::map<std::string, int> held;
  return held;
}

// Opens a FIFO or character device for writing without blocking; then blocking again, so a slow
// reader slows the write instead of cutting it short. -1 with errno on failure.
int OpenStream(const fs::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
    int err = errno ? errno : EINVAL;
    ::close(fd);
    errno = err;
    return -1;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

void Say(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

}  // namespace

const char* FileKindName(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "an unknown kind of file";
}

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

std::string ReadResult::Describe() const {
  switch (status) {
    case Status::Ok: return "was read";
    case Status::Absent: return "does not exist";
    case Status::NotRegular: return "is " + kind + ", not a regular file";
    case Status::Link: return "is a symbolic link, which is not followed";
    case Status::TooBig: return "is larger than " + Bound(maxBytes);
    case Status::Unreadable: return "cannot be read (" + ErrnoText(error) + ")";
  }
  return "cannot be read";
}

ReadResult ReadRegularFile(const fs::path& path, std::size_t maxBytes, FollowLinks follow) {
  ReadResult r;
  r.maxBytes = maxBytes;
  // Non-blocking: a FIFO opens at once (and is refused below) instead of waiting for a writer.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (follow == FollowLinks::No) flags |= O_NOFOLLOW;
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    int err = errno;
    struct stat st {};
    if (err == ENOENT || err == ENOTDIR) r.status = ReadResult::Status::Absent;  // ENOTDIR: a file where a folder was
    else if (err == ELOOP && follow == FollowLinks::No && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      r.status = ReadResult::Status::Link;
    else r.status = ReadResult::Status::Unreadable, r.error = err;
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.status = ReadResult::Status::Unreadable, r.error = errno;
    ::close(fd);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.status = ReadResult::Status::NotRegular, r.kind = FileKindName(st.st_mode);
    ::close(fd);
    return r;
  }
  if (st.st_size > 0 && static_cast<std::size_t>(st.st_size) > maxBytes) {
    r.status = ReadResult::Status::TooBig;
    ::close(fd);
    return r;
  }
  // The size said is only a hint (a file in /proc says 0, a file may grow): read to the end, but
  // never past the bound.
  r.bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.status = ReadResult::Status::Unreadable, r.error = errno;
      r.bytes.clear();
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      r.status = ReadResult::Status::TooBig;
      r.bytes.clear();
      ::close(fd);
      return r;
    }
    r.bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  r.status = ReadResult::Status::Ok;
  return r;
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

int CreateFresh(const fs::path& path) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags, 0644);
  if (fd >= 0 || errno != EEXIST) return fd;
  // Whatever is in the way goes, and is neither followed nor reused; what cannot go stays the
  // reason the file cannot be made.
  if (::unlink(path.c_str()) != 0) {
    errno = EEXIST;
    return -1;
  }
  return ::open(path.c_str(), kFlags, 0644);
}

namespace {
std::atomic<WrittenThroughHook> gWrittenThrough{nullptr};
void WrittenThrough(const fs::path& folder) {
  if (WrittenThroughHook hook = gWrittenThrough.load()) hook(folder.empty() ? fs::path(".") : folder);
}
}  // namespace

void SetWrittenThroughHook(WrittenThroughHook hook) { gWrittenThrough = hook; }

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);  // some file systems refuse to sync a folder; the rename is still atomic there
    ::close(fd);
  }
  WrittenThrough(folder);
}

fs::path TemporaryBeside(const fs::path& path) {
  fs::path tmp = path;
  tmp += ".tmp";
  return tmp;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* why) {
  const fs::path tmp = TemporaryBeside(path);
  const std::string tmpName = tmp.filename().string();
  int fd = CreateFresh(tmp);
  if (fd < 0) {
    Say(why, tmpName + ": " + ErrnoText(errno));
    return false;
  }
  struct stat written {};
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0 && ::fstat(fd, &written) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (!ok) {
    ::unlink(tmp.c_str());
    Say(why, tmpName + ": " + ErrnoText(err));
    return false;
  }
  // Only the file written above goes into place, never what was swapped in for it meanwhile.
  struct stat now {};
  if (::lstat(tmp.c_str(), &now) != 0 || !S_ISREG(now.st_mode) || now.st_ino != written.st_ino ||
      now.st_dev != written.st_dev) {
    Say(why, tmpName + ": replaced while it was written");
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    Say(why, "rename to " + path.filename().string() + ": " + ErrnoText(err));
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

bool AppendLine(const fs::path& path, std::string_view line, std::string* why) {
  const std::string name = path.filename().string();
  // Non-blocking, so a FIFO in the file's place is refused below instead of waited on; read as
  // well as written, for the last byte says whether the last line was finished.
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  struct stat st {};
  if (fd < 0) {
    int err = errno;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) Say(why, name + " is a symbolic link, which is not followed");
    else if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) Say(why, name + " is " + FileKindName(st.st_mode) + ", not a regular file");
    else Say(why, name + ": " + ErrnoText(err));
    return false;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Say(why, name + " is " + FileKindName(st.st_mode) + ", not a regular file");
    ::close(fd);
    return false;
  }
  const off_t before = st.st_size;
  std::string text;
  text.reserve(line.size() + 2);
  char last = '\n';
  if (before > 0 && ::pread(fd, &last, 1, before - 1) != 1) last = '\n';  // unreadable: assume whole lines
  if (last != '\n') text += '\n';
  text.append(line);
  text += '\n';
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  int err = errno;
  if (!ok) {
    // Whatever part of the line reached the file goes again, so the next line starts clean.
    if (::ftruncate(fd, before) != 0) err = errno;
    Say(why, name + ": " + ErrnoText(err));
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    Say(why, name + ": " + ErrnoText(errno));
  }
  if (ok) WrittenThrough(path.parent_path());
  return ok;
}

std::string CheckOutput(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return "cannot be used (" + ErrnoText(errno) + ")";
    std::error_code ec;
    const fs::path folder = path.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) return "cannot be made: the folder " + folder.string() + " does not exist";
    return {};
  }
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
  if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) return std::string("is ") + FileKindName(st.st_mode) + ", not a file";
  std::lock_guard lock(gOutputsMutex);
  if (Outputs().count(path.string())) return {};
  int fd = OpenStream(path);
  if (fd < 0) {
    if (errno == ENXIO) return "is a FIFO that nobody reads";
    return "cannot be opened (" + ErrnoText(errno) + ")";
  }
  Outputs()[path.string()] = fd;
  return {};
}

bool WriteOutput(const fs::path& path, std::string_view bytes, std::string* why) {
  int fd = -1;
  {
    std::lock_guard lock(gOutputsMutex);
    if (auto it = Outputs().find(path.string()); it != Outputs().end()) fd = it->second;
  }
  if (fd < 0) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
      return WriteFileAtomically(path, bytes, why);
    if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
      Say(why, path.filename().string() + " is " + FileKindName(st.st_mode) + ", not a file");
      return false;
    }
    int own = OpenStream(path);
    if (own < 0) {
      Say(why, path.filename().string() + (errno == ENXIO ? std::string(": nobody reads the FIFO") : ": " + ErrnoText(errno)));
      return false;
    }
    bool ok = WriteAll(own, bytes);
    if (!ok) Say(why, path.filename().string() + ": " + ErrnoText(errno));
    ::close(own);
    return ok;
  }
  bool ok = WriteAll(fd, bytes);
  if (!ok) Say(why, path.filename().string() + ": " + ErrnoText(errno));
  return ok;
}

void ReleaseOutputs() {
  std::lock_guard lock(gOutputsMutex);
  for (auto& [path, fd] : Outputs()) ::close(fd);
  Outputs().clear();
}

}  // namespace eng
