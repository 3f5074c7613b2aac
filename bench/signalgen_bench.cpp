// Noise and waveform exports at 10^7 samples (compare with numpy_stats_peer.py).
// Run: build/bench/signalgen_bench --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ko_zeb.h"

namespace {

// At 8 bytes a sample this is an 80 MB buffer, which is why the benchmarks share one instead of
// each allocating its own.
constexpr int64_t kSamples = 10000000;

// The vector is allocated and zeroed on the first call. Each benchmark calls this before its
// timing loop, so that cost stays out of the measurements; contents left by an earlier benchmark
// are simply overwritten.
std::vector<double>& Output() {
    static std::vector<double> out(kSamples);
    return out;
}

void BM_UniformNoise(benchmark::State& state) {
    auto& out = Output();
    for (auto _ : state) {
        UniformNoise(kSamples, 0, out.data());
        // Passing the pointer makes the buffer count as used, so the compiler cannot drop the
        // writes.
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_WhiteNoise(benchmark::State& state) {
    auto& out = Output();
    for (auto _ : state) {
        WhiteNoise(kSamples, 0, out.data(), 1.0);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_GaussNoise(benchmark::State& state) {
    auto& out = Output();
    for (auto _ : state) {
        GaussNoise(kSamples, 0, out.data(), 1.0);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_SineWave(benchmark::State& state) {
    auto& out = Output();
    // Declared outside the loop and passed by address, so a phase written back by one pass is
    // where the next one starts.
    double phase = 0;
    for (auto _ : state) {
        SineWave(kSamples, &phase, out.data(), 1.0, 0.001234);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_SquareWave(benchmark::State& state) {
    auto& out = Output();
    double phase = 0;
    for (auto _ : state) {
        SquareWave(kSamples, &phase, out.data(), 1.0, 0.001234, 30.0);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_TriangleWave(benchmark::State& state) {
    auto& out = Output();
    double phase = 0;
    for (auto _ : state) {
        TriangleWave(kSamples, &phase, out.data(), 1.0, 0.001234);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_RampLinear(benchmark::State& state) {
    auto& out = Output();
    for (auto _ : state) {
        Ramp(kSamples, out.data(), -1.0, 1.0);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_RampLogarithmic(benchmark::State& state) {
    auto& out = Output();
    for (auto _ : state) {
        // Both ends are positive because a logarithmic ramp cannot reach or cross zero; 1e-3 to
        // 1e3 spans six decades.
        RampWithRampType(kSamples, 0, 1, out.data(), 1e-3, 1e3);
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

// The unit changes only the display: 10 ms for 10^7 samples is 1 ns per sample.
BENCHMARK(BM_UniformNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhiteNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GaussNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SineWave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SquareWave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangleWave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RampLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RampLogarithmic)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
