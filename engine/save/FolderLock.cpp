#include "engine/save/FolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::Result FolderLock::Take(const std::filesystem::path& folder) {
  if (fd_ >= 0) return Result::Held;
  problem_.clear();
  const std::filesystem::path file = folder / kFileName;
  // Never through a link, never waiting on a FIFO; an existing file is opened as it is, so a
  // second game that finds the folder taken has written nothing.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  struct stat st {};
  if (fd < 0) {
    if (::lstat(file.c_str(), &st) == 0) {
      if (S_ISLNK(st.st_mode)) problem_ = "is a symbolic link, which is not followed";
      else if (S_ISDIR(st.st_mode)) problem_ = "is a folder, not a regular file";
    }
    return Result::Unlockable;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem_ = S_ISFIFO(st.st_mode) ? "is a FIFO, not a regular file" : "is not a regular file";
    ::close(fd);
    return Result::Unlockable;
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return taken ? Result::Taken : Result::Unlockable;
  }
  fd_ = fd;
  return Result::Held;
}

}  // namespace eng
