// cmake --install lays out a program that runs from anywhere: it finds its data through the
// install's own layout (here Debian's: games/ and share/games/fateroll), FATEROLL_DATA_DIR
// overrides that, and what the desktop reads goes under share/ whatever the data folder is. The
// install is made from a build folder of its own, so the user's build/install_manifest.txt (which
// uninstalling reads) stays the user's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <SDL_image.h>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::stringstream ss;
  ss << std::ifstream(file, std::ios::binary).rdbuf();
  return ss.str();
}

TEST(Install, InstalledProgramFindsItsDataAndShipsItsDesktopFiles) {
  const fs::path userManifest = fs::path(FATEROLL_BUILD_DIR) / "install_manifest.txt";
  const bool hadManifest = fs::exists(userManifest);
  const std::string manifestBefore = hadManifest ? Contents(userManifest) : "";

  ScratchFolder scratch;
  const fs::path prefix = scratch / "prefix";
  const std::string install = "bash '" FATEROLL_TEST_DIR "/../scripts/package-build' '" FATEROLL_BUILD_DIR
                              "/package' --like '" FATEROLL_BUILD_DIR "' --install '" +
                              prefix.string() + "'";
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  EXPECT_EQ(fs::exists(userManifest), hadManifest);
  if (hadManifest) {
    EXPECT_EQ(Contents(userManifest), manifestBefore) << "the user's install manifest was overwritten";
  }

  const fs::path data = prefix / "share" / "games" / "fateroll", share = prefix / "share";
  EXPECT_TRUE(fs::is_regular_file(data / "game.json"));
  for (const char* lang : {"en", "zh-Hans", "zh-Hant"})
    EXPECT_TRUE(fs::is_regular_file(data / "lang" / (std::string(lang) + ".json"))) << lang;
  for (const fs::path& f :
       {share / "applications" / "fateroll.desktop", share / "metainfo" / "org.fateroll.Fateroll.metainfo.xml",
        share / "man" / "man6" / "fateroll.6.gz", share / "doc" / "fateroll" / "copyright"})
    EXPECT_TRUE(fs::is_regular_file(f)) << f;
  for (int size : {16, 32, 48, 64, 128, 256, 512}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = share / "icons" / "hicolor" / name / "apps" / "fateroll.png";
    SDL_Surface* png = IMG_Load(icon.string().c_str());
    ASSERT_NE(png, nullptr) << icon;
    EXPECT_EQ(png->w, size) << icon;
    EXPECT_EQ(png->h, size) << icon;
    SDL_FreeSurface(png);
  }

  // Started from an unrelated folder, and again after the whole install moved: the copy beside
  // the program must be the one read, so a broken copy there has to stop the program, and only
  // FATEROLL_DATA_DIR can point elsewhere.
  ScratchFolder saves;
  auto run = [&](const fs::path& root, const std::string& env = "") {
    return "cd / && " + env + " '" + (root / "games" / "fateroll").string() +
           "' --headless --mute --scene 1 --frames 2 --save-dir '" + saves.path().string() + "' 2>/dev/null";
  };
  EXPECT_EQ(std::system(run(prefix).c_str()), 0) << run(prefix);
  for (const std::string lang : {"en", "zh-Hans", "zh-Hant"})
    EXPECT_EQ(std::system(("LANG=C " + run(prefix) + " --lang " + lang).c_str()), 0) << lang;
  const fs::path moved = scratch / "moved";
  fs::rename(prefix, moved);
  const fs::path movedData = moved / "share" / "games" / "fateroll";
  EXPECT_EQ(std::system(run(moved).c_str()), 0) << "the moved install did not find its data";

  const fs::path kept = scratch / "kept-data";
  fs::copy(movedData, kept, fs::copy_options::recursive);
  const auto texts = movedData / "lang" / "zh-Hant.json";
  fs::resize_file(texts, 10);
  EXPECT_NE(std::system(run(moved).c_str()), 0) << "the installed program did not read its installed texts";
  fs::copy_file(kept / "lang" / "zh-Hant.json", texts, fs::copy_options::overwrite_existing);
  fs::resize_file(movedData / "game.json", 10);
  EXPECT_NE(std::system(run(moved).c_str()), 0) << "the installed program did not read its installed data";
  EXPECT_EQ(std::system(run(moved, "FATEROLL_DATA_DIR='" + kept.string() + "'").c_str()), 0)
      << "FATEROLL_DATA_DIR was not read";
}

}  // namespace
