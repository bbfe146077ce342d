#pragma once
// A headless app with a save folder of its own, for tests that build their scene by hand:
//
//   HeadlessApp app(11);                      // seed 11, fixed 1/60 s frames, no window
//   app->scene().CreateObject("needle");
//   app->Step();
//
// `adjust` may set further options (record, replay, report, lang) before the app starts.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/app/App.h"
#include "support/GameScene.h"

class HeadlessApp {
 public:
  explicit HeadlessApp(uint64_t seed = 7, const std::function<void(eng::AppOptions&)>& adjust = {}) {
    eng::AppOptions o;
    o.headless = true;
    o.seed = seed;
    o.saveDir = folder_.path().string();
    if (adjust) adjust(o);
    app_ = std::make_unique<eng::App>(o);
  }

  eng::App& operator*() { return *app_; }
  eng::App* operator->() { return app_.get(); }
  const TempFolder& folder() const { return folder_; }

 private:
  TempFolder folder_;  // outlives the app, which writes its save on the way out
  std::unique_ptr<eng::App> app_;
};
