#pragma once
// One game per save folder: a lock on a file in the folder, held for the run. The kernel lets go
// of it when the process ends however it ends (killed too), so a lock never outlives its game.
// The file itself holds nothing; it is made once and left.
#include <filesystem>
#include <string>

namespace eng {

class FolderLock {
 public:
  static constexpr const char* kFileName = "SaveFile.lock";

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  enum class Result {
    Held,       // this run holds the folder
    Taken,      // another game holds it: this one must not touch the folder
    Unlockable, // no lock can be had here (a read-only folder, a link or a FIFO as the lock file):
                // the run goes on, and the save layer says what it cannot write
  };
  // Takes the lock of `folder` (which exists), without waiting.
  Result Take(const std::filesystem::path& folder);
  bool held() const { return fd_ >= 0; }
  // After Unlockable because something other than a file stands in the lock file's place: what
  // follows its path in the one stderr line ("is a FIFO, not a regular file"). Empty when the
  // folder simply cannot take a lock (read-only: the save's own line says so).
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  std::string problem_;
};

}  // namespace eng
