#pragma once
// What every fuzz target here shares: a scratch folder for the files it reads back, and a way to
// stop at a broken promise so libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace fuzz {

// A fresh folder named after the target, memory-backed when /dev/shm is there (every input is
// written and read back), removed when the run ends.
inline std::filesystem::path ScratchFolder(const char* target) {
  namespace fs = std::filesystem;
  static fs::path made;
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string tmpl = (base / (std::string("fateroll-fuzz-") + target + "-XXXXXX")).string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  made = tmpl;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(made, ec);
  });
  return made;
}

inline void Check(const char* target, bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stdout, "%s: %s\n", target, what);
  std::fflush(stdout);
  std::abort();
}

}  // namespace fuzz
