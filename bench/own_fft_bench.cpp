// The own FFT against FFTW on the same data.
//
// Timing (Google Benchmark): FFTEx with a caller-held table; FFTW's real to
// complex transform with an estimate plan made in advance, plus the
// conjugate fill of the upper half so that both give the full spectrum; and
// the cost of building a plan of the length (nothing else holding it).
//   build/bench/own_fft_bench --benchmark_filter=. --benchmark_min_time=0.2
//
// Accuracy: with --accuracy, prints the L2 relative error of both against a
// long-double DFT (all bins up to 3000, a spread sample of bins beyond) for
// uniform input in [-0.5, 0.5), and exits.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "ko_zeb.h"
#include "own_fft_reference.h"

namespace {

const int64_t kLengths[] = {64, 1000, 1024, 4096, 65536, 100000, 1000000, 1 << 20, 65537, 1000003, 47 << 14};

// FFTW's real transform completed to the full spectrum.
struct FftwFull {
    int64_t n;
    double* in;
    fftw_complex* out;
    fftw_plan plan;

    explicit FftwFull(int64_t length) : n(length) {
        in = fftw_alloc_real(n);
        out = fftw_alloc_complex(n);
        plan = fftw_plan_dft_r2c_1d(static_cast<int>(n), in, out, FFTW_ESTIMATE);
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

void BM_OwnFFTEx(benchmark::State& state) {
    const int64_t n = state.range(0);
    const auto x = own_fft_test::UniformSignal(n, 1);
    std::vector<complexnum> out(n);
    FFTTable* table = CreateFFTTable(n);
    for (auto _ : state) {
        FFTEx(x.data(), n, n, table, 0, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    DestroyFFTTable(table);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_FftwR2CFull(benchmark::State& state) {
    const int64_t n = state.range(0);
    FftwFull fftw(n);
    const auto x = own_fft_test::UniformSignal(n, 1);
    std::memcpy(fftw.in, x.data(), sizeof(double) * n);
    for (auto _ : state) {
        fftw.Run();
        benchmark::DoNotOptimize(fftw.out);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_OwnPlanBuild(benchmark::State& state) {
    const int64_t n = state.range(0);
    for (auto _ : state) {
        FFTTable* table = CreateFFTTable(n);
        benchmark::DoNotOptimize(table);
        DestroyFFTTable(table);
    }
}

// Each length's three measurements run back to back, so that both
// transforms see the same machine load.
void RegisterAll() {
    for (int64_t n : kLengths) {
        benchmark::RegisterBenchmark("OwnFFTEx", BM_OwnFFTEx)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("FftwR2CFull", BM_FftwR2CFull)->Arg(n)->Unit(benchmark::kMicrosecond);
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
        FftwFull fftw(n);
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
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--accuracy") == 0) {
            PrintAccuracy();
            return 0;
        }
    }
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
