// The noise exports: known sequences, seeding rules, the kept-back Gaussian
// value, independence of generators and threads, and argument checks. Each
// test body runs in a thread of its own, so that it starts from fresh
// generators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "../statistics/stats_gen_fixture.h"
#include "ko_zeb.h"

namespace {

using kozeb_test::ScenarioValues;

constexpr int64_t kTooLarge = int64_t{1} << 31;
const std::vector<double> kFirstUniform = {0.6551589660141577, 0.9652681610633054, 0.30225407015315};
const std::vector<double> kSeedOneUniform = {0.49728198020896164, 0.5156386408384215, 0.8176645124890956};

template <class Body>
void InFreshThread(Body body) {
    std::thread worker(body);
    worker.join();
}

std::vector<double> Uniform(int64_t n, intnum seed) {
    std::vector<double> out(n);
    EXPECT_EQ(UniformNoise(n, seed, out.data()), 0);
    return out;
}

std::vector<double> Gauss(int64_t n, intnum seed, double sigma) {
    std::vector<double> out(n);
    EXPECT_EQ(GaussNoise(n, seed, out.data(), sigma), 0);
    return out;
}

std::vector<double> Tail(const std::vector<double>& v, size_t from) { return {v.begin() + from, v.end()}; }

TEST(UniformNoise, KnownSequences) {
    InFreshThread([] {
        EXPECT_EQ(Uniform(3, 0), kFirstUniform);
        EXPECT_EQ(Uniform(3, 1), kSeedOneUniform);
        EXPECT_EQ(Uniform(3, 1), kSeedOneUniform);  // a positive seed restarts on every call
        const auto continued = Uniform(3, 0);
        const auto six = Uniform(6, 1);
        EXPECT_EQ(continued, Tail(six, 3));
    });
}

TEST(WhiteNoise, KnownSequence) {
    InFreshThread([] {
        double out[2];
        ASSERT_EQ(WhiteNoise(2, 0, out, 2.0), 0);
        EXPECT_EQ(out[0], 0.6206358640566307);
        EXPECT_EQ(out[1], 1.8610726442532215);
    });
}

// Seeds above the first product's 32-bit wrap, a multiple of 16384, the
// largest seed, and one of the four seeds whose wrapped first step would
// leave every component at zero.
TEST(UniformNoise, SequencesOfSpecialSeeds) {
    InFreshThread([] {
        for (intnum seed : {20000000, 16384, 2147483647, 47333376}) {
            const auto want = ScenarioValues("uniform_seed_" + std::to_string(seed), "expect");
            EXPECT_EQ(Uniform(static_cast<int64_t>(want.size()), seed), want) << seed;
        }
    });
}

// None of the seeds whose first step used to reach the all-zero state may
// stall: uniform values vary, white noise is not stuck at -A, and the
// Gaussian generator returns.
TEST(NoiseSeeds, NoSeedStallsTheGenerators) {
    InFreshThread([] {
        for (intnum seed : {47333376, 94666752, 142000128, 189333504}) {
            const auto u = Uniform(1000, seed);
            double lo = 1, hi = 0;
            for (double v : u) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            EXPECT_LT(lo, 0.01) << seed;
            EXPECT_GT(hi, 0.99) << seed;
            std::vector<double> white(1000);
            ASSERT_EQ(WhiteNoise(1000, seed, white.data(), 1.0), 0);
            int atMinus = 0;
            for (double v : white) atMinus += v == -1.0;
            EXPECT_LT(atMinus, 5) << seed;
            const auto g = Gauss(1000, seed, 1.0);
            double sum = 0;
            for (double v : g) sum += v * v;
            EXPECT_NEAR(sum / 1000, 1.0, 0.2) << seed;
        }
    });
}

TEST(GaussNoise, SequenceAndKeptBackValue) {
    const auto want = ScenarioValues("gauss_seed_7", "expect");
    ASSERT_GE(want.size(), 8u);
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-14 * (1 + std::fabs(b)); };
    InFreshThread([&] {
        const auto g = Gauss(static_cast<int64_t>(want.size()), 7, 1.0);
        for (size_t i = 0; i < want.size(); ++i) EXPECT_PRED2(near, g[i], want[i]) << i;

        // an odd count keeps one value back; the next call emits it first,
        // scaled by its own sigma
        const auto first = Gauss(3, 7, 1.0);
        const auto next = Gauss(2, 0, 2.0);
        EXPECT_PRED2(near, next[0], 2.0 * want[3]);
        EXPECT_PRED2(near, next[1], 2.0 * want[4]);
        Gauss(1, 7, 1.0);
        EXPECT_PRED2(near, Gauss(1, -3, 1.0)[0], want[1]);  // a later negative seed also continues
        Gauss(3, 7, 1.0);
        EXPECT_PRED2(near, Gauss(1, 7, 5.0)[0], 5.0 * want[0]);  // a positive seed drops the spare
    });
}

TEST(GaussNoise, StreamCutIntoCallsEqualsOneCall) {
    // A call that only emits the kept-back value draws nothing, so a stream
    // cut into calls of any sizes is the stream of one call.
    auto cut = [](const std::vector<int64_t>& sizes, int64_t total, intnum seed) {
        std::vector<double> joined;
        for (size_t i = 0; static_cast<int64_t>(joined.size()) < total; ++i) {
            const int64_t n = std::min(sizes[i % sizes.size()], total - static_cast<int64_t>(joined.size()));
            const auto part = Gauss(n, i == 0 ? seed : 0, 1.0);
            joined.insert(joined.end(), part.begin(), part.end());
        }
        return joined;
    };
    InFreshThread([&] {
        constexpr int64_t kTotal = 600;  // past two blocks of look-ahead draws
        const auto whole = Gauss(kTotal, 11, 1.0);
        for (int64_t size = 1; size <= 8; ++size) EXPECT_EQ(cut({size}, kTotal, 11), whole) << "calls of " << size;
        EXPECT_EQ(cut({3, 1, 2, 5, 1, 1, 4}, kTotal, 11), whole);
    });
    InFreshThread([&] {
        // from the initial state: 3, then the spare alone, then 2
        const auto joined = cut({3, 1, 2}, 6, 0);
        EXPECT_NEAR(joined[4], 1.166098096173543, 1e-15);
        EXPECT_NEAR(joined[5], 0.21813024590234242, 1e-15);
    });
}

TEST(NoiseGenerators, IndependentOfEachOtherAndOfThreads) {
    InFreshThread([] {
        Gauss(5, 0, 1.0);
        double white[4];
        ASSERT_EQ(WhiteNoise(4, 0, white, 1.0), 0);
        EXPECT_EQ(Uniform(3, 0), kFirstUniform);
    });
    std::vector<double> a, b;
    std::thread ta([&] { a = Uniform(3, 0); });
    std::thread tb([&] { b = Uniform(3, 0); });
    ta.join();
    tb.join();
    EXPECT_EQ(a, kFirstUniform);
    EXPECT_EQ(b, kFirstUniform);
}

// A negative seed on first use seeds from srand(time + seed) and rand's low
// 14 bits; a later negative seed continues without touching the clock.
TEST(NoiseSeeds, NegativeSeedFromTheClock) {
    std::vector<double> got, later;
    std::time_t before = 0, after = 0;
    InFreshThread([&] {
        before = std::time(nullptr);
        got = Uniform(3, -5);
        after = std::time(nullptr);
        std::srand(99);
        const int expectedRand = std::rand();
        std::srand(99);
        later = Uniform(3, -5);
        EXPECT_EQ(std::rand(), expectedRand);  // the clock was not read again
    });
    bool matched = false;
    for (std::time_t t = before; t <= after && !matched; ++t) {
        std::srand(static_cast<unsigned>(t - 5));
        const int v = std::rand() & 0x3fff;
        InFreshThread([&] {
            const auto six = Uniform(6, v);  // v = 0 keeps the initial state
            matched = std::vector<double>(six.begin(), six.begin() + 3) == got && Tail(six, 3) == later;
        });
    }
    EXPECT_TRUE(matched);
}

// n = 0 fails after the generator's first use is recorded: a negative seed
// afterwards continues from the initial state instead of reading the clock.
TEST(NoiseSeeds, EmptyCallStillCountsAsFirstUse) {
    InFreshThread([] {
        double out[1];
        EXPECT_EQ(UniformNoise(0, 0, out), -20003);
        EXPECT_EQ(Uniform(3, -1), kFirstUniform);
    });
}

TEST(NoiseInvalidArguments, StatusesLeaveOutputsUntouched) {
    InFreshThread([] {
        double out[2] = {42, 42};
        const struct {
            const char* what;
            errnum status;
            errnum expected;
        } cases[] = {
            {"Uniform n=0", UniformNoise(0, 1, out), -20003},
            {"Uniform n=-1", UniformNoise(-1, 0, out), -20003},
            {"Uniform n=2^31", UniformNoise(kTooLarge, 0, out), -20046},
            {"White n=0", WhiteNoise(0, 1, out, 1), -20003},
            {"White n=-2^31-1", WhiteNoise(-kTooLarge - 1, 1, out, 1), -20046},
            {"Gauss n=0", GaussNoise(0, 1, out, 1), -20003},
            {"Gauss n=2^31", GaussNoise(kTooLarge, -1, out, 1), -20046},
        };
        for (const auto& c : cases) EXPECT_EQ(c.status, c.expected) << c.what;
        EXPECT_EQ(out[0], 42.0);
        EXPECT_EQ(out[1], 42.0);
    });
}

}  // namespace
