// The own FFT against FFTW at its best, on the same data.
//
// For every length the library plans first (CreateFFTTable, held for the
// whole run, and a few warm-up transforms); only then does FFTW make its
// FFTW_MEASURE plan. FFTW's wisdom is process-wide, so a plan made earlier
// would hand its measurements to anything the library asked of FFTW.
// FFTW's real-to-complex transform is completed to the full spectrum by the
// conjugate fill, so both sides write the n bins FFTEx writes.
//
// Both methods of every length are interleaved at random with repetitions,
// and the table printed at the end gives the medians and their ratio:
//   build-bench/bench/own_fft_bench --benchmark_repetitions=15
//     --benchmark_enable_random_interleaving=true --benchmark_min_time=0.05
// The cost of building a plan (nothing else holding the length) is timed by
//   build-bench/bench/own_fft_bench --build
//
// Accuracy: with --accuracy, prints the L2 relative error of both against a
// long-double DFT (all bins up to 3000, a spread sample of bins beyond) for
// uniform input in [-0.5, 0.5), and exits.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ko_zeb.h"
#include "own_fft_reference.h"

namespace {

const int64_t kLengths[] = {64,         1024,    4096,  65536,   100000,       1000000,
                            int64_t{1} << 20, 10007, 65537, 1000003, int64_t{47} << 14};

// FFTW's real transform completed to the full spectrum.
struct FftwFull {
    int64_t n;
    double* in;
    fftw_complex* out;
    fftw_plan plan;

    FftwFull(int64_t length, unsigned flags) : n(length) {
        in = fftw_alloc_real(n);
        out = fftw_alloc_complex(n);
        plan = fftw_plan_dft_r2c_1d(static_cast<int>(n), in, out, flags);
    }
    ~FftwFull() {
        fftw_destroy_plan(plan);
        fftw_free(in);
        fftw_free(out);
    }
    void Run() {
        fftw_execute(plan);
        for (int64_t k = n / 2 + 1; k < n; ++k) {
            out[k][0] = out[n - k][0];
            out[k][1] = -out[n - k][1];
        }
    }
};

// One length, prepared in the order the header comment gives.
struct Case {
    int64_t n;
    std::vector<double> x;
    std::vector<complexnum> out;
    FFTTable* table;
    std::unique_ptr<FftwFull> fftw;

    explicit Case(int64_t length) : n(length), x(own_fft_test::UniformSignal(length, 1)), out(length) {
        table = CreateFFTTable(n);
        for (int i = 0; i < 3; ++i) FFTEx(x.data(), n, n, table, 0, out.data());
        fftw = std::make_unique<FftwFull>(n, FFTW_MEASURE);
        std::memcpy(fftw->in, x.data(), sizeof(double) * n);
    }
    ~Case() { DestroyFFTTable(table); }
};

void BM_OwnFFTEx(benchmark::State& state, Case* c) {
    for (auto _ : state) {
        FFTEx(c->x.data(), c->n, c->n, c->table, 0, c->out.data());
        benchmark::DoNotOptimize(c->out.data());
    }
    state.SetItemsProcessed(state.iterations() * c->n);
}

void BM_FftwMeasure(benchmark::State& state, Case* c) {
    for (auto _ : state) {
        c->fftw->Run();
        benchmark::DoNotOptimize(c->fftw->out);
    }
    state.SetItemsProcessed(state.iterations() * c->n);
}

void BM_OwnPlanBuild(benchmark::State& state) {
    const int64_t n = state.range(0);
    for (auto _ : state) {
        FFTTable* table = CreateFFTTable(n);
        benchmark::DoNotOptimize(table);
        DestroyFFTTable(table);
    }
}

// The console output, and then one line per length: the median of each
// method and the ratio own / FFTW.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name != "median") continue;
            // Names are method/length.
            const std::string& name = run.run_name.function_name;
            const size_t slash = name.find('/');
            if (slash == std::string::npos) continue;
            medians_[std::stoll(name.substr(slash + 1))][name.substr(0, slash)] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%10s %14s %14s %8s\n", "n", "own FFTEx us", "FFTW MEASURE", "ratio");
        for (const auto& [n, times] : medians_) {
            const auto own = times.find("OwnFFTEx");
            const auto peer = times.find("FftwMeasure");
            if (own == times.end() || peer == times.end()) continue;
            std::printf("%10lld %14.2f %14.2f %8.2f\n", static_cast<long long>(n), own->second, peer->second,
                        own->second / peer->second);
        }
    }

private:
    std::map<int64_t, std::map<std::string, double>> medians_;
};

std::vector<std::unique_ptr<Case>> RegisterTransforms() {
    std::vector<std::unique_ptr<Case>> cases;
    for (int64_t n : kLengths) {
        cases.push_back(std::make_unique<Case>(n));
        Case* c = cases.back().get();
        const std::string arg = "/" + std::to_string(n);
        benchmark::RegisterBenchmark(("OwnFFTEx" + arg).c_str(), BM_OwnFFTEx, c)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("FftwMeasure" + arg).c_str(), BM_FftwMeasure, c)
            ->Unit(benchmark::kMicrosecond);
    }
    return cases;
}

void RegisterPlanBuilds() {
    for (int64_t n : kLengths) {
        benchmark::RegisterBenchmark("OwnPlanBuild", BM_OwnPlanBuild)->Arg(n)->Unit(benchmark::kMicrosecond);
    }
}

// ---- accuracy ---------------------------------------------------------------

void PrintAccuracy() {
    const int64_t lengths[] = {1,    2,    3,    5,    7,    16,   23,   47,    53,    64,    100,     107,
                               128,  667,  736,  1000, 1024, 1058, 2438, 2491,  2809,  4096,  14045,   65536,
                               65537, 100000, 100003, 47 << 14, 1 << 20, 1000000, 1000003};
    std::printf("%10s %14s %14s %8s\n", "n", "own FFTEx", "FFTW r2c", "ratio");
    for (int64_t n : lengths) {
        const auto x = own_fft_test::UniformSignal(n, 42);
        std::vector<complexnum> own(n);
        FFTEx(x.data(), n, n, nullptr, 0, own.data());
        FftwFull fftw(n, FFTW_ESTIMATE);
        std::memcpy(fftw.in, x.data(), sizeof(double) * n);
        fftw.Run();
        const std::vector<own_fft_test::LongComplex> exactInput(x.begin(), x.end());
        const auto roots = own_fft_test::UnitRoots(n, -1);
        own_fft_test::L2Error ownErr, fftwErr;
        const int64_t step = n <= 3000 ? 1 : n / 157 + 1;
        for (int64_t k = 0; k < n; k += step) {
            const auto exact = own_fft_test::DirectBin(exactInput, roots, k);
            ownErr.Add({own[k].re, own[k].im}, exact);
            fftwErr.Add({fftw.out[k][0], fftw.out[k][1]}, exact);
        }
        const double a = ownErr.Relative();
        const double b = fftwErr.Relative();
        std::printf("%10lld %14.3e %14.3e %8.2f\n", static_cast<long long>(n), a, b, b > 0 ? a / b : 0.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool build = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--accuracy") == 0) {
            PrintAccuracy();
            return 0;
        }
        if (std::strcmp(argv[i], "--build") == 0) build = true;
    }
    benchmark::Initialize(&argc, argv);
    std::vector<std::unique_ptr<Case>> cases;
    if (build) {
        RegisterPlanBuilds();
    } else {
        cases = RegisterTransforms();
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
