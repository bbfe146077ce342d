#pragma once
// Work the program does beside its frames: pictures drawn ahead, sound clips made at the start.
// A build with threads (the desktop's) runs it on threads of its own. A build without them
// (a build configured without them, as the browser's is) runs it on the main thread instead, in small pieces
// between frames, so no frame waits for the whole of it. The results are the same either way:
// the work only makes ahead what a caller would otherwise make itself when it asks for it.
#include <functional>
#include <thread>

namespace eng::workers {

// Whether threads of the program's own may be started (the build has them and no test said no).
bool Threaded();
// How many threads a job shared out should run on in all, the caller's own included: the cores
// within [least, most] with threads; 1 (the caller alone) without.
unsigned Threads(unsigned least, unsigned most);
// Starts `body` on `thread` and returns true; false when no thread is to be had (a build
// without threads, or the system refused one): the caller then does the work in slices.
bool Spawn(std::thread& thread, std::function<void()> body);

// Work for the main thread between frames: each call of `piece` does one small piece and says
// whether more is left. The frame loop runs the queued work by turns, a piece of each in turn.
void AddSlices(std::function<bool()> piece);
// Runs pieces for about `seconds` of wall time (at least one piece when any work waits);
// returns whether work is left.
bool RunSlices(double seconds);
bool HasSlices();
// Forgets the queued work unrun (a test between cases).
void DropSlices();

// For tests: runs the rest of the program as a build without threads does (false), or again as
// the build allows (true). Change it only while nothing runs on a worker.
void UseThreads(bool use);

}  // namespace eng::workers
