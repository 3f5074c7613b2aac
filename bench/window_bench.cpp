// Every window family applied to 10^6 samples in DBL and SGL, in ns per
// sample. The scipy.signal.windows times for the same windows come from
// bench/window_scipy_peer.py.
//
// Run: build/bench/window_bench --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ko_zeb.h"

namespace {

constexpr int64_t kSamples = 1000000;

struct Family {
    const char* name;
    intnum type;
    double param;
};

const Family kFamilies[] = {
    {"Hann", 1, 0},          {"FlatTop", 6, 0},        {"BlackmanHarris7", 8, 0}, {"TaperedCosine", 12, 0.2},
    {"Triangle", 30, 0},     {"BartlettHann", 31, 0},  {"Bohman", 32, 0},         {"Parzen", 33, 0},
    {"Welch", 34, 0},        {"Kaiser", 60, 8.6},      {"DolphChebyshev", 61, 60}, {"Gaussian", 62, 0.2},
    {"Force", 64, 50},       {"Exponential", 65, 0.1},
};

void PerSample(benchmark::State& state) {
    state.counters["per_sample"] = benchmark::Counter(static_cast<double>(kSamples),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

template <class Real>
void BM_Window(benchmark::State& state, Family f, int symmetric, int scaled) {
    std::vector<Real> x(kSamples, Real(1));
    for (auto _ : state) {
        // windows are applied in place: values stay finite over repeated runs
        // only for the families without zeros, so refill when needed
        state.PauseTiming();
        std::fill(x.begin(), x.end(), Real(1));
        state.ResumeTiming();
        errnum status;
        if constexpr (sizeof(Real) == sizeof(double)) {
            status = DBLAllWin(x.data(), kSamples, f.type, scaled, symmetric, f.param);
        } else {
            status = SGLAllWin(x.data(), kSamples, f.type, scaled, symmetric, static_cast<float>(f.param));
        }
        if (status != 0) state.SkipWithError("window failed");
        benchmark::DoNotOptimize(x.data());
    }
    PerSample(state);
}

int RegisterAll() {
    for (const auto& f : kFamilies) {
        benchmark::RegisterBenchmark((std::string("DBL/") + f.name).c_str(), BM_Window<double>, f, 0, 0);
        benchmark::RegisterBenchmark((std::string("SGL/") + f.name).c_str(), BM_Window<float>, f, 0, 0);
    }
    benchmark::RegisterBenchmark("DBL/Kaiser/scaled", BM_Window<double>, kFamilies[9], 0, 1);
    benchmark::RegisterBenchmark("DBL/Hann/symmetric", BM_Window<double>, kFamilies[0], 1, 0);
    benchmark::RegisterBenchmark("DBL/DolphChebyshev/symmetric", BM_Window<double>, kFamilies[10], 1, 0);
    return 0;
}

const int kRegistered = RegisterAll();

}  // namespace

BENCHMARK_MAIN();
