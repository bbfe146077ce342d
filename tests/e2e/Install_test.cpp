// cmake --install lays out a program that runs from anywhere: it finds its data beside its own
// binary, and the desktop entry and the icon go where desktops look for them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL_image.h>

#include "support/ScratchFolder.h"

namespace {

TEST(Install, InstalledProgramFindsItsDataAndShipsItsDesktopEntry) {
  ScratchFolder prefix;
  const std::string install = std::string("cmake --install '") + FATEROLL_BUILD_DIR + "' --prefix '" +
                              prefix.path().string() + "' >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  const auto share = prefix.path() / "share";
  EXPECT_TRUE(std::filesystem::is_regular_file(share / "fateroll" / "game.json"));
  for (const char* lang : {"en", "zh-Hans", "zh-Hant"})
    EXPECT_TRUE(std::filesystem::is_regular_file(share / "fateroll" / "lang" / (std::string(lang) + ".json"))) << lang;
  EXPECT_TRUE(std::filesystem::is_regular_file(share / "applications" / "fateroll.desktop"));
  const auto icon = share / "icons" / "hicolor" / "256x256" / "apps" / "fateroll.png";
  SDL_Surface* png = IMG_Load(icon.string().c_str());
  ASSERT_NE(png, nullptr) << icon;
  EXPECT_EQ(png->w, 256);
  EXPECT_EQ(png->h, 256);
  SDL_FreeSurface(png);

  // Started from an unrelated folder with the source tree's data out of reach: the copy under
  // share/ must be the one read, so a broken copy there has to stop the program.
  ScratchFolder saves;
  const std::string run = "cd / && '" + (prefix.path() / "bin" / "fateroll").string() +
                          "' --headless --mute --scene 1 --frames 2 --save-dir '" + saves.path().string() + "' 2>/dev/null";
  EXPECT_EQ(std::system(run.c_str()), 0) << run;
  for (const std::string lang : {"en", "zh-Hans", "zh-Hant"}) {
    EXPECT_EQ(std::system(("LANG=C " + run + " --lang " + lang).c_str()), 0) << lang;
  }
  const auto texts = share / "fateroll" / "lang" / "zh-Hant.json";
  const auto kept = std::filesystem::path(texts.string() + ".kept");
  std::filesystem::copy_file(texts, kept);
  std::filesystem::resize_file(texts, 10);
  EXPECT_NE(std::system(run.c_str()), 0) << "the installed program did not read its installed texts";
  std::filesystem::rename(kept, texts);
  std::filesystem::resize_file(share / "fateroll" / "game.json", 10);
  EXPECT_NE(std::system(run.c_str()), 0) << "the installed program did not read its installed data";
}

}  // namespace
