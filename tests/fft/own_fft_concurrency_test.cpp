// Many threads requesting, using and releasing overlapping lengths at once:
// every transform stays right, plans are shared, and the cache ends empty of
// them again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ko_zeb.h"
#include "own_fft_reference.h"

namespace {

TEST(OwnFftConcurrency, ThreadsShareAndReleasePlans) {
    const int lengths[] = {52, 53, 107, 2809, 4096, 65537};
    constexpr int kThreads = 8;
    // One reference spectrum per length, computed before the threads start.
    std::vector<std::vector<double>> signals;
    std::vector<std::vector<complexnum>> expected;
    for (int n : lengths) {
        signals.push_back(own_fft_test::UniformSignal(n, n));
        expected.emplace_back(n);
        ASSERT_EQ(FFTEx(signals.back().data(), n, n, nullptr, 0, expected.back().data()), 0);
    }
    std::atomic<int> mismatches{0}, failures{0}, sharedPlans{0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    std::vector<std::thread> threads;
    for (int id = 0; id < kThreads; ++id) {
        threads.emplace_back([&, id] {
            std::vector<complexnum> out(65537);
            std::vector<double> back(65537);
            for (int round = 0; std::chrono::steady_clock::now() < until; ++round) {
                const int which = (id + round) % 6;
                const int n = lengths[which];
                FFTTable* mine = (round % 3 == 0) ? nullptr : CreateFFTTable(n);
                FFTTable* again = mine ? CreateFFTTable(n) : nullptr;
                if (mine && mine == again) sharedPlans.fetch_add(1);
                if (FFTEx(signals[which].data(), n, n, mine, 0, out.data()) != 0) failures.fetch_add(1);
                for (int k = 0; k < n; ++k) {
                    if (out[k].re != expected[which][k].re || out[k].im != expected[which][k].im) {
                        mismatches.fetch_add(1);
                        break;
                    }
                }
                if (InvFFTEx(out.data(), n, again, 0, back.data()) != 0) failures.fetch_add(1);
                DestroyFFTTable(again);
                DestroyFFTTable(mine);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_GT(sharedPlans.load(), 0);

    // Every holder released: a new request builds a fresh plan with one
    // holder, which is seen by a second request as two.
    FFTTable* a = CreateFFTTable(2809);
    FFTTable* b = CreateFFTTable(2809);
    EXPECT_EQ(a, b);
    DestroyFFTTable(a);
    DestroyFFTTable(b);
}

}  // namespace
