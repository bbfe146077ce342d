#pragma once
// The program in a web page. A page must never block, so the browser's frame callback plays the
// frames; the page's address stands for the command line; the save folder lives in the
// browser's lasting storage (mounted and read in before main runs, see web/pre.js) and is
// written through to it after every durable write. On the desktop these do what the desktop
// always did.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace eng {

class App;

namespace browser {

// Whether the program runs in a web page. There the player cannot quit it from the game: there
// is nothing to quit to (the tab is closed instead, and the browser keeps Escape for leaving
// fullscreen), so no key quits and no text offers one.
#ifdef __EMSCRIPTEN__
inline constexpr bool kInPage = true;
#else
inline constexpr bool kInPage = false;
#endif

// Whether the player points with a finger: a page on a phone or a tablet (whose main pointer is
// coarse). False on the desktop, where a touch screen drives the mouse pointer as a mouse does.
bool TouchFirst();

// Where the page keeps its save folder (the browser's lasting storage) and the run report it
// hands out at the end of a run.
inline constexpr const char* kSaveFolder = "/save";
inline constexpr const char* kReportFile = "/tmp/report.json";

// The arguments the program runs with: `argv`'s, or in a page given none, the query's, with the
// save folder and the report at the page's own places unless the query names others.
std::vector<std::string> Arguments(int argc, char** argv, const std::vector<ProgramOption>& program);

// Sets the page up for the run: sound resumed at the first press, the question before leaving
// a map under way, the storage written through. Nothing on the desktop.
void StartPage();

// Plays the app's frames to the end of the run and lets `keep` go (what the run holds besides:
// the platform, the bot, the app itself, in the order they are to go). On the desktop that is
// the loop, and the exit code is returned. In a page the browser's frame callback plays each
// frame and this never returns; at the end the report is handed to the page (Module.onRunEnd)
// and the program exits with the code.
int RunFrames(App& app, std::shared_ptr<void> keep);

}  // namespace browser
}  // namespace eng
