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
  const std::filesystem::path file = folder / kFileName;
  // Never through a link, never waiting on a FIFO; an existing file is opened as it is, so a
  // second game that finds the folder taken has written nothing.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return Result::Unlockable;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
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
