#pragma once
// The frame loop. One App runs at a time; game code reaches it through App::current().
//
// One frame: input is routed, then the scene runs Start, Update, delayed calls and routines,
// its systems (tweens, physics) and the end of the frame (destroyed objects go, end-of-frame
// hooks such as the save store run); a pending scene load happens last. At a time scale above 1
// a frame runs that many such steps of the 1x length (Time::stepsThisFrame), the input going to
// the first, and the after-frame hooks (drawing, the bot) once at the end.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/app/CommandLine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"

namespace eng {

struct Recording;
class SaveStore;

class App {
 public:
  static constexpr float kFixedFrame = 1.0f / 60.0f;

  explicit App(AppOptions options = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App& current();
  static bool exists();

  // Runs frames until Quit, --frames or --until; writes the report; returns the exit code: 0, or 1
  // when an output asked for (report, recording, a screenshot) was not written.
  int Run();
  // Run in pieces, for a loop driven from outside (a browser's frame callback, which must never
  // block): one frame as Run plays it, its time taken as it comes when `wait` is false, then the
  // work left for between frames. False once the run is over, and Finish then ends it.
  bool Tick(bool wait = true);
  // The end of the run Tick played: the screenshots due checked, the report and the recording
  // written. Returns Run's exit code.
  int Finish();
  // One frame of `frameSeconds` (the fixed frame by default). Tests drive the app with it.
  void Step(float frameSeconds = kFixedFrame);
  void StepSeconds(float seconds);  // whole fixed frames covering `seconds`

  Scene& scene() { return *scene_; }
  const AppOptions& options() const { return options_; }
  unsigned long long frame() const { return frame_; }

  // Replaces the scene at the end of the current frame (or at once before the first frame).
  bool LoadScene(int index);
  bool LoadScene(const std::string& name);
  int sceneIndex() const { return sceneIndex_; }

  // Without an outcome the run keeps the one it has reached ("ending", "gameover" or "stopped"):
  // Escape or the window's close button after the ending does not undo it.
  void Quit() { quit_ = true; }
  void Quit(std::string outcome);
  bool quitRequested() const { return quit_; }

  // The player asked to close the program: the window's close button (a Close event among the
  // frame's input, so a recording replays it) or a key the game reads as quit. The current
  // scene's close handler may take the request, to ask first; without one, or when it declines,
  // the app quits.
  void RequestClose();
  // Returns true when it took the request. A new scene starts without one. `wouldAsk` says,
  // without asking, whether the handler would take a request now (a page being left asks first).
  void SetCloseHandler(std::function<bool()> handler, std::function<bool()> wouldAsk = nullptr) {
    closeHandler_ = std::move(handler);
    wouldAsk_ = std::move(wouldAsk);
  }
  bool wouldAskOnClose() const { return !quit_ && wouldAsk_ && wouldAsk_(); }
  const std::string& outcome() const { return outcome_; }
  void SetOutcome(std::string outcome) { outcome_ = std::move(outcome); }

  // Puts an input event into frame `frame` (the frame number Step will run next is frame()+1).
  void Inject(unsigned long long frame, InputEvent e);
  void InjectNextFrame(InputEvent e) { Inject(frame_ + 1, e); }

  // The run report: the app fills seed, frames and times; the game adds its own fields. (The
  // JSON library is declared only; a file that fills the report includes <nlohmann/json.hpp>.)
  nlohmann::json& report();
  void WriteReport();
  // An output the run was asked for was not written: one line on stderr naming it, and Run
  // returns 1.
  void OutputFailed(const std::string& what);

  // Called at the end of every frame, after the scene's own end of frame (the save store).
  void AddEndOfFrameHook(std::function<void()> hook) { endOfFrameHooks_.push_back(std::move(hook)); }
  // Called for every frame's events before routing (a window adds its SDL events, a replay its log).
  void SetEventSource(std::function<void(std::vector<InputEvent>&)> source) { eventSource_ = std::move(source); }
  // Called after each frame (rendering, screenshots).
  void AddAfterFrameHook(std::function<void()> hook) { afterFrameHooks_.push_back(std::move(hook)); }
  // Gives each new scene its services (physics world, renderer bindings) before its builder runs.
  void AddSceneSetupHook(std::function<void(Scene&)> hook) { sceneSetupHooks_.push_back(std::move(hook)); }

  // A point of the run that --until can stop at: "ending", "gameover" or "title". "ending" and
  // "gameover" also become the run's outcome.
  void Reached(const std::string& milestone);
  // The run moved on (the game decides what counts); --watchdog measures the game time since.
  void Progressed() { lastProgressSeconds_ = gameSeconds_; }

  // Windowed runs use real frame times paced to the target rate; headless runs fixed frames.
  void SetRealTime(bool realTime) { realTime_ = realTime; }
  bool realTime() const { return realTime_; }
  void SetTargetFrameRate(int fps) { targetFps_ = fps > 0 ? fps : 60; }
  int targetFrameRate() const { return targetFps_; }
  bool replaying() const { return replay_ != nullptr; }

  // The save file of this run: in --save-dir, or the user's data folder. Made on first use and
  // written at the end of any frame in which a value changed.
  SaveStore& save();
  // Where the player's settings are for this run: --save-dir too, else the user's config folder
  // (UserFolders). Not made here: the first setting written makes it.
  const std::filesystem::path& configFolder();

  uint64_t seed() const { return seed_; }
  double wallSeconds() const;

 private:
  void SwapScene();
  float NextFrameSeconds(bool wait);
  void SaveRecording();

  AppOptions options_;
  std::unique_ptr<Scene> scene_;
  PointerRouter router_;
  std::map<unsigned long long, std::vector<InputEvent>> injected_;
  std::vector<InputEvent> frameEvents_;
  std::vector<std::function<void()>> endOfFrameHooks_, afterFrameHooks_;
  std::vector<std::function<void(Scene&)>> sceneSetupHooks_;
  std::function<void(std::vector<InputEvent>&)> eventSource_;
  std::function<bool()> closeHandler_, wouldAsk_;
  const void* pendingScene_ = nullptr;  // SceneRegistry entry to load at the end of the frame
  int sceneIndex_ = -1;
  unsigned long long frame_ = 0;
  double gameSeconds_ = 0;
  double firstFrameSeconds_ = 0;
  double lastProgressSeconds_ = 0;
  bool quit_ = false;
  bool reportWritten_ = false;
  bool outputFailed_ = false;
  std::string outcome_ = "stopped";
  uint64_t seed_ = 0;
  std::unique_ptr<nlohmann::json> report_;  // an object
  std::unique_ptr<Recording> recording_, replay_;
  std::unique_ptr<SaveStore> save_;
  std::filesystem::path configFolder_;
  bool realTime_ = false;
  int targetFps_ = 60;
  std::chrono::steady_clock::time_point lastFrame_;
  std::chrono::steady_clock::time_point due_;  // when the next window frame starts
  std::chrono::steady_clock::time_point started_;
};

}  // namespace eng
