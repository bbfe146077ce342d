#pragma once
// A headless app on a save folder of its own that opens one of the front-end scenes (or the
// game), with the helpers the front-end tests share: a save put in place first, presses, and
// the scene's components by type.
//
//   FrontScene title(0, {{"mapLevel", 2}});  // a save, then the title
//   title.Press(title.Find<StartButton>(false).transform().position().xy());
#include <cassert>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "support/HeadlessApp.h"

class FrontScene {
 public:
  // `save` (game keys) is written as the save file before the scene opens; null: no file.
  explicit FrontScene(int scene, const nlohmann::json& save = nullptr, std::string lang = "en")
      : app_(7, [&](eng::AppOptions& o) { o.extra["--lang"] = lang; }) {
    if (!save.is_null()) {
      nlohmann::json file = save;
      file["_version"] = 1;
      std::ofstream(saveFile()) << file.dump(2) << "\n";
    }
    RegisterGameScenes();
    app_->LoadScene(scene);
  }

  eng::App& app() { return *app_; }
  std::filesystem::path saveFile() const { return app_.folder().saveFile(); }
  bool saveOnDisk() const { return std::filesystem::exists(saveFile()); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) app_->Step();
  }
  void StepSeconds(float seconds) { app_->StepSeconds(seconds); }
  // Whole frames until `seconds` since the scene opened (before frame 1); long runs of short
  // steps would otherwise add up past a scene change.
  void StepTo(double seconds) {
    while (static_cast<double>(app_->frame()) / 60 < seconds - 1e-9) app_->Step();
  }

  // A press and release at `at` (world units) over the next two frames.
  void Press(eng::Vec2 at) {
    app_->Inject(app_->frame() + 1, eng::InputEvent::Down(at));
    app_->Inject(app_->frame() + 2, eng::InputEvent::Up(at));
    Step(2);
  }
  void Key(eng::Key key) {
    app_->InjectNextFrame(eng::InputEvent::KeyPress(key));
    Step();
  }

  // In the game scene: the elite of map 8 is won and the party returns to the map, which builds
  // map 9 and opens the ending.
  void WinTheLastMap() {
    auto* gm = app_->scene().FindWithTag("Tag_gameManager")->GetComponent<GameManager>();
    assert(gm && "WinTheLastMap needs the game scene");
    gm->mapLevel = 8;
    gm->isBoss = true;
    gm->gameState = enum_gameState::battle;
    gm->StartLoadMap();
    StepSeconds(1);
  }

  template <class T>
  T& Find() {
    auto all = app_->scene().template FindComponents<T>();
    assert(!all.empty() && "the scene has no such component");
    return *all.front();
  }

 private:
  HeadlessApp app_;
};
