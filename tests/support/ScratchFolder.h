#pragma once
// A temporary folder of the running test's own, named after the test and removed with everything
// in it, so that tests (and two runs of the suite at once) never share a path. To look at what a
// test wrote (its screenshots), run it with FATEROLL_KEEP_TEST_FILES=1: the folder stays and its
// path is printed.
//
//   ScratchFolder dir;
//   std::string rec = (dir / "run.rec").string();
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string name = "fateroll";
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
      name += std::string("-") + test->test_suite_name() + "." + test->name();
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised tests have '/' in their names
    if (name.size() > 120) name.resize(120);  // a file name has 255 bytes at most
    std::string tmpl = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder " << tmpl;
    path_ = tmpl;
  }
  ~ScratchFolder() {
    if (const char* keep = std::getenv("FATEROLL_KEEP_TEST_FILES"); keep && *keep && std::string(keep) != "0") {
      std::printf("test files kept in %s\n", path_.c_str());
      return;
    }
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};
