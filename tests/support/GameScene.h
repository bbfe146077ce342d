#pragma once
// Builds the real game scene (scene 1) headless with a fixed seed and a save folder of its own,
// for tests that drive it frame by frame. Reopen() starts a second app on the same folder, as a
// player who continues does.
//
//   GameScene game;                 // temp save folder, seed 7, scene 1 loaded
//   game.manager().StartLoadMap();
//   game.StepSeconds(0.3f);
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "support/ScratchFolder.h"

class GameManager;
class MusicManager;
namespace battle {
class TeamManager;
}
namespace eng {
class GameObject;
class SpriteRenderer;
}

// The test's own temporary folder, as a save folder.
class TempFolder : public ScratchFolder {
 public:
  std::filesystem::path saveFile() const { return path() / "SaveFile.json"; }
};

struct GameSceneOptions {
  uint64_t seed = 7;
  std::string lang = "en";
  bool open = true;  // load scene 1 at once
};

class GameScene {
 public:
  explicit GameScene(GameSceneOptions options = {});
  ~GameScene();

  // Ends the running app (its save is written) and opens scene 1 again in a new app on the same
  // save folder and seed.
  void Reopen();
  // Starts the app and loads scene 1; for tests that put a save file in place first.
  void Open();
  void Close();

  // Writes `values` (game keys) as the save file, in the store's format.
  void WriteSave(const nlohmann::json& values) const;
  // The save file as JSON; null when there is none.
  nlohmann::json ReadSave() const;

  eng::App& app() { return *app_; }
  eng::GameObject& managerObject();
  GameManager& manager();
  battle::TeamManager& team();
  MusicManager& music();
  eng::SpriteRenderer& curtain();  // BlackBroad's sprite

  void Step(int frames = 1);
  void StepSeconds(float seconds) { app_->StepSeconds(seconds); }
  // A press and release on the spot, each in a frame of its own.
  void Tap(eng::Vec2 p) {
    app_->InjectNextFrame(eng::InputEvent::Down(p));
    Step();
    app_->InjectNextFrame(eng::InputEvent::Up(p));
    Step();
  }
  // Press at `p`, drag by `drag` over two frames (what was pressed follows), release.
  void Flick(eng::Vec2 p, eng::Vec2 drag) {
    app_->InjectNextFrame(eng::InputEvent::Down(p));
    Step();
    app_->InjectNextFrame(eng::InputEvent::Move(p + drag * 0.5f));
    Step();
    app_->InjectNextFrame(eng::InputEvent::Move(p + drag));
    Step();
    app_->InjectNextFrame(eng::InputEvent::Up(p + drag));
    Step();
  }
  // Steps 1/60 s frames until `done` holds; false if `seconds` of game time pass first.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  const TempFolder& folder() const { return folder_; }

 private:
  GameSceneOptions options_;
  TempFolder folder_;
  std::unique_ptr<eng::App> app_;
};
