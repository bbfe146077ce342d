#pragma once
// A headless app with a save folder of its own, for tests that build their scene by hand:
//
//   HeadlessApp app(11);                      // seed 11, fixed 1/60 s frames, no window
//   app->scene().CreateObject("needle");
//   app->Step();
//
// `adjust` may set further options (record, replay, report, the game's --lang) before the app
// starts.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/app/App.h"
#include "engine/core/Program.h"
#include "support/GameScene.h"

class HeadlessApp {
 public:
  static inline const eng::ProgramIdentity kGameIdentity{.name = "fateroll", .title = "Fateroll"};

  explicit HeadlessApp(uint64_t seed = 7, const std::function<void(eng::AppOptions&)>& adjust = {}) {
    eng::SetProgramIdentity(kGameIdentity);  // the game's folders and messages, as main gives them
    eng::AppOptions o;
    o.headless = true;
    o.seed = seed;
    o.saveDir = folder_.path().string();
    if (adjust) adjust(o);
    app_ = std::make_unique<eng::App>(o);
  }

  ~HeadlessApp() {
    app_.reset();
    eng::SetProgramIdentity(before_);
  }
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  eng::App& operator*() { return *app_; }
  eng::App* operator->() { return app_.get(); }
  const TempFolder& folder() const { return folder_; }

 private:
  eng::ProgramIdentity before_ = eng::Program();  // given back when the app has gone
  TempFolder folder_;  // outlives the app, which writes its save on the way out
  std::unique_ptr<eng::App> app_;
};
