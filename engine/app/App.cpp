#include "engine/app/App.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/Random.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
App* gCurrent = nullptr;
}

App::App(AppOptions options) : options_(std::move(options)), started_(std::chrono::steady_clock::now()) {
  assert(!gCurrent && "one App at a time");
  gCurrent = this;
  seed_ = options_.seed ? *options_.seed
                        : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  Random::Seed(seed_);
  Time::Reset();
  Input::Reset();
  scene_ = std::make_unique<Scene>("empty");
}

App::~App() {
  WriteReport();
  scene_.reset();
  gCurrent = nullptr;
}

App& App::current() {
  assert(gCurrent && "no App is running");
  return *gCurrent;
}

bool App::exists() { return gCurrent != nullptr; }

double App::wallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

bool App::LoadScene(int index) {
  const SceneRegistry::Entry* e = SceneRegistry::ByIndex(index);
  if (!e) return false;
  pendingScene_ = e;
  if (frame_ == 0) SwapScene();
  return true;
}

bool App::LoadScene(const std::string& name) {
  const SceneRegistry::Entry* e = SceneRegistry::ByName(name);
  if (!e) return false;
  pendingScene_ = e;
  if (frame_ == 0) SwapScene();
  return true;
}

void App::SwapScene() {
  auto* e = static_cast<const SceneRegistry::Entry*>(pendingScene_);
  pendingScene_ = nullptr;
  scene_.reset();  // the old scene's objects and services go before the new ones exist
  scene_ = std::make_unique<Scene>(e->name);
  router_.Reset();
  sceneIndex_ = e->index;
  for (auto& hook : sceneSetupHooks_) hook(*scene_);
  e->build(*scene_);
}

void App::Inject(unsigned long long frame, InputEvent e) { injected_[frame].push_back(e); }

void App::Step(float frameSeconds) {
  ++frame_;
  Time::BeginFrame(frameSeconds);
  gameSeconds_ += Time::deltaTime();

  frameEvents_.clear();
  if (eventSource_) eventSource_(frameEvents_);
  if (auto it = injected_.find(frame_); it != injected_.end()) {
    frameEvents_.insert(frameEvents_.end(), it->second.begin(), it->second.end());
    injected_.erase(it);
  }
  router_.RunFrame(*scene_, frameEvents_);

  scene_->Frame(Time::deltaTime(), Time::unscaledDeltaTime());
  for (auto& hook : endOfFrameHooks_) hook();
  for (auto& hook : afterFrameHooks_) hook();
  if (pendingScene_) SwapScene();

  if (options_.frames && frame_ >= *options_.frames) Quit(outcome_);
}

void App::StepSeconds(float seconds) {
  int n = static_cast<int>(std::ceil(seconds / kFixedFrame - 1e-4f));
  for (int i = 0; i < n; ++i) Step();
}

void App::Quit(std::string outcome) {
  quit_ = true;
  outcome_ = std::move(outcome);
}

int App::Run() {
  while (!quit_) Step();
  WriteReport();
  return 0;
}

void App::WriteReport() {
  if (options_.report.empty() || reportWritten_) return;
  reportWritten_ = true;
  report_["seed"] = seed_;
  report_["frames"] = frame_;
  report_["game_seconds"] = gameSeconds_;
  report_["wall_seconds"] = wallSeconds();
  report_["outcome"] = outcome_;
  std::ofstream out(options_.report);
  if (!out) {
    std::fprintf(stderr, "fateroll: cannot write the report to %s\n", options_.report.c_str());
    return;
  }
  out << report_.dump(2) << "\n";
}

}  // namespace eng
