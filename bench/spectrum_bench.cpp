// FFTSpectrumMagPhase at 2^16 and 2^20 samples, and SingleToneInfo at 2^16
// in units of one FFTEx of that length.
//
// Tone/...: FFTEx and SingleToneInfo run alternately in one loop, each call
// timed on its own; the counters give the median of each and the ratio of the
// medians, by wall-clock and by the thread's CPU time. "held": a CreateFFTTable of the length keeps the plan in the cache
// (FFTEx also transforms with it); "unheld": every SingleToneInfo call builds
// and frees the plan (FFTEx still uses the held table as the unit).
// The numpy peer of FFTSpectrumMagPhase is bench/spectrum_numpy_peer.py, which
// interleaves the library (through ctypes) with numpy on the same data.
//
// Run: build/bench/spectrum_bench --benchmark_repetitions=9
//        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include "ko_zeb.h"

namespace {

std::vector<double> Record(int64_t n) {
    std::vector<double> x(static_cast<size_t>(n));
    for (int64_t t = 0; t < n; ++t) {
        x[t] = 1.3 * std::sin(2 * M_PI * 0.1234567 * t + 0.4) + 0.01 * std::cos(0.001 * t * t);
    }
    return x;
}

// FFTSpectrumMagPhase one-sided, linear, radians; the window (when there is
// one) is applied in place, so the record is restored before each call.
void BM_MagPhase(benchmark::State& state) {
    const int64_t n = state.range(0);
    const intnum window = static_cast<intnum>(state.range(1));
    const auto pristine = Record(n);
    auto x = pristine;
    std::vector<double> mag(n / 2 + 1), phase(n / 2 + 1);
    int32_t count = 0;
    for (auto _ : state) {
        if (window != 0) std::memcpy(x.data(), pristine.data(), sizeof(double) * n);
        if (FFTSpectrumMagPhase(x.data(), n, window, 1, 0, 0, 0, mag.data(), phase.data(), &count, 0) != 0) {
            state.SkipWithError("FFTSpectrumMagPhase failed");
        }
        benchmark::DoNotOptimize(mag.data());
        benchmark::DoNotOptimize(phase.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

double ThreadCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// The wall-clock and the thread's CPU time of one call.
struct CallTimes {
    std::vector<double> wall, cpu;
    template <class F>
    void Time(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = ThreadCpuSeconds();
        f();
        cpu.push_back(ThreadCpuSeconds() - startCpu);
        wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
};

void BM_Tone(benchmark::State& state, bool held) {
    const int64_t n = state.range(0);
    const auto x = Record(n);
    std::vector<complexnum> spectrum(n);
    FFTTable* table = CreateFFTTable(n);
    CallTimes fftex, tone;
    double f = 0, a = 0, p = 0;
    for (auto _ : state) {
        fftex.Time([&] { benchmark::DoNotOptimize(FFTEx(x.data(), n, n, table, 0, spectrum.data())); });
        if (!held) DestroyFFTTable(table);
        tone.Time([&] { benchmark::DoNotOptimize(SingleToneInfo(x.data(), n, nullptr, &f, &a, &p, 1)); });
        if (!held) table = CreateFFTTable(n);
    }
    DestroyFFTTable(table);
    if (std::fabs(f - 0.1234567) > 1e-6 || std::fabs(a - 1.3) > 1e-3) state.SkipWithError("wrong tone");
    state.counters["fftex_us"] = Median(fftex.wall) * 1e6;
    state.counters["tone_us"] = Median(tone.wall) * 1e6;
    state.counters["tone_in_fftex"] = Median(tone.wall) / Median(fftex.wall);
    state.counters["cpu_tone_in_fftex"] = Median(tone.cpu) / Median(fftex.cpu);
}

BENCHMARK(BM_MagPhase)->ArgsProduct({{1 << 16, 1 << 20}, {0, 1}})->ArgNames({"n", "window"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tone, held, true)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tone, unheld, false)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
