// What one call of the engine's own float math (engine/core/Float*.cpp) costs next to the C
// library's, which the program no longer calls: angles of the size dice turn through, bases and
// exponents of the physics' damping.
//
//   build/bench_float_math
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cmath>
#include <vector>

namespace {

using Unary = float (*)(float);
using Binary = float (*)(float, float);

template <typename F>
F CLibrary(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));  // the next definition after the program's
}

std::vector<float> Inputs(float lo, float hi) {
  std::vector<float> v(1024);
  for (size_t i = 0; i < v.size(); ++i) v[i] = lo + (hi - lo) * float(i * 7919 % v.size()) / float(v.size());
  return v;
}

void RunUnary(benchmark::State& state, Unary f, float lo, float hi) {
  const std::vector<float> in = Inputs(lo, hi);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(in[i]));
    i = (i + 1) & 1023;
  }
}

void RunBinary(benchmark::State& state, Binary f, float lo, float hi, float y) {
  const std::vector<float> in = Inputs(lo, hi);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(in[i], y));
    i = (i + 1) & 1023;
  }
}

void BM_Sin(benchmark::State& s) { RunUnary(s, s.range(0) ? CLibrary<Unary>("sinf") : ::sinf, -3.2f, 3.2f); }
void BM_Cos(benchmark::State& s) { RunUnary(s, s.range(0) ? CLibrary<Unary>("cosf") : ::cosf, -3.2f, 3.2f); }
void BM_SinHuge(benchmark::State& s) { RunUnary(s, s.range(0) ? CLibrary<Unary>("sinf") : ::sinf, 1e6f, 1e30f); }
void BM_Acos(benchmark::State& s) { RunUnary(s, s.range(0) ? CLibrary<Unary>("acosf") : ::acosf, -1.0f, 1.0f); }
void BM_Exp(benchmark::State& s) { RunUnary(s, s.range(0) ? CLibrary<Unary>("expf") : ::expf, -10.0f, 10.0f); }
void BM_Atan2(benchmark::State& s) {
  RunBinary(s, s.range(0) ? CLibrary<Binary>("atan2f") : ::atan2f, -5.0f, 5.0f, 0.7f);
}
void BM_Pow(benchmark::State& s) {
  RunBinary(s, s.range(0) ? CLibrary<Binary>("powf") : ::powf, 0.5f, 1.0f, 1.0f / 60.0f);
}

// The physics' own calls: the same damping base and step for every body.
void BM_PowSameArguments(benchmark::State& s) {
  Binary f = s.range(0) ? CLibrary<Binary>("powf") : ::powf;
  float x = 0.9f;
  benchmark::DoNotOptimize(x);
  for (auto _ : s) benchmark::DoNotOptimize(f(x, 1.0f / 120.0f));
}

// c_library 0: ours; 1: the C library's.
BENCHMARK(BM_Sin)->ArgName("c_library")->Arg(0)->Arg(1);
BENCHMARK(BM_Cos)->ArgName("c_library")->Arg(0)->Arg(1);
BENCHMARK(BM_SinHuge)->ArgName("c_library")->Arg(0)->Arg(1);
BENCHMARK(BM_Acos)->ArgName("c_library")->Arg(0)->Arg(1);
BENCHMARK(BM_Atan2)->ArgName("c_library")->Arg(0)->Arg(1);
BENCHMARK(BM_Pow)->ArgName("c_library")->Arg(0)->Arg(1);
BENCHMARK(BM_PowSameArguments)->ArgName("c_library")->Arg(0)->Arg(1);
BENCHMARK(BM_Exp)->ArgName("c_library")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
