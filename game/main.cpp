// fateroll: the program. Parses the command line, loads the game's data, registers the game's
// scenes, opens the back ends and runs the frame loop.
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
#include "game/scenes/SandboxScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Clips.h"
#include "engine/save/FolderLock.h"
#include "engine/save/SaveStore.h"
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
  if (parsed.error.empty() && !parsed.options.help) parsed.error = eng::CheckOutputPaths(parsed.options);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  eng::AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(eng::HelpText(GameOptions()).c_str(), stdout);
    return 0;
  }
  // The save folder: one game at a time in it. A second game says so and touches nothing.
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!options.saveDir.empty() && fs::exists(options.saveDir, ec) && !fs::is_directory(options.saveDir, ec)) {
    std::fprintf(stderr, "fateroll: --save-dir %s is a file, not a folder\n", options.saveDir.c_str());
    return 2;
  }
  const fs::path saveFolder = options.saveDir.empty() ? eng::SaveStore::DefaultFolder() : fs::path(options.saveDir);
  fs::create_directories(saveFolder, ec);
  eng::FolderLock lock;
  switch (ec ? eng::FolderLock::Result::Unlockable : lock.Take(saveFolder)) {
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

  // The player's settings decide what the command line leaves open.
  const Settings settings = LoadSettings(saveFolder);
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
