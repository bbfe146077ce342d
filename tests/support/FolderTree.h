#pragma once
// Everything under a folder, as the tests compare it before and after: each entry's path (from
// the folder), kind and, for a regular file, its bytes. Links are listed, never followed.
//
//   const auto before = FolderTree(dir / "outside");
//   ... the run ...
//   EXPECT_EQ(FolderTree(dir / "outside"), before);
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

inline std::map<std::string, std::string> FolderTree(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string at = fs::relative(it->path(), folder).string();
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) tree[at] = "link to " + fs::read_symlink(it->path(), ec).string();
    else if (S_ISFIFO(st.st_mode)) tree[at] = "FIFO";
    else if (S_ISDIR(st.st_mode)) tree[at] = "folder";
    else if (S_ISREG(st.st_mode)) {
      std::ifstream in(it->path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      tree[at] = "file " + bytes.str();
    } else tree[at] = "other";
  }
  return tree;
}
