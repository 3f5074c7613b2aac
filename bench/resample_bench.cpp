// The variable-rate resampler on a stream of 10^6 samples at the ratio
// 160/147 with the default filter, beside libsamplerate (best and medium sinc
// quality; left out where the library is not installed) and
// scipy.signal.resample_poly (bench/resample_scipy_peer.py, run from here).
// Each reports its time and the SINAD of a sine at 0.1 cycles/sample: the
// residual of a least-squares fit of a sine at the known output frequency,
// away from the ends.
//
// Run: build/bench/resample_bench --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
//      --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ko_zeb.h"

#ifdef KOZEB_HAVE_SAMPLERATE
#include <samplerate.h>
#endif

namespace {

constexpr int64_t kSamples = 1000000;
constexpr double kUp = 160, kDown = 147;
constexpr double kFrequency = 0.1;
constexpr size_t kEdge = 2000;
constexpr double kTwoPi = 6.283185307179586476925286766559;

std::vector<double> Sine() {
    std::vector<double> x(kSamples);
    for (int64_t k = 0; k < kSamples; ++k) x[k] = std::sin(kTwoPi * kFrequency * k);
    return x;
}

// SINAD in dB of y against the best sine at the output frequency.
template <class T>
double Sinad(const T* y, size_t count) {
    const double w = kTwoPi * kFrequency * kDown / kUp;
    long double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    for (size_t k = kEdge; k + kEdge < count; ++k) {
        const long double s = std::sin(w * k), c = std::cos(w * k);
        ss += s * s, sc += s * c, cc += c * c, ys += y[k] * s, yc += y[k] * c;
    }
    const long double det = ss * cc - sc * sc;
    const long double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    long double signal = 0, noise = 0;
    for (size_t k = kEdge; k + kEdge < count; ++k) {
        const long double fit = a * std::sin(w * k) + b * std::cos(w * k);
        signal += fit * fit;
        noise += (y[k] - fit) * (y[k] - fit);
    }
    return static_cast<double>(10 * std::log10(signal / noise));
}

void Report(benchmark::State& state, size_t outputs, double sinad) {
    state.counters["outputs"] = static_cast<double>(outputs);
    state.counters["SINAD_dB"] = sinad;
    state.counters["ns_per_output"] = benchmark::Counter(static_cast<double>(outputs),
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

// One stream through ResampleVariable, in calls of `chunk` samples with the
// times they reach (0: one call). The arrays are handed back to every call.
void BM_KoZeb(benchmark::State& state) {
    const int64_t chunk = state.range(0) > 0 ? state.range(0) : kSamples;
    const std::vector<double> x = Sine();
    std::vector<double> t;
    for (int64_t j = 0; j * kDown / kUp < kSamples; ++j) t.push_back(j * kDown / kUp);
    ResampleState* rs = CreateResampleState(1, 1, 0, 0, 0);
    double* xOut = nullptr;
    double* yOut = nullptr;
    int64_t count = 0;
    std::vector<double> collected;
    auto stream = [&](bool collect) {
        ResetResampleState(rs);
        size_t next = 0;
        for (int64_t from = 0; from < kSamples; from += chunk) {
            const int64_t n = std::min(chunk, kSamples - from);
            const size_t last = std::lower_bound(t.begin() + next, t.end(), static_cast<double>(from + n)) - t.begin();
            if (ResampleVariable(x.data() + from, n, t.data() + next, last - next, &xOut, &yOut, &count, rs) != 0) {
                state.SkipWithError("ResampleVariable failed");
            }
            if (collect) collected.insert(collected.end(), yOut, yOut + count);
            next = last;
        }
    };
    for (auto _ : state) {
        stream(false);
        benchmark::DoNotOptimize(yOut);
    }
    stream(true);
    Report(state, collected.size(), Sinad(collected.data(), collected.size()));
    DestroyResampleState(rs, xOut, yOut);
}
BENCHMARK(BM_KoZeb)->Arg(0)->Arg(262144)->Arg(4096)->Unit(benchmark::kMillisecond)->ArgName("chunk");

#ifdef KOZEB_HAVE_SAMPLERATE
// libsamplerate at its best: one call over the whole float stream, the
// converter made once and reset per run.
void BM_Samplerate(benchmark::State& state) {
    const int converter = static_cast<int>(state.range(0));
    const std::vector<double> sine = Sine();
    const std::vector<float> in(sine.begin(), sine.end());
    std::vector<float> out(static_cast<size_t>(kSamples * kUp / kDown) + 1000);
    int error = 0;
    SRC_STATE* src = src_new(converter, 1, &error);
    SRC_DATA data{};
    for (auto _ : state) {
        src_reset(src);
        data = SRC_DATA{in.data(), out.data(), kSamples, static_cast<long>(out.size()), 0, 0, 1, kUp / kDown};
        if (src_process(src, &data) != 0) state.SkipWithError("src_process failed");
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, static_cast<size_t>(data.output_frames_gen), Sinad(out.data(), data.output_frames_gen));
    src_delete(src);
}
BENCHMARK(BM_Samplerate)->Arg(SRC_SINC_BEST_QUALITY)->Arg(SRC_SINC_MEDIUM_QUALITY)->ArgName("converter")
    ->Unit(benchmark::kMillisecond);
#endif

// scipy.signal.resample_poly, timed by its own script (the median of its
// runs), so that all peers come from one benchmark run.
void BM_ScipyResamplePoly(benchmark::State& state) {
    const std::string source = __FILE__;
    const std::string script = source.substr(0, source.find_last_of('/') + 1) + "resample_scipy_peer.py";
    for (auto _ : state) {
        double seconds = 0, sinad = 0;
        FILE* peer = popen(("/usr/bin/python3 " + script).c_str(), "r");
        const bool read = peer && std::fscanf(peer, "%lf %lf", &seconds, &sinad) == 2;
        if (peer) pclose(peer);
        if (!read) {
            state.SkipWithError("the scipy peer did not run");
            break;
        }
        state.SetIterationTime(seconds);
        state.counters["SINAD_dB"] = sinad;
    }
}
BENCHMARK(BM_ScipyResamplePoly)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
