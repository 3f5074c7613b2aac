// Statistics exports at 10^7 samples (compare with numpy_stats_peer.py).
// Run: build/bench/statistics_bench --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "ko_zeb.h"

namespace {

constexpr int64_t kSamples = 10000000;

// The lambda fills the vector once, on first use, and lets it be const afterwards. All benchmarks
// here read this same data, so their order does not affect the input.
const std::vector<double>& Samples() {
    static const std::vector<double> x = [] {
        // The fixed seed repeats the same data on every run with one standard library;
        // normal_distribution may give other values under a different one.
        std::mt19937_64 rng(2024);
        std::normal_distribution<double> normal(0.0, 1.0);
        std::vector<double> v(kSamples);
        for (double& s : v) s = normal(rng);
        return v;
    }();
    return x;
}

void BM_Mean(benchmark::State& state) {
    const auto& x = Samples();
    // The result lives outside the loop and is handed to DoNotOptimize on each pass, so the call
    // cannot be discarded as unused.
    double mean = 0;
    for (auto _ : state) {
        Mean(x.data(), kSamples, &mean);
        benchmark::DoNotOptimize(mean);
    }
}

void BM_RMS(benchmark::State& state) {
    const auto& x = Samples();
    double rms = 0;
    for (auto _ : state) {
        RMS(x.data(), kSamples, &rms);
        benchmark::DoNotOptimize(rms);
    }
}

void BM_Median(benchmark::State& state) {
    const auto& x = Samples();
    double median = 0;
    for (auto _ : state) {
        // The samples are const, so every pass meets the same unsorted order rather than data
        // rearranged by the pass before.
        Median(x.data(), kSamples, &median);
        benchmark::DoNotOptimize(median);
    }
}

void BM_VariancePopulation(benchmark::State& state) {
    const auto& x = Samples();
    double var = 0;
    for (auto _ : state) {
        VarianceStdDev(x.data(), kSamples, 1, &var, nullptr);
        benchmark::DoNotOptimize(var);
    }
}

void BM_Histogram100(benchmark::State& state) {
    const auto& x = Samples();
    // 100 bins over -4 to 4 are 0.08 wide. For a standard normal about 0.006 % of the values, some
    // 600 of 10^7, fall outside that range.
    std::vector<int64_t> counts(100);
    std::vector<double> centres(100);
    for (auto _ : state) {
        Histogram(x.data(), kSamples, counts.data(), centres.data(), 100, -4.0, 4.0);
        benchmark::DoNotOptimize(counts.data());
    }
}

void BM_MaxMin1D(benchmark::State& state) {
    const auto& x = Samples();
    double max = 0, min = 0;
    for (auto _ : state) {
        MaxMin1D(x.data(), kSamples, &max, nullptr, &min, nullptr);
        benchmark::DoNotOptimize(max);
    }
}

}  // namespace

BENCHMARK(BM_Mean)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RMS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Median)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VariancePopulation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Histogram100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaxMin1D)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
