// The filters on 10^7 samples (design and filtering) and the design alone
// (one sample), in ns per sample and per call. scipy's sosfilt of the same
// designs, timed in one process with these exports, comes from
// bench/filter_scipy_peer.py.
//
// Run: build/bench/filter_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ko_zeb.h"

namespace {

// Every case in kCases wraps one library filter in the common Filter signature, and RegisterAll
// registers each case twice while static objects are initialised, before main parses the command
// line. BM_Filter runs the case over a long two-tone signal, so the per-sample work dominates.
// BM_Design runs the same case on a single sample, which leaves mostly the fixed cost of a call.
constexpr int64_t kSamples = 10000000;
constexpr double kFs = 48000;

using Filter = std::function<errnum(const double*, int64_t, double*)>;

struct Case {
    const char* name;
    Filter run;
};

const Case kCases[] = {
    {"Bw_LPF/order8", [](const double* x, int64_t n, double* y) {
         // The cast only removes const to fit the parameter. Both benchmarks pass const data, so
         // this case relies on the call reading x and not writing it.
         return Bw_LPF(const_cast<double*>(x), n, 8, y, kFs, 1000);
     }},
    {"Elp_LPF/order6", [](const double* x, int64_t n, double* y) {
         return Elp_LPF(const_cast<double*>(x), n, 6, y, kFs, 1000, 1, 60);
     }},
    {"LowPassBessel/order8",
     [](const double* x, int64_t n, double* y) { return LowPassBesselFilter(x, n, 8, y, kFs, 1000); }},
    {"BandPassBessel/order8",
     [](const double* x, int64_t n, double* y) { return BandPassBesselFilter(x, n, 8, y, kFs, 500, 2000); }},
};

std::vector<double> Signal(int64_t n) {
    std::vector<double> x(n);
    // At 48000 samples per second the tones lie near 7.6 Hz and 6875 Hz, one on each side of the
    // 1000 cutoff and both outside the 500 to 2000 band.
    for (int64_t t = 0; t < n; ++t) x[t] = std::sin(0.001 * t) + 0.25 * std::sin(0.9 * t);
    return x;
}

void BM_Filter(benchmark::State& state, const Filter& filter) {
    const std::vector<double> x = Signal(kSamples);
    std::vector<double> y(kSamples);
    for (auto _ : state) {
        if (filter(x.data(), kSamples, y.data()) != 0) state.SkipWithError("filter failed");
        benchmark::DoNotOptimize(y.data());
    }
    // The rate flag multiplies by the iterations and divides by the elapsed time, and kInvert
    // turns samples per second into seconds per sample: a 50 ms pass over 10^7 samples shows as 5
    // ns.
    state.counters["per_sample"] = benchmark::Counter(static_cast<double>(kSamples),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void BM_Design(benchmark::State& state, const Filter& filter) {
    const double x = 1.0;
    double y = 0.0;
    for (auto _ : state) {
        if (filter(&x, 1, &y) != 0) state.SkipWithError("filter failed");
        benchmark::DoNotOptimize(y);
    }
}

int RegisterAll() {
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string("Filter/") + c.name).c_str(), BM_Filter, c.run)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Design/") + c.name).c_str(), BM_Design, c.run)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}

// The value is unused; initialising it is what runs RegisterAll. Objects in one source file are
// initialised in order of definition, so this must stay below kCases or the loop would read an
// unconstructed table.
const int kRegistered = RegisterAll();

}  // namespace

BENCHMARK_MAIN();
