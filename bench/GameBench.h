#pragma once
// The game scene for benchmarks: a headless app on a save folder of its own in which every
// tutorial card was seen (none covers the dice), seed 3, scene 1 loaded. The folder goes with it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "engine/app/App.h"
#include "game/scenes/GameScenes.h"

class GameBench {
 public:
  GameBench() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fateroll-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) folder_ = tmpl;
    std::ofstream save(folder_ / "SaveFile.json");
    save << "{\"_version\": 1";
    for (int card = 0; card < 10; ++card) save << ", \"QA" << card << "\": true";
    save << "}\n";
    save.close();
    RegisterGameScenes();
    eng::AppOptions o;
    o.headless = true;
    o.seed = 3;
    o.saveDir = folder_.string();
    app_ = std::make_unique<eng::App>(o);
    app_->LoadScene(1);
  }
  ~GameBench() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  GameBench(const GameBench&) = delete;
  GameBench& operator=(const GameBench&) = delete;

  eng::App& app() { return *app_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<eng::App> app_;
};
