#include "engine/app/Browser.h"

#include <utility>

#include "engine/app/App.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>

#include "engine/save/FileIo.h"
#endif

namespace eng::browser {

#ifndef __EMSCRIPTEN__

std::vector<std::string> Arguments(int argc, char** argv, const std::vector<ProgramOption>&) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

void StartPage() {}

bool TouchFirst() { return false; }

int RunFrames(App& app, std::shared_ptr<void> keep) {
  const int code = app.Run();
  keep.reset();
  return code;
}

#else

namespace {

// The storage is written through after the write that made a change durable; one write-through
// at a time, and one more after it when something changed meanwhile. A write-through lists the
// files first and reads them later, so a file renamed in between fails it: that rename asked
// for the next one, which writes what is there now, so that failure goes unsaid.
void WrittenThrough(const std::filesystem::path& folder) {
  const std::string f = folder.lexically_normal().string();
  const std::string root = kSaveFolder;
  if (f.compare(0, root.size(), root) != 0 || (f.size() > root.size() && f[root.size()] != '/')) return;
  EM_ASM({
    const m = Module;
    if (m.storageSyncing) {
      m.storageSyncAgain = true;
      return;
    }
    const sync = () => {
      m.storageSyncing = true;
      m.storageSyncAgain = false;
      FS.syncfs(false, (err) => {
        if (err && !m.storageSyncAgain) console.error('the save could not be kept in the browser storage: ' + err);
        m.storageSyncing = false;
        if (m.storageSyncAgain) sync();
      });
    };
    sync();
  });
}

struct Running {
  App* app;
  std::shared_ptr<void> keep;
  bool asks = false;
};
Running* gRunning = nullptr;

void HandOutReport(const std::string& file, int code) {
  EM_ASM(
      {
        const path = UTF8ToString($0);
        let text = null;
        try {
          text = FS.readFile(path, {encoding : 'utf8'});
        } catch (e) {
        }
        Module.runReport = text;
        Module.runExitCode = $1;
        if (typeof Module.onRunEnd === 'function') Module.onRunEnd(text, $1);
        console.log('the run ended (exit code ' + $1 + ')');
      },
      file.c_str(), code);
}

// A headless run plays fixed frames, as many as fit in this much of each callback: as fast as the
// desktop's, with room left for the browser to stay responsive.
constexpr double kHeadlessSliceMs = 10.0;

void Frame(void*) {
  Running& r = *gRunning;
  bool going;
  if (r.app->realTime()) {
    // SDL's renderer asks for no vsync, which the browser takes as a timer: back on the
    // display's own callback whenever something moved it off.
    int mode = 0, value = 0;
    emscripten_get_main_loop_timing(&mode, &value);
    if (mode != EM_TIMING_RAF || value != 1) emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    going = r.app->Tick(false);
  } else {
    const double until = emscripten_get_now() + kHeadlessSliceMs;
    do {
      going = r.app->Tick(false);
    } while (going && emscripten_get_now() < until);
  }
  const bool asks = going && r.app->wouldAskOnClose();
  if (asks != r.asks) {
    r.asks = asks;
    EM_ASM({ Module.asksBeforeLeaving = !!$0; }, asks);
  }
  if (going) return;
  emscripten_cancel_main_loop();
  const int code = r.app->Finish();
  const std::string report = r.app->options().report;
  r.keep.reset();
  delete gRunning;
  gRunning = nullptr;
  HandOutReport(report, code);
  std::exit(code);
}

}  // namespace

std::vector<std::string> Arguments(int argc, char** argv, const std::vector<ProgramOption>& program) {
  if (argc > 1) return {argv + 1, argv + argc};  // the page made the command line itself
  const char* query = emscripten_run_script_string("window.location.search || ''");
  std::vector<std::string> args = ArgumentsFromQuery(query ? query : "", program);
  auto given = [&](const char* name) {
    for (const auto& a : args)
      if (a == name || a.rfind(std::string(name) + "=", 0) == 0) return true;
    return false;
  };
  if (!given("--save-dir")) args.insert(args.end(), {"--save-dir", kSaveFolder});
  if (!given("--report")) args.insert(args.end(), {"--report", kReportFile});
  return args;
}

void StartPage() {
  SetWrittenThroughHook(&WrittenThrough);
  EM_ASM({
    // A browser lets sound start only from a press: the first one resumes the audio.
    const resume = () => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (ctx && ctx.state !== 'running') ctx.resume();
    };
    for (const kind of ['pointerdown', 'touchstart', 'keydown', 'mousedown'])
      window.addEventListener(kind, resume, {capture : true});
    // Leaving a map under way asks first, as quitting to the title does.
    window.addEventListener('beforeunload', (e) => {
      if (!Module.asksBeforeLeaving) return;
      e.preventDefault();
      e.returnValue = '';
    });
  });
}

bool TouchFirst() {
  static const bool touch = EM_ASM_INT({ return window.matchMedia && matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0;
  return touch;
}

int RunFrames(App& app, std::shared_ptr<void> keep) {
  gRunning = new Running{&app, std::move(keep)};
  // The display's own rate (a window takes each frame's time as it comes).
  emscripten_set_main_loop_arg(&Frame, nullptr, 0, 1);
  return 0;  // not reached: the page plays on
}

#endif

}  // namespace eng::browser
