// fateroll: the program. Parses the command line, loads the game's data, registers the game's
// scenes, opens the back ends and runs the frame loop.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/app/App.h"
#include "engine/app/Browser.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Platform.h"
#include "engine/app/Recording.h"
#include "engine/render/Renderer.h"
#include "game/scenes/SandboxScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Clips.h"
#include "engine/save/FolderLock.h"
#include "engine/save/UserFolders.h"
#include "engine/core/Program.h"
#include "engine/core/SceneRegistry.h"
#include "game/scenes/GameScenes.h"
#include "game/bot/Bot.h"
#include "game/bot/Runs.h"
#include "game/bot/NodeWatch.h"
#include "game/art/Art.h"
#include "game/flow/GameSpeed.h"
#include "game/flow/MusicScores.h"
#include "game/model/GameData.h"
#include "game/model/Settings.h"
#include "game/model/Texts.h"

int main(int argc, char** argv) {
  // Before anything names the program: its messages, folders and window title.
  eng::SetProgramIdentity({.name = "fateroll", .title = "Fateroll"});
  eng::ParseResult parsed = eng::ParseCommandLine(eng::browser::Arguments(argc, argv, GameOptions()), GameOptions());
  if (parsed.error.empty() && !parsed.options.help && !parsed.options.version)
    parsed.error = eng::CheckOutputPaths(parsed.options);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  eng::AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(eng::HelpText(GameOptions()).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("fateroll %s\n", FATEROLL_VERSION);
    return 0;
  }
  // The save folder: one game at a time in it. A second game says so and touches nothing.
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!options.saveDir.empty() && fs::exists(options.saveDir, ec) && !fs::is_directory(options.saveDir, ec)) {
    std::fprintf(stderr, "fateroll: --save-dir %s is a file, not a folder\n", options.saveDir.c_str());
    return 2;
  }
  const eng::UserFolders folders = eng::Folders(options.saveDir);
  const fs::path& saveFolder = folders.data;
  const bool made = eng::MakeFolder(saveFolder);
  eng::FolderLock lock;
  switch (!made ? eng::FolderLock::Result::Unlockable : lock.Take(saveFolder)) {
    case eng::FolderLock::Result::Held: break;
    case eng::FolderLock::Result::Taken:
      std::fprintf(stderr, "fateroll: another game of Fateroll plays from the save folder %s; one game per folder, so this one does not start\n",
                   saveFolder.c_str());
      return 2;
    case eng::FolderLock::Result::Unlockable:
      if (!lock.problem().empty())
        std::fprintf(stderr, "fateroll: %s %s; this game plays without the lock\n",
                     (saveFolder / eng::FolderLock::kFileName).c_str(), lock.problem().c_str());
      break;
  }

  if (!options.replay.empty()) {
    eng::Recording check;
    if (std::string err = check.Load(options.replay); !err.empty()) {
      std::fprintf(stderr, "fateroll: %s\n", err.c_str());
      return 2;
    }
    if (options.scene.empty()) options.scene = check.scene;
  }

  // The player's settings decide what the command line leaves open. Moved once from beside the
  // save, where earlier builds kept them; under the lock, so two starts never move them at once.
  if (options.saveDir.empty()) eng::KeepConfigIn(MoveOldSettings(folders.data, folders.config));
  const Settings settings = LoadSettings(eng::Folders(options.saveDir).config);
  ApplySettings(settings, options);

  Art::UseColourBlindPalette(settings.colourBlind);  // before any picture is drawn

  GameData data;
  std::string error;
  if (!LoadGameData(DefaultGameDataPath(), data, error)) {
    std::fprintf(stderr, "fateroll: %s\n", error.c_str());
    return 2;
  }
  SetData(std::move(data));
  if (!texts::Load(texts::DefaultFolder(), error)) {
    std::fprintf(stderr, "fateroll: %s\n", error.c_str());
    return 2;
  }
  RegisterGameScenes();
  RegisterSandboxScene();
  if (options.runs) return PlayRuns(options);

  RegisterMusic();  // before the platform starts the worker that makes the tracks in turn
  eng::browser::StartPage();
  // What the frame loop needs to the run's end; it goes in reverse order: the bot, the platform,
  // the app.
  struct Running {
    std::unique_ptr<eng::App> app;
    std::unique_ptr<eng::Platform> platform;
    std::unique_ptr<Bot> bot;
  };
  auto running = std::make_shared<Running>();
  running->app = std::make_unique<eng::App>(options);
  eng::App& app = *running->app;
  running->platform = eng::Platform::Start(app, error);
  if (!running->platform) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // The window's own icon, for the task bar and the window switcher: the installed icons' picture.
  if (eng::Window* window = running->platform->renderer() ? running->platform->renderer()->window() : nullptr) {
    if (eng::Sprite icon = Art::AppIcon(64); icon && icon->surface()) SDL_SetWindowIcon(window->sdl(), icon->surface());
  }
  eng::Audio::SetMasterVolumes(settings.music, settings.effects);
  game_speed::Set(settings.speed);
  bool loaded = options.scene == "sandbox" ? app.LoadScene(std::string("sandbox"))
                                           : app.LoadScene(options.scene.empty() ? 0 : std::stoi(options.scene));
  if (!loaded) {
    std::fprintf(stderr, "fateroll: scene %s is not built\n", options.scene.c_str());
    return 2;
  }
  // A replay already holds the bot's input; playing it again would press twice.
  if (options.bot && !app.replaying()) {
    running->bot = std::make_unique<Bot>(app, app.seed());
    running->bot->continueSavedRun = options.botContinue;
  }
  if (options.watchdog) WatchNodesEntered(app);
  return eng::browser::RunFrames(app, std::move(running));
}
