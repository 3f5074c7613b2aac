// The per-thread registry under thread churn, entries made and not made, and
// the generator's bulk fill against its single step.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "ko_zeb.h"
#include "signalgen/noise_registry.h"
#include "signalgen/wichmann_hill.h"

namespace {

constexpr double kFirstUniform = 0.6551589660141577;

// A few hundred threads come and go, each generating, while long-lived
// threads keep generating in chunks: the registry stays bounded by the number
// of live threads, every new thread starts afresh, and the long-lived threads'
// sequences run on unbroken.
TEST(NoiseRegistry, BoundedUnderThreadChurnAndSequencesKept) {
    constexpr int kLongLived = 3, kRounds = 20, kPerRound = 16, kChunk = 50, kChunks = 40;
    std::vector<std::vector<double>> streams(kLongLived);
    std::atomic<int> wrongStarts{0};
    std::atomic<bool> churnDone{false};
    std::vector<std::thread> longLived;
    for (int t = 0; t < kLongLived; ++t) {
        longLived.emplace_back([&, t] {
            std::vector<double> chunk(kChunk);
            UniformNoise(kChunk, 1000 + t, chunk.data());  // restart from the seed once
            streams[t] = chunk;
            for (int c = 1; c < kChunks || !churnDone.load(); ++c) {
                UniformNoise(kChunk, 0, chunk.data());
                if (c < kChunks) streams[t].insert(streams[t].end(), chunk.begin(), chunk.end());
                std::this_thread::yield();
            }
        });
    }
    int64_t largest = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::thread> churn;
        for (int i = 0; i < kPerRound; ++i) {
            churn.emplace_back([&] {
                double out[8];
                UniformNoise(8, 0, out);
                if (out[0] != kFirstUniform) ++wrongStarts;
                GaussNoise(8, 0, out, 1.0);
            });
        }
        for (auto& th : churn) th.join();
        largest = std::max(largest, kozeb::NoiseRegistryEntryCount());
    }
    churnDone = true;
    for (auto& th : longLived) th.join();

    EXPECT_EQ(wrongStarts.load(), 0);
    // live threads plus at most one round of ended ones waiting for removal
    EXPECT_LE(largest, kLongLived + 2 * kPerRound + 2);
    for (int t = 0; t < kLongLived; ++t) {
        std::vector<double> whole(static_cast<size_t>(kChunk) * kChunks);
        std::thread([&] { UniformNoise(static_cast<int64_t>(whole.size()), 1000 + t, whole.data()); }).join();
        EXPECT_EQ(streams[t], whole) << "thread " << t;
    }
    // one more new thread removes every ended entry before it adds its own
    std::thread([] {
        double out[1];
        UniformNoise(1, 0, out);
    }).join();
    std::thread([] {
        double out[1];
        UniformNoise(1, 0, out);
        EXPECT_LE(kozeb::NoiseRegistryEntryCount(), 2);  // this thread and perhaps the main thread
    }).join();
}

TEST(NoiseRegistry, EntryMadeOnlyForCountsThatFit) {
    std::thread([] {
        double out[1];
        EXPECT_EQ(UniformNoise(int64_t{1} << 31, 0, out), -20046);
        EXPECT_FALSE(kozeb::NoiseRegistryLists(pthread_self()));
        EXPECT_EQ(WhiteNoise(0, 0, out, 1.0), -20003);
        EXPECT_TRUE(kozeb::NoiseRegistryLists(pthread_self()));
    }).join();
}

TEST(WichmannHill, BulkFillMatchesSingleSteps) {
    for (int32_t seed : {0, 1, 16384, 20000000, 2147483647, 47333376}) {
        kozeb::WichmannHill bulk = kozeb::kWichmannHillStart;
        kozeb::WichmannHillSeed(seed, &bulk.s1, &bulk.s2, &bulk.s3);
        kozeb::WichmannHill single = bulk;
        for (int64_t n : {1, 3, 8, 17, 1000}) {
            std::vector<double> out(n);
            kozeb::WichmannHillFill(&bulk, out.data(), n);
            for (int64_t i = 0; i < n; ++i) {
                ASSERT_EQ(out[i], kozeb::WichmannHillNext(&single.s1, &single.s2, &single.s3)) << seed;
            }
            EXPECT_EQ(bulk.s1, single.s1);
            EXPECT_EQ(bulk.s2, single.s2);
            EXPECT_EQ(bulk.s3, single.s3);
        }
    }
}

TEST(WichmannHill, SeedingAndKnownState) {
    kozeb::WichmannHill s = kozeb::kWichmannHillStart;
    for (int i = 0; i < 3; ++i) kozeb::WichmannHillNext(&s.s1, &s.s2, &s.s3);
    EXPECT_EQ(s.s1, 15531);
    EXPECT_EQ(s.s2, 29441);
    EXPECT_EQ(s.s3, 24796);
    kozeb::WichmannHillSeed(0, &s.s1, &s.s2, &s.s3);  // 0 leaves the state alone
    EXPECT_EQ(s.s1, 15531);
    kozeb::WichmannHillSeed(1, &s.s1, &s.s2, &s.s3);
    EXPECT_EQ(s.s1, 1);
    EXPECT_EQ(s.s2, 8191);
    EXPECT_EQ(s.s3, 1);
}

}  // namespace
