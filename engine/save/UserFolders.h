#pragma once
// The user's folders the program keeps its files in, named here and nowhere else (a build that
// keeps its files somewhere else entirely changes this file only):
//   data    the save, its backup and lock, the run history   $XDG_DATA_HOME/<title>   ~/.local/share/<title>
//   config  the settings                                      $XDG_CONFIG_HOME/<title> ~/.config/<title>
//   cache   pictures and music made once and kept            $XDG_CACHE_HOME/<title>  ~/.cache/<title>
// <title> is Program().title. An XDG variable that is unset, empty or not an absolute path is
// ignored, as the base-directory rules ask, and so is a HOME that is not absolute: a relative
// one would move the player's files with the current folder. With neither the variable nor HOME,
// data is the current folder and config the data folder (each said once on stderr), and nothing
// is cached.
//
// A save folder given on the command line (--save-dir) holds the data and the config both, so a
// test or a bot run never reads the player's own settings; the caches stay where they are, since
// what they hold is the same for every player.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

struct UserFolders {
  std::filesystem::path data, config, cache;  // cache: empty when nothing is cached
};

// The folders an environment gives (`get` answers as getenv: null when unset), for the program
// called `title`. Touches no disk; data and config are empty when no home can be told.
using Getenv = std::function<const char*(const char*)>;
UserFolders FoldersFrom(const Getenv& get, std::string_view title, const std::filesystem::path& saveDir = {});

// This process's folders: its environment and its title, and the config folder main chose with
// KeepConfigIn.
UserFolders Folders(const std::filesystem::path& saveDir = {});

// The caches' own folders, empty when nothing is cached. Quiet, for they are asked from workers.
std::filesystem::path PictureCache();
std::filesystem::path MusicCache();

// For the rest of the run the config lives in `folder` (without a save folder given): main says
// so when the settings could not be moved to where they belong.
void KeepConfigIn(const std::filesystem::path& folder);

// Makes `folder` and any missing parent, each new one for its owner only (the rules ask 0700:
// a save and settings are nobody else's business). False, with `why`, when it cannot be made.
bool MakeFolder(const std::filesystem::path& folder, std::string* why = nullptr);

}  // namespace eng
