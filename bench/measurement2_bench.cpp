// Pulse, cycle mean and RMS, and area measurements on long pulse trains.
// The numpy side doing the comparable work is bench/measurement2_peer.py.
//
// Run (from a build with -DKOZEB_BENCH=ON):
//   build/bench/measurement2_bench --benchmark_repetitions=5
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "ko_zeb.h"

namespace {

constexpr int64_t kPeriod = 1000;

// Pulses of period 1000 samples, 400 high, with ramps of 10 samples and a
// small ripple: the same train as the peer script.
std::vector<double> PulseTrain(int64_t n) {
    std::vector<double> y(n);
    for (int64_t i = 0; i < n; ++i) {
        const int64_t phase = i % kPeriod;
        double v = 0.0;
        if (phase < 10) {
            v = phase / 10.0;
        } else if (phase < 400) {
            v = 1.0;
        } else if (phase < 410) {
            v = 1.0 - (phase - 400) / 10.0;
        }
        y[i] = v + 0.01 * std::sin(0.37 * static_cast<double>(i));
    }
    return y;
}

// References of the pulse and cycle measurements by the second argument:
// absolute (0.1, 0.5, 0.9: the crossing search alone, the work the numpy side
// does) or percent (10, 50, 90: the state levels by histogram first).
struct References {
    int units;
    double low, mid, high;
};
References ReferencesOf(const benchmark::State& state) {
    return state.range(1) == 0 ? References{0, 0.1, 0.5, 0.9} : References{1, 10, 50, 90};
}

// The last whole pulse of the train: the crossings up to that pulse.
void BM_PulseMeasurement(benchmark::State& state) {
    const int64_t n = state.range(0);
    const References r = ReferencesOf(state);
    const auto y = PulseTrain(n);
    const int64_t lastPulse = n / kPeriod - 1;
    double out[12];
    for (auto _ : state) {
        const errnum s = PulseMeasurement(y.data(), n, 1, lastPulse, r.units, 0, 100, out, out + 1, out + 2,
                                          out + 3, out + 4, out + 5, out + 6, out + 7, out + 8, out + 9, out + 10,
                                          out + 11, 0.0, 1e-6, r.low, r.mid, r.high);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(out[5]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Mean and RMS over every whole cycle.
void BM_CycleRMSAverageAllCycles(benchmark::State& state) {
    const int64_t n = state.range(0);
    const References r = ReferencesOf(state);
    const auto y = PulseTrain(n);
    double out[7];
    for (auto _ : state) {
        const errnum s = CycleRMSAverage(y.data(), n, 0, r.units, 0, 100, out, out + 1, out + 2, out + 3, out + 4,
                                         out + 5, out + 6, 0.0, 1e-6, r.high, r.mid, r.low);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(out[1]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Trapezoid area over every whole cycle between crossings of 0.5.
void BM_AreaAllCycles(benchmark::State& state) {
    const int64_t n = state.range(0);
    const auto y = PulseTrain(n);
    double out[4];
    int32_t cycles = 0;
    for (auto _ : state) {
        const errnum s = Area(y.data(), n, 0, 0, 0, 100, 0, out, out + 1, out + 2, out + 3, &cycles, 0.0, 1e-6, 0.5);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(out[1]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_PulseMeasurement)
    ->ArgsProduct({{100000, 1000000, 10000000}, {0, 1}})
    ->ArgNames({"n", "percent"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CycleRMSAverageAllCycles)
    ->ArgsProduct({{100000, 1000000, 10000000}, {0, 1}})
    ->ArgNames({"n", "percent"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaAllCycles)->ArgName("n")->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
