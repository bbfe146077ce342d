// The title's read of the run history, against a history of HISTORY_LINES runs (1,000,000 by
// default: about 130 MB, made once in a scratch folder and removed at the end).
//
//   TitleRead       what the title does at every start: the summary, and nothing past it.
//   FoldAppended/N  N lines an older build appended since the summary: only those are read.
//   FirstRead       no summary yet (the first start of this build): the whole history is read
//                   once, a line at a time, and the summary made.
//   WholeHistory    every run read into memory, which the title did before it had a summary.
//
// "peak_heap_MB" is the most heap the operation held at once beyond what was held before it.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "game/flow/RunHistory.h"

namespace {

std::atomic<long long> gHeld{0}, gPeak{0};

void Allocated(void* p) {
  long long now = gHeld.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed) +
                  static_cast<long long>(malloc_usable_size(p));
  long long peak = gPeak.load(std::memory_order_relaxed);
  while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

}  // namespace

// GCC pairs our malloc-backed new with free in these deletes and sees a mismatch that is not one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  Allocated(p);
  return p;
}
void operator delete(void* p) noexcept {
  if (p) gHeld.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

std::string RunLine(long i) {
  const bool won = i % 4 == 0;
  return std::string("{\"battles_won\":") + std::to_string(i % 40) + ",\"date\":\"2026-12-20\",\"maps\":" +
         std::to_string(won ? 8 : 1 + i % 7) + ",\"outcome\":\"" + (won ? "ending" : "gameover") +
         "\",\"party\":[\"Ninja\",\"Archer\",\"Shielder\",\"Angel\"],\"seed\":" + std::to_string(1000000 + i) + "}\n";
}

// The scratch folder with the big history, made at the first use.
const fs::path& Folder() {
  static fs::path folder = [] {
    std::string tmpl = (fs::temp_directory_path() / "fateroll-bench-history-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    long lines = 1000000;
    if (const char* n = std::getenv("HISTORY_LINES")) lines = std::atol(n);
    std::ofstream out(fs::path(tmpl) / kHistoryFileName, std::ios::binary);
    for (long i = 0; i < lines; ++i) out << RunLine(i);
    return fs::path(tmpl);
  }();
  // Registered once the path is made, so it runs before the path is destroyed.
  static const bool removed = [] {
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return true;
  }();
  (void)removed;
  return folder;
}

// Runs `read` and gives the heap it held at its peak, beyond what was held before.
template <class Read>
double PeakMB(Read&& read) {
  long long base = gHeld.load();
  gPeak.store(base);
  read();
  return static_cast<double>(gPeak.load() - base) / (1 << 20);
}

void TitleRead(benchmark::State& state) {
  ReadHistory(Folder());  // the summary made, as at any start but the first
  double peak = 0;
  for (auto _ : state) peak = PeakMB([] { benchmark::DoNotOptimize(ReadHistory(Folder())); });
  state.counters["peak_heap_MB"] = peak;
}
BENCHMARK(TitleRead)->Unit(benchmark::kMicrosecond);

void FoldAppended(benchmark::State& state) {
  ReadHistory(Folder());
  double peak = 0;
  long next = 2000000;
  for (auto _ : state) {
    state.PauseTiming();
    {
      std::ofstream out(Folder() / kHistoryFileName, std::ios::binary | std::ios::app);
      for (int64_t i = 0; i < state.range(0); ++i) out << RunLine(next++);
    }
    state.ResumeTiming();
    peak = PeakMB([] { benchmark::DoNotOptimize(ReadHistory(Folder())); });
  }
  state.counters["peak_heap_MB"] = peak;
}
BENCHMARK(FoldAppended)->Arg(1)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);

void FirstRead(benchmark::State& state) {
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(Folder() / kHistorySummaryName);
    state.ResumeTiming();
    peak = PeakMB([] { benchmark::DoNotOptimize(ReadHistory(Folder())); });
  }
  state.counters["peak_heap_MB"] = peak;
}
BENCHMARK(FirstRead)->Iterations(2)->Unit(benchmark::kMillisecond);

void WholeHistory(benchmark::State& state) {
  double peak = 0;
  for (auto _ : state) peak = PeakMB([] { benchmark::DoNotOptimize(LoadRuns(Folder())); });
  state.counters["peak_heap_MB"] = peak;
}
BENCHMARK(WholeHistory)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
