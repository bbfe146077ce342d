/*
 * Works out where the program's data, config and cache live, and creates a folder path on request.
 * FoldersFrom computes paths purely from the lookup, title and save folder it is given. Folders
 * feeds it the real environment, then lays the folder set by KeepConfigIn over the result and
 * fills what is still empty, so KeepConfigIn affects only later calls. That chosen folder is
 * shared between threads under a mutex.
 */
#include "engine/save/UserFolders.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include <sys/stat.h>

#include "engine/core/Program.h"
#include "engine/save/FileIo.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// An absolute path from the variable, or empty: unset, empty and relative values count for none.
fs::path Absolute(const Getenv& get, const char* name) {
  const char* value = get(name);
  if (!value || !*value) return {};
  fs::path p(value);
  return p.is_absolute() ? p : fs::path();
}

// $variable/<title>, else $HOME/<fallback>/<title>, else empty.
fs::path Base(const Getenv& get, const char* variable, const char* fallback, std::string_view title) {
  // For title "t", XDG_DATA_HOME=/d gives /d/t; with only HOME=/h the result is /h/.local/share/t.
  if (fs::path base = Absolute(get, variable); !base.empty()) return base / title;
  if (fs::path home = Absolute(get, "HOME"); !home.empty()) return home / fallback / title;
  return {};
}

const char* Environment(const char* name) { return std::getenv(name); }

std::mutex gConfigMutex;
// Hands out a reference, so hold gConfigMutex for as long as it is used.
fs::path& ChosenConfig() {
  static fs::path chosen;
  return chosen;
}

std::atomic<bool> gNoDataSaid{false}, gNoConfigSaid{false};

}  // namespace

UserFolders FoldersFrom(const Getenv& get, std::string_view title, const fs::path& saveDir) {
  UserFolders f;
  f.cache = Base(get, "XDG_CACHE_HOME", ".cache", title);
  if (!saveDir.empty()) {
    f.data = f.config = saveDir;
    return f;
  }
  f.data = Base(get, "XDG_DATA_HOME", ".local/share", title);
  f.config = Base(get, "XDG_CONFIG_HOME", ".config", title);
  return f;
}

UserFolders Folders(const fs::path& saveDir) {
  UserFolders f = FoldersFrom(Environment, Program().title, saveDir);
  // A given save folder outranks KeepConfigIn, and leaves neither path empty for the fallbacks
  // below.
  if (!saveDir.empty()) return f;
  {
    std::lock_guard lock(gConfigMutex);
    if (!ChosenConfig().empty()) f.config = ChosenConfig();
  }
  if (f.data.empty()) {
    std::error_code ec;
    f.data = fs::current_path(ec);
    if (ec) f.data = ".";
    // exchange returns the old value, so just one caller prints even when threads race here.
    if (!gNoDataSaid.exchange(true))
      std::fprintf(stderr, "%s: no folder for the save (neither XDG_DATA_HOME nor HOME is an absolute path); it is kept in the current folder %s\n",
                   ProgramName(), f.data.c_str());
  }
  // Must follow the data fallback, which guarantees a non-empty path to copy.
  if (f.config.empty()) {
    // Beside the save: where the settings were kept before they had a folder of their own.
    f.config = f.data;
    if (!gNoConfigSaid.exchange(true))
      std::fprintf(stderr, "%s: no folder for the settings (neither XDG_CONFIG_HOME nor HOME is an absolute path); they are kept with the save in %s\n",
                   ProgramName(), f.config.c_str());
  }
  return f;
}

fs::path PictureCache() {
  const fs::path cache = FoldersFrom(Environment, Program().title).cache;
  // Joining onto an empty path would give a relative "pictures" in the current folder.
  return cache.empty() ? cache : cache / "pictures";
}

fs::path MusicCache() {
  const fs::path cache = FoldersFrom(Environment, Program().title).cache;
  return cache.empty() ? cache : cache / "music";
}

void KeepConfigIn(const fs::path& folder) {
  std::lock_guard lock(gConfigMutex);
  // An empty folder cancels an earlier choice, since Folders skips an empty one.
  ChosenConfig() = folder;
}

bool MakeFolder(const fs::path& folder, std::string* why) {
  fs::path made;
  // "/a/b" is tried as "/", "/a", then "/a/b"; folders already there keep their mode.
  for (const fs::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
    // A parent we may not write in (/home, say) may still hold the rest.
    if (errno == EACCES || errno == EPERM || errno == EROFS) {
      struct stat st {};
      if (::stat(made.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    }
    if (why) *why = made.string() + ": " + ErrnoText(errno);
    return false;
  }
  // EEXIST also comes back for a plain file, so the final path is checked here. An empty `folder`
  // skips the loop and fails at this stat.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    if (why) *why = folder.string() + ": " + ErrnoText(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    if (why) *why = folder.string() + " is " + FileKindName(st.st_mode) + ", not a folder";
    return false;
  }
  return true;
}

}  // namespace eng
