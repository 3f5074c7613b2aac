// The waveform measurements on a noisy square wave of 10^5 to 10^7 samples:
// each time should grow in proportion to n. The ratio against numpy's
// histogram + argmax is measured by measurement_numpy_peer.py, which runs
// both in one process, interleaved.
// Run: build/bench/measurement_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "ko_zeb.h"

namespace {

// A square wave of period 1000 samples between 0 and 1 with edges 20
// samples long and Gaussian noise of 0.01, the same as the peer script's.
std::vector<double> Square(int64_t n) {
    // The fixed seed repeats the same noise in every run, so timings from separate runs refer to
    // the same data.
    std::mt19937_64 rng(2024);
    std::normal_distribution<double> noise(0.0, 0.01);
    std::vector<double> y(n);
    for (int64_t i = 0; i < n; ++i) {
        const int64_t phase = i % 1000;
        double v = phase < 500 ? 0.0 : 1.0;
        // The falling ramp replaces the low level at the start of each period, continuing from the
        // high level that ended the previous one: phase 0 gives 1.0, phase 10 gives 0.5 and phase
        // 19 gives 0.05. The record therefore begins high.
        if (phase < 20) v = 1.0 - phase / 20.0;
        else if (phase >= 500 && phase < 520) v = (phase - 500) / 20.0;
        y[i] = v + noise(rng);
    }
    return y;
}

const std::vector<double>& Wave(int64_t n) {
    // Built once, on the first call, and shared by all the benchmarks, which must treat it as
    // read-only. Callers use just the first n samples, so n may not exceed 10000000; raising the
    // upper end of a Range below means raising this length too.
    static const std::vector<double> full = Square(10000000);
    (void)n;
    return full;
}

void BM_StateLevels(benchmark::State& state) {
    const int64_t n = state.range(0);
    const auto& y = Wave(n);
    double high, low, amplitude, range;
    for (auto _ : state) {
        StateLevels(y.data(), n, 0, 10, &high, &low, &amplitude, &range);
        benchmark::DoNotOptimize(high);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_TransitionMeasurement(benchmark::State& state) {
    const int64_t n = state.range(0);
    const auto& y = Wave(n);
    std::array<double, 21> o;
    // The last rising transition of the record.
    const int64_t k = n / 1000 - 1;
    // k grows with the record, 99 for 100000 samples, so the wanted transition stays near the end
    // and the search cannot finish early on long inputs.
    for (auto _ : state) {
        TransitionMeasurement(y.data(), n, 1, k, 1, 0, 10, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7],
                              &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17], &o[18],
                              &o[19], &o[20], 0.0, 1.0, 10.0, 50.0, 90.0);
        benchmark::DoNotOptimize(o.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_MaxMinMeasWithTime(benchmark::State& state) {
    const int64_t n = state.range(0);
    const auto& y = Wave(n);
    double max, min, p2p, maxTime, minTime;
    for (auto _ : state) {
        MaxMinMeasWithTime(y.data(), n, &max, &min, &p2p, &maxTime, &minTime, 0.0, 1.0);
        benchmark::DoNotOptimize(max);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_CrossPoint(benchmark::State& state) {
    const int64_t n = state.range(0);
    const auto& y = Wave(n);
    // The second waveform is a constant at mid-height, so without noise the square wave meets it
    // on every ramp, at phases 10 and 510. It is filled before the loop to keep that cost out of
    // the timing.
    const std::vector<double> half(n, 0.5);
    double time, value;
    int32_t found;
    for (auto _ : state) {
        // The last argument scales with n, 50000 for 100000 samples, instead of staying at a fixed
        // place as the record grows.
        CrossPoint(y.data(), half.data(), n, &time, &value, &found, 0.0, 1.0, n / 2.0);
        benchmark::DoNotOptimize(time);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_AverageWfms(benchmark::State& state) {
    const int64_t n = state.range(0);
    const auto& y = Wave(n);
    // The record is treated as 10 waveforms of n / 10 samples, so 100000 samples become 10 of
    // 10000. Every registered n is a multiple of 10, so the division drops nothing.
    std::vector<double> out(n / 10);
    for (auto _ : state) {
        AverageWfms(y.data(), 10, n / 10, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    // Items count the n input samples, not the n / 10 averaged outputs.
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// RangeMultiplier has to come before Range, which expands its sizes when called; here they are
// 100000, 1000000 and 10000000, the last being the full length of the shared wave.
BENCHMARK(BM_StateLevels)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransitionMeasurement)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaxMinMeasWithTime)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossPoint)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AverageWfms)->RangeMultiplier(10)->Range(100000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
