// FFTSpectrumMagPhase at 2^16 and 2^20 samples, and SingleToneInfo at 2^16
// in units of one FFTEx of that length.
//
// Tone/...: FFTEx and SingleToneInfo run alternately in one loop, each call
// timed on its own; the counters give the median of each and the ratio of the
// medians. "held": a CreateFFTTable of the length keeps the plan in the cache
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

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Tone(benchmark::State& state, bool held) {
    const int64_t n = state.range(0);
    const auto x = Record(n);
    std::vector<complexnum> spectrum(n);
    FFTTable* table = CreateFFTTable(n);
    std::vector<double> fftex, tone;
    double f = 0, a = 0, p = 0;
    for (auto _ : state) {
        fftex.push_back(Seconds([&] { benchmark::DoNotOptimize(FFTEx(x.data(), n, n, table, 0, spectrum.data())); }));
        if (!held) DestroyFFTTable(table);
        tone.push_back(Seconds([&] { benchmark::DoNotOptimize(SingleToneInfo(x.data(), n, nullptr, &f, &a, &p, 1)); }));
        if (!held) table = CreateFFTTable(n);
    }
    DestroyFFTTable(table);
    if (std::fabs(f - 0.1234567) > 1e-6 || std::fabs(a - 1.3) > 1e-3) state.SkipWithError("wrong tone");
    state.counters["fftex_us"] = Median(fftex) * 1e6;
    state.counters["tone_us"] = Median(tone) * 1e6;
    state.counters["tone_in_fftex"] = Median(tone) / Median(fftex);
}

BENCHMARK(BM_MagPhase)->ArgsProduct({{1 << 16, 1 << 20}, {0, 1}})->ArgNames({"n", "window"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tone, held, true)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tone, unheld, false)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
