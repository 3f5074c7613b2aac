// Internal window routines: the DCT-III behind the even-length Dolph-Chebyshev
// window against a direct long-double sum, plan requests released within each
// call, ratios below 1, the resampler's Kaiser entry, and windows computed in
// several threads at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "fft/engine/plan_cache.h"
#include "fft/own_fft.h"
#include "window/cheb_window.h"
#include "window/kaiser_window.h"

namespace kozeb {
namespace {

// Tests the internal routines below the exported API, mostly by comparing two ways to the same
// result: a fast transform with its defining sum, one entry point with another, threaded runs with
// a single-threaded one. Transform plans come from a shared cache and each acquired plan has to be
// released, so one test counts the listed plans around every call and another uses the cache from
// several threads.
TEST(EvenCosineTransform, MatchesDirectSum) {
    const long double pi = 3.141592653589793238462643383279502884L;
    for (sizenum K : {1, 2, 3, 4, 5, 6, 9, 16, 30, 45}) {
        // Strides 2 and 3 for input and output check that the two are handled independently.
        std::vector<double> v(2 * K), y(3 * K, -7), work(4 * K);
        for (sizenum m = 0; m < K; ++m) v[2 * m] = std::cos(0.37 * m * m) + 0.1 * m;
        // The plan length is always even: K = 6 takes 6, while K = 9 takes 18.
        FFTTable* plan = AcquireFFTTable(K % 2 == 0 ? K : 2 * K);
        ASSERT_NE(plan, nullptr);
        ASSERT_EQ(EvenCosineTransform(v.data(), y.data(), 2, 3, K, work.data(), plan), 0);
        ReleaseFFTTable(plan);
        for (sizenum j = 0; j < K; ++j) {
            // Orthonormal scaling gives the first term its own factor. For K = 2 the outputs are
            // 0.7071 * (v0 + v1) and 0.7071 * (v0 - v1), with v1 stored at v[2].
            long double sum = std::sqrt(1.0L / K) * v[0];
            for (sizenum m = 1; m < K; ++m) {
                sum += std::sqrt(2.0L / K) * v[2 * m] * std::cos(pi * m * (2 * j + 1) / (2.0L * K));
            }
            EXPECT_NEAR(y[3 * j], static_cast<double>(sum), 1e-14 * K) << "K=" << K << " j=" << j;
        }
    }
    // An empty transform is refused before any of the null pointers matters.
    EXPECT_EQ(EvenCosineTransform(nullptr, nullptr, 1, 1, 0, nullptr, nullptr), -20003);
}

TEST(ChebWin, ReleasesItsPlanOnEveryForm) {
    // A baseline rather than zero, since plans may already be listed.
    const int before = fft::CountListedFFTTables();
    for (sizenum n : {2, 3, 7, 8, 10, 12, 101}) {
        for (intnum symmetric : {0, 1}) {
            std::vector<double> x(n, 1.0);
            ASSERT_EQ(ChebWin(x.data(), n, symmetric, 1000.0), 0);
            EXPECT_EQ(fft::CountListedFFTTables(), before) << n;
        }
    }
}

TEST(ChebWin, RatioBelowOneActsAsOneAndNanStaysNan) {
    for (sizenum n : {6, 7}) {
        std::vector<double> low(n, 1.0), one(n, 1.0), nan(n, 1.0);
        ASSERT_EQ(ChebWin(low.data(), n, 1, 0.25), 0);
        ASSERT_EQ(ChebWin(one.data(), n, 1, 1.0), 0);
        ASSERT_EQ(ChebWin(nan.data(), n, 1, std::nan("")), 0);
        // Exact equality: 0.25 must be raised to 1 before any arithmetic, yet NaN must not be.
        EXPECT_EQ(low, one);
        for (double v : nan) EXPECT_TRUE(std::isnan(v));
    }
    double max = 0;
    std::vector<double> w(4);
    ASSERT_EQ(ChebWinValues(w.data(), &max, 4, 1000.0), 0);
    EXPECT_EQ(max, *std::max_element(w.begin(), w.end()));
}

TEST(ApplyPeriodicKaiserWindow, IsThePeriodicKaiserWindow) {
    std::vector<double> table(64, 2.0), direct(64, 2.0);
    EXPECT_EQ(ApplyPeriodicKaiserWindow(table.data(), 50, 9.5), 0);
    EXPECT_EQ(KaiserWin(direct.data(), 50, 9.5), 0);
    // Compares all 64 elements, so the 14 beyond the window must also be unchanged.
    EXPECT_EQ(table, direct);
    EXPECT_EQ(table[50], 2.0);
    EXPECT_EQ(ApplyPeriodicKaiserWindow(table.data(), 0, 9.5), -20003);
}

TEST(ChebWin, ThreadsShareThePlanCache) {
    const sizenum lengths[] = {255, 256, 258, 1000};
    std::vector<std::vector<double>> expected;
    for (sizenum n : lengths) {
        expected.emplace_back(n, 1.0);
        // References are computed before any thread starts.
        ChebWin(expected.back().data(), n, 0, 3000.0);
    }
    std::vector<std::thread> threads;
    // One counter per thread, so no lock is needed; they are read only after the joins.
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while threads run.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                // Threads start at different lengths, and with eight threads on four lengths,
                // pairs follow the same sequence and request the same plans.
                const size_t k = (t + round) % 4;
                std::vector<double> x(lengths[k], 1.0);
                if (ChebWin(x.data(), lengths[k], 0, 3000.0) != 0 || x != expected[k]) ++mismatches[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int m : mismatches) EXPECT_EQ(m, 0);
}

}  // namespace
}  // namespace kozeb
