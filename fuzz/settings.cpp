// Arbitrary bytes as settings.json. The reader must not crash, hang or leak; what it gives is
// either the defaults (a file it cannot use) or settings in the game's ranges, and writing them
// and reading them back settles at once: the second write reads back as the first.
//
//   build-fuzz/fuzz_settings -max_total_time=300 fuzz/corpus/settings
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/model/Settings.h"

#include "FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

fs::path gDir;

void Check(bool ok, const char* what) { fuzz::Check("settings", ok, what); }

bool InRange(const Settings& s) {
  auto volume = [](float v) { return std::isfinite(v) && v >= 0 && v <= 1; };
  return volume(s.music) && volume(s.effects) && (s.speed == 1 || s.speed == 2 || s.speed == 4) &&
         (s.lang.empty() || s.lang == "en" || s.lang == "zh" || s.lang == "zh-Hant");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = fuzz::ScratchFolder("settings");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = gDir / Settings::kFileName;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const Settings read = LoadSettings(gDir);
  Check(InRange(read), "a setting out of the game's range was read");

  Check(SaveSettings(gDir, read), "the settings could not be written");
  const Settings once = LoadSettings(gDir);
  Check(InRange(once), "written settings read back out of range");
  Check(once.lang == read.lang && once.speed == read.speed && once.fullscreen == read.fullscreen &&
            once.colourBlind == read.colourBlind && once.introSeen == read.introSeen,
        "a written setting changed on reading back");
  Check(std::fabs(once.music - read.music) <= 0.006f && std::fabs(once.effects - read.effects) <= 0.006f,
        "a volume moved by more than its rounding");
  Check(SaveSettings(gDir, once), "the settings could not be written again");
  Check(LoadSettings(gDir) == once, "the second write did not read back as the first");
  return 0;
}
