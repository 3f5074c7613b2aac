// Complex matrix product, multiply-add and inverse beside OpenBLAS's zgemm on
// the same matrices. The numpy side is bench/calculus_linalg_peer.py.
//
// Run: build/bench/linalg_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>
#include <cblas.h>

#include <random>
#include <vector>

#include "ko_zeb.h"

namespace {

// Times square complex matrix products by three routes, and one inverse, on flat n * n arrays. The
// seed alone decides the contents for a given n, so seeds 1 and 2 hand all three product
// benchmarks identical operands. Matrices and outputs are created before the timed loops, and the
// products then report a flop rate through SetRates, while the inverse reports time only.
std::vector<complexnum> RandomMatrix(int64_t n, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<complexnum> m(n * n);
    // Braces fix the evaluation order, so the real part takes the first draw and the imaginary
    // part the second; the same seed then gives the same matrix.
    for (complexnum& z : m) z = complexnum{uniform(rng), uniform(rng)};
    return m;
}

// Complex flops of an n^3 multiply-add: 8 per inner step.
void SetRates(benchmark::State& state, int64_t n) {
    // A complex multiply is 4 multiplications and 2 additions, and accumulating it adds 2 more.
    // For n = 64 that is 8 * 262144 = 2097152 flops per iteration. Starting with 8.0 keeps the
    // whole product in floating point.
    state.counters["GFLOPS"] =
        benchmark::Counter(8.0 * n * n * n, benchmark::Counter::kIsIterationInvariantRate, benchmark::Counter::kIs1000);
}

void BM_CxMatrixMul(benchmark::State& state) {
    const int64_t n = state.range(0);
    const auto a = RandomMatrix(n, 1), b = RandomMatrix(n, 2);
    std::vector<complexnum> c(n * n);
    for (auto _ : state) {
        CxMatrixMul(a.data(), b.data(), n, n, n, c.data());
        benchmark::DoNotOptimize(c.data());
    }
    SetRates(state, n);
}

void BM_blas_zgemm(benchmark::State& state) {
    const int64_t n = state.range(0);
    const auto a = RandomMatrix(n, 1), b = RandomMatrix(n, 2);
    std::vector<complexnum> c(n * n);
    for (auto _ : state) {
        blas_zgemm(a.data(), n, n, 0, b.data(), n, n, 0, c.data(), n, n, 1.0, 0.0, 0.0, 0.0);
        benchmark::DoNotOptimize(c.data());
    }
    SetRates(state, n);
}

void BM_OpenBLAS_zgemm(benchmark::State& state) {
    const int64_t n = state.range(0);
    const auto a = RandomMatrix(n, 1), b = RandomMatrix(n, 2);
    std::vector<complexnum> c(n * n);
    // Scaling the product by one and the old c by zero makes zgemm a plain c = a * b, so nothing
    // accumulates from one iteration to the next.
    const complexnum one{1.0, 0.0}, zero{0.0, 0.0};
    const int size = static_cast<int>(n);
    for (auto _ : state) {
        cblas_zgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, size, size, size, &one, a.data(), size, b.data(),
                    size, &zero, c.data(), size);
        benchmark::DoNotOptimize(c.data());
    }
    SetRates(state, n);
}

// A well-conditioned matrix: random plus n on the diagonal.
void BM_CxGenInvMatrix(benchmark::State& state) {
    const int64_t n = state.range(0);
    auto a = RandomMatrix(n, 3);
    // Off-diagonal entries average about 0.77 in magnitude, so a row of them sums to roughly 0.77
    // n, and adding n makes the diagonal dominate.
    for (int64_t i = 0; i < n; ++i) a[i * n + i].re += static_cast<double>(n);
    std::vector<complexnum> inverse(n * n);
    for (auto _ : state) {
        // The same a goes into every iteration, so the timings are comparable only while the call
        // leaves it unchanged.
        CxGenInvMatrix(a.data(), n, 0, inverse.data());
        benchmark::DoNotOptimize(inverse.data());
    }
}

}  // namespace

BENCHMARK(BM_CxMatrixMul)->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_blas_zgemm)->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenBLAS_zgemm)->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CxGenInvMatrix)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
