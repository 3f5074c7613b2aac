// Spline evaluation and running integrals at scale. The scipy side is
// bench/calculus_linalg_peer.py.
//
// Run: build/bench/calculus_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "ko_zeb.h"

namespace {

// Each benchmark builds its input and buffers before the timed loop and then times a single
// library routine, so setup never enters the figures. The spline work is split in two: BM_Spline
// times filling y2, while BM_SpInterp fills y2 once beforehand and times only the lookups that
// read it. Items processed are iterations times points, which makes rates comparable between
// benchmarks of different sizes.
constexpr int64_t kKnots = 1000;
constexpr int64_t kQueries = 1000000;
constexpr int64_t kSamples = 10000000;

// 10^6 evaluations of a natural spline through 1000 knots of sin(x) on [0, 10].
void BM_SpInterp(benchmark::State& state) {
    std::vector<double> x(kKnots), y(kKnots), y2(kKnots);
    for (int64_t k = 0; k < kKnots; ++k) {
        // Dividing by kKnots - 1 puts the last knot on the end of the interval: k = 999 gives 9990
        // / 999 = 10.
        x[k] = 10.0 * k / (kKnots - 1);
        y[k] = std::sin(x[k]);
    }
    Spline(x.data(), y.data(), kKnots, y2.data(), 1e30, 1e30);
    std::vector<double> queries(kQueries), values(kQueries);
    // Dividing by kQueries keeps every query within the knots: the last is 9.99999, below the
    // final knot at 10.
    for (int64_t i = 0; i < kQueries; ++i) queries[i] = 10.0 * i / kQueries;
    for (auto _ : state) {
        for (int64_t i = 0; i < kQueries; ++i) SpInterp(x.data(), y.data(), y2.data(), kKnots, &values[i], queries[i]);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_Spline(benchmark::State& state) {
    const int64_t n = state.range(0);
    std::vector<double> x(n), y(n), y2(n);
    for (int64_t k = 0; k < n; ++k) {
        x[k] = static_cast<double>(k);
        y[k] = std::sin(0.01 * k);
    }
    for (auto _ : state) {
        Spline(x.data(), y.data(), n, y2.data(), 1e30, 1e30);
        benchmark::DoNotOptimize(y2.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Integrate of 10^7 samples by the rule given as the argument.
void BM_Integrate(benchmark::State& state) {
    const int rule = static_cast<int>(state.range(0));
    std::vector<double> x(kSamples), out(kSamples);
    for (int64_t i = 0; i < kSamples; ++i) x[i] = std::sin(1e-4 * i);
    for (auto _ : state) {
        Integrate(x.data(), kSamples, rule, out.data(), 1e-3);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

}  // namespace

BENCHMARK(BM_SpInterp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spline)->Arg(1000000)->Unit(benchmark::kMillisecond);
// DenseRange includes both ends, so this registers six runs, rules 0 to 5.
BENCHMARK(BM_Integrate)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
