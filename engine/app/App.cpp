#include "engine/app/App.h"

#include <cassert>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/app/Recording.h"
#include "engine/art/PictureCache.h"
#include "engine/core/Program.h"
#include "engine/core/Random.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"
#include "engine/render/Debug.h"
#include "engine/save/FileIo.h"
#include "engine/save/SaveStore.h"
#include "engine/save/UserFolders.h"

namespace eng {

namespace {
App* gCurrent = nullptr;
const std::vector<InputEvent> kNoEvents;
}  // namespace

App::App(AppOptions options)
    : options_(std::move(options)),
      report_(std::make_unique<nlohmann::json>(nlohmann::json::object())),
      started_(std::chrono::steady_clock::now()) {
  assert(!gCurrent && "one App at a time");
  gCurrent = this;
  seed_ = options_.seed ? *options_.seed
                        : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  if (!options_.replay.empty()) {
    replay_ = std::make_unique<Recording>();
    if (std::string err = replay_->Load(options_.replay); !err.empty()) {
      // main() checks the file first, so this only trips when a test hands in a bad one.
      std::fprintf(stderr, "%s: %s\n", ProgramName(), err.c_str());
      replay_.reset();
    } else {
      seed_ = replay_->seed;
      for (auto& e : replay_->events) injected_[e.frame].push_back(e.event);
    }
  }
  if (!options_.record.empty()) {
    recording_ = std::make_unique<Recording>();
    recording_->seed = seed_;
    recording_->scene = options_.scene;
  }
  Debug::SetEnabled(options_.log);
  Random::Seed(seed_);
  Time::Reset();
  Input::Reset();
  scene_ = std::make_unique<Scene>("empty");
}

nlohmann::json& App::report() { return *report_; }

App::~App() {
  art::StopPrefetch();  // pictures still being drawn for this run are not wanted any more
  WriteReport();
  SaveRecording();
  if (save_) save_->FlushIfDirty();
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
  bool first = sceneIndex_ == -1 && frame_ == 0;
  scene_.reset();  // the old scene's objects and services go before the new ones exist
  scene_ = std::make_unique<Scene>(e->name);
  router_.Reset();
  closeHandler_ = nullptr;  // the old scene's handler went with it
  wouldAsk_ = nullptr;
  sceneIndex_ = e->index;
  for (auto& hook : sceneSetupHooks_) hook(*scene_);
  e->build(*scene_);
  if (e->index == 2) Reached("ending");
  if (e->index == 0 && !first) Reached("title");
}

void App::Reached(const std::string& milestone) {
  if (milestone == "ending" || milestone == "gameover") outcome_ = milestone;
  if (options_.until == milestone) quit_ = true;
}

SaveStore& App::save() {
  if (!save_) {
    const std::filesystem::path folder = Folders(options_.saveDir).data;
    MakeFolder(folder);  // else the store says why its first write fails
    save_ = std::make_unique<SaveStore>(folder);
  }
  return *save_;
}

const std::filesystem::path& App::configFolder() {
  if (configFolder_.empty()) configFolder_ = Folders(options_.saveDir).config;
  return configFolder_;
}

void App::Inject(unsigned long long frame, InputEvent e) { injected_[frame].push_back(e); }

void App::Step(float frameSeconds) {
  ++frame_;
  if (frame_ == 1) {  // a replay runs at the speed it was played at, whatever the settings say now
    if (replay_) Time::SetTimeScale(replay_->timeScale);
    if (recording_) recording_->timeScale = Time::timeScale();
  }
  Time::BeginFrame(frameSeconds);

  frameEvents_.clear();
  if (eventSource_) eventSource_(frameEvents_);
  if (auto it = injected_.find(frame_); it != injected_.end()) {
    frameEvents_.insert(frameEvents_.end(), it->second.begin(), it->second.end());
    injected_.erase(it);
  }
  if (recording_) {
    recording_->frameSeconds.push_back(frameSeconds);
    for (auto& e : frameEvents_) recording_->events.push_back({frame_, e});
  }
  router_.RunFrame(*scene_, frameEvents_);
  for (const InputEvent& e : frameEvents_)
    if (e.type == InputEvent::Type::Close) RequestClose();

  // Faster than 1x the scene runs the 1x steps one after another and the frame is drawn once.
  // Between two steps comes what comes between two 1x frames without input (the held pointer's
  // drag, the hover, a scene load), so a fast game goes through the very states a 1x game does.
  // A quit or a change of speed (a pause) ends the frame at the step it happened in.
  const float scale = Time::timeScale();
  for (int step = 1;; ++step) {
    gameSeconds_ += Time::deltaTime();
    scene_->Frame(Time::deltaTime(), Time::unscaledDeltaTime());
    if (save_) save_->FlushIfDirty();
    for (auto& hook : endOfFrameHooks_) hook();
    if (step < Time::stepsThisFrame() && !quit_ && Time::timeScale() == scale) {
      if (pendingScene_) SwapScene();
      if (!quit_) {  // the next step is a 1x frame without input of its own
        Time::BeginNextStep();
        router_.RunFrame(*scene_, kNoEvents);
        continue;
      }
    }
    for (auto& hook : afterFrameHooks_) hook();
    if (pendingScene_) SwapScene();
    break;
  }

  if (frame_ == 1) firstFrameSeconds_ = wallSeconds();
  if (options_.frames && frame_ >= *options_.frames) Quit(outcome_);
  if (options_.watchdog && !quit_ && gameSeconds_ - lastProgressSeconds_ >= static_cast<double>(*options_.watchdog)) {
    std::fprintf(stderr, "%s: no progress for %llu s of game time; the run is stalled\n", ProgramName(), *options_.watchdog);
    Quit("stalled");
  }
}

void App::StepSeconds(float seconds) {
  int n = static_cast<int>(std::ceil(seconds / kFixedFrame - 1e-4f));
  for (int i = 0; i < n; ++i) Step();
}

void App::RequestClose() {
  if (quit_) return;
  // A copy: the handler may replace itself.
  if (std::function<bool()> handler = closeHandler_; handler && handler()) return;
  Quit();
}

void App::Quit(std::string outcome) {
  quit_ = true;
  outcome_ = std::move(outcome);
}

float App::NextFrameSeconds(bool wait) {
  if (replay_) {
    size_t i = static_cast<size_t>(frame_);
    return i < replay_->frameSeconds.size() ? replay_->frameSeconds[i] : -1.0f;
  }
  if (!realTime_) return kFixedFrame;
  // Frames start on a grid of the target rate, and the wait for the next one is a sleep, never a
  // spin: a window frame costs what it draws, not a core. A sleep overshoots by a fraction of a
  // millisecond; the grid keeps that from adding up, so 60 fps stays 60 and the intervals even.
  // A frame late by more than a whole frame (a stall, a slow scene load) starts the grid again
  // rather than rushing frames to catch up.
  using clock = std::chrono::steady_clock;
  const auto target = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / targetFps_));
  auto now = clock::now();
  if (frame_ == 0) {
    lastFrame_ = now - target;
    due_ = now;
  } else {
    due_ += target;
    if (now - due_ > target) due_ = now;
    if (wait && now < due_) {
      std::this_thread::sleep_until(due_);
      now = clock::now();
    }
  }
  float seconds = static_cast<float>(std::chrono::duration<double>(now - lastFrame_).count());
  lastFrame_ = now;
  return std::min(seconds, 0.1f);  // a long stall (window dragged, debugger) is one long frame, not a jump
}

bool App::Tick(bool wait) {
  if (quit_) return false;
  float seconds = NextFrameSeconds(wait);
  if (seconds < 0) {  // the replay has no more frames
    Quit(outcome_);
    return false;
  }
  Step(seconds);
  // Work a build without threads does between frames gets what is left of a window's frame (a
  // little is kept for the next frame's input); a headless run, a piece a frame.
  if (workers::HasSlices()) {
    double left = 0;
    if (realTime_) {
      const auto used = std::chrono::steady_clock::now() - lastFrame_;
      left = 1.0 / targetFps_ - std::chrono::duration<double>(used).count() - 0.002;
    }
    workers::RunSlices(std::max(left, 0.0));
  }
  return !quit_;
}

int App::Finish() {
  for (const auto& shot : options_.screenshots)
    if (shot.frame > frame_)
      OutputFailed("the screenshot of frame " + std::to_string(shot.frame) + " (" + shot.file + "): the run ended at frame " +
                   std::to_string(frame_));
  WriteReport();
  SaveRecording();
  return outputFailed_ ? 1 : 0;
}

int App::Run() {
  while (Tick()) {
  }
  return Finish();
}

void App::OutputFailed(const std::string& what) {
  outputFailed_ = true;
  std::fprintf(stderr, "%s: not written: %s\n", ProgramName(), what.c_str());
}

void App::SaveRecording() {
  if (!recording_) return;
  std::string why;
  if (!recording_->Save(options_.record, &why)) OutputFailed("the recording " + options_.record + " (" + why + ")");
  recording_.reset();
}

void App::WriteReport() {
  if (options_.report.empty() || reportWritten_) return;
  reportWritten_ = true;
  (*report_)["seed"] = seed_;
  (*report_)["frames"] = frame_;
  (*report_)["game_seconds"] = gameSeconds_;
  (*report_)["wall_seconds"] = wallSeconds();
  (*report_)["startup_seconds"] = firstFrameSeconds_;  // from the app's start to the end of frame 1
  (*report_)["outcome"] = outcome_;
  std::string why;
  if (!WriteOutput(options_.report, report_->dump(2) + "\n", &why)) OutputFailed("the report " + options_.report + " (" + why + ")");
}

}  // namespace eng
