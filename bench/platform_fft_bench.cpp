// DBLFFT, CDBFFT and SGLFFT per call, beside FFTW executing a plan prepared
// in advance (FFTW_ESTIMATE) on the same data. The real peers also fill the
// upper half of the spectrum by conjugate symmetry, as the exports do.
//
// Run: build/bench/platform_fft_bench --benchmark_min_time=0.2
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <complex>
#include <vector>

#include "ko_zeb.h"

namespace {

const std::vector<int64_t> kLengths = {64, 1024, 4096, 65536, 1000000, 1 << 20};

template <class Real>
std::vector<Real> Signal(int64_t n) {
    std::vector<Real> x(static_cast<size_t>(n));
    for (int64_t t = 0; t < n; ++t) x[t] = static_cast<Real>(std::sin(0.001 * t * t) + 0.25 * std::cos(3.0 * t));
    return x;
}

template <class Cx>
void ConjugateFill(Cx* out, int64_t n) {
    for (int64_t k = 1; k < n - k; ++k) {
        out[n - k][0] = out[k][0];
        out[n - k][1] = -out[k][1];
    }
}

void Lengths(benchmark::internal::Benchmark* b) {
    for (int64_t n : kLengths) b->Arg(n);
}

void BM_DBLFFT(benchmark::State& state) {
    const int64_t n = state.range(0);
    auto x = Signal<double>(n);
    std::vector<complexnum> out(n);
    for (auto _ : state) benchmark::DoNotOptimize(DBLFFT(x.data(), n, out.data()));
}

void BM_FFTW_r2c(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto x = Signal<double>(n);
    auto* out = fftw_alloc_complex(n);
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, x.data(), out, FFTW_ESTIMATE);
    for (auto _ : state) {
        fftw_execute_dft_r2c(plan, x.data(), out);
        ConjugateFill(out, n);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
}

void BM_CDBFFT(benchmark::State& state) {
    const int64_t n = state.range(0);
    auto re = Signal<double>(n);
    std::vector<complexnum> x(n), out(n);
    for (int64_t t = 0; t < n; ++t) x[t] = {re[t], -re[t]};
    for (auto _ : state) benchmark::DoNotOptimize(CDBFFT(x.data(), n, out.data()));
}

void BM_FFTW_c2c(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto re = Signal<double>(n);
    std::vector<complexnum> x(n), out(n);
    for (int t = 0; t < n; ++t) x[t] = {re[t], -re[t]};
    auto* in = reinterpret_cast<fftw_complex*>(x.data());
    auto* o = reinterpret_cast<fftw_complex*>(out.data());
    fftw_plan plan = fftw_plan_dft_1d(n, in, o, FFTW_FORWARD, FFTW_ESTIMATE);
    for (auto _ : state) {
        fftw_execute_dft(plan, in, o);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
}

void BM_SGLFFT(benchmark::State& state) {
    const int64_t n = state.range(0);
    auto x = Signal<float>(n);
    std::vector<float> out(2 * n);
    for (auto _ : state) benchmark::DoNotOptimize(SGLFFT(x.data(), n, out.data()));
}

void BM_FFTWf_r2c(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto x = Signal<float>(n);
    auto* out = fftwf_alloc_complex(n);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, x.data(), out, FFTW_ESTIMATE);
    for (auto _ : state) {
        fftwf_execute_dft_r2c(plan, x.data(), out);
        ConjugateFill(out, n);
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(plan);
    fftwf_free(out);
}

BENCHMARK(BM_DBLFFT)->Apply(Lengths);
BENCHMARK(BM_FFTW_r2c)->Apply(Lengths);
BENCHMARK(BM_CDBFFT)->Apply(Lengths);
BENCHMARK(BM_FFTW_c2c)->Apply(Lengths);
BENCHMARK(BM_SGLFFT)->Apply(Lengths);
BENCHMARK(BM_FFTWf_r2c)->Apply(Lengths);

}  // namespace

BENCHMARK_MAIN();
