// Plans and the plan cache: factorisation and factor kinds, the tables each
// stage gets, sharing of plans and Rader sub-plans, use counts, primitive
// roots, and a build that runs out of memory at every possible point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fft/engine/engine_memory.h"
#include "fft/engine/fft_plan.h"
#include "fft/engine/plan_cache.h"
#include "fft/own_fft.h"

namespace {

using kozeb::AcquireFFTTable;
using kozeb::ReleaseFFTTable;

// Copies only the first factorCount entries, so a plan of length 1, which has no factors, gives an
// empty vector.
std::vector<int32_t> Factors(const FFTTable* table) {
    return std::vector<int32_t>(table->factor, table->factor + table->factorCount);
}

// The cases below fix the meaning of the values: 0 for a radix with its own table kernels, 1 for
// 23 and 47, which run on kOddFactorPasses, and 2 for larger primes such as 53, which go through a
// Rader sub-plan.
std::vector<int32_t> Kinds(const FFTTable* table) {
    return std::vector<int32_t>(table->kind, table->kind + table->factorCount);
}

TEST(OwnFftPlan, FactorsComeInRadixOrderThenAscending) {
    struct Case {
        int n;
        std::vector<int32_t> factors;
        std::vector<int32_t> kinds;
    };
    // Table radices come first in ascending order, then the remaining primes ascending: 2438 = 2 *
    // 23 * 53 has kinds 0, 1, 2. A repeated prime gets one stage per occurrence, as in 1058 = 2 *
    // 23 * 23.
    const std::vector<Case> cases = {
        {1, {}, {}},
        {64, {2, 32}, {0, 0}},
        {128, {4, 32}, {0, 0}},
        {360, {2, 10, 18}, {0, 0, 0}},
        {1000, {10, 10, 10}, {0, 0, 0}},
        {4096, {4, 32, 32}, {0, 0, 0}},
        {2438, {2, 23, 53}, {0, 1, 2}},
        {1058, {2, 23, 23}, {0, 1, 1}},
        {2491, {47, 53}, {1, 2}},
    };
    for (const auto& c : cases) {
        FFTTable* table = AcquireFFTTable(c.n);
        ASSERT_NE(table, nullptr) << c.n;
        EXPECT_EQ(table->n, c.n);
        EXPECT_EQ(Factors(table), c.factors) << c.n;
        EXPECT_EQ(Kinds(table), c.kinds) << c.n;
        ReleaseFFTTable(table);
    }
}

TEST(OwnFftPlan, LongestFactorListsFitTheFactorArrays) {
    struct Case {
        int32_t n;
        int32_t factor;
        int count;
    };
    // One more factor would leave the 32-bit range (5^14 is about 6.1e9), so these are the longest
    // lists for 5 and 7.
    for (const Case& c : {Case{1220703125, 5, 13}, Case{1977326743, 7, 11}}) {  // 5^13, 7^11
        // Factorising a bare record builds no tables and lists nothing in the cache, so lengths
        // near 2^31 cost little here and need no release.
        FFTTable record{};
        record.n = c.n;
        kozeb::fft::FactorizeFFTLength(&record);
        EXPECT_EQ(Factors(&record), std::vector<int32_t>(c.count, c.factor)) << c.n;
    }
    FFTTable prime{};
    prime.n = 2147483647;
    kozeb::fft::FactorizeFFTLength(&prime);
    EXPECT_EQ(Factors(&prime), std::vector<int32_t>{2147483647});
    EXPECT_EQ(Kinds(&prime), std::vector<int32_t>{2});
}

TEST(OwnFftPlan, StagesGetTheTablesOfTheirKind) {
    FFTTable* table = AcquireFFTTable(46);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(Factors(table), (std::vector<int32_t>{2, 23}));
    EXPECT_NE(table->stage[0]->twiddleCos, nullptr);  // 2 over 23: 22 rows of one entry
    EXPECT_EQ(table->stage[0]->factorCos, nullptr);
    EXPECT_EQ(table->stage[1]->twiddleCos, nullptr);  // the last stage has none
    ASSERT_NE(table->stage[1]->factorCos, nullptr);
    EXPECT_EQ(table->stage[1]->factorCos[0], 1.0);
    EXPECT_NEAR(table->stage[1]->factorSin[1], -std::sin(6.283185307179586 / 23), 1e-16);
    // Group 0 needs no twiddle, so the entry of group k sits at k - 1 for radix 2: index 21
    // belongs to group 22, with angle 2 pi * 22 / 46.
    EXPECT_NEAR(table->stage[0]->twiddleSin[21], -std::sin(6.283185307179586 * 22 / 46), 1e-15);
    // The plan's pass arrays are indexed by stage, the kernel tables by radix.
    EXPECT_EQ(table->cxLeaf[0], kozeb::fft::CxLeafTable[2]);
    EXPECT_EQ(table->realTwiddle[0], kozeb::fft::RealTwiddleTable[2]);
    EXPECT_EQ(table->cxLeaf[1], kozeb::fft::kOddFactorPasses.cxLeaf);
    EXPECT_EQ(table->realLeaf[1], kozeb::fft::kOddFactorPasses.realLeaf);
    ReleaseFFTTable(table);
}

TEST(OwnFftPlan, RequestsShareOnePlanAndTheLastReleaseFreesIt) {
    // Counts are compared with this starting value, so plans already listed in the process don't
    // matter.
    const int before = kozeb::fft::CountListedFFTTables();
    FFTTable* first = AcquireFFTTable(360);
    FFTTable* second = AcquireFFTTable(360);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refCount, 2);
    ReleaseFFTTable(second);
    EXPECT_EQ(first->refCount, 1);
    EXPECT_EQ(kozeb::fft::CountListedFFTTables(), before + 1);
    ReleaseFFTTable(first);
    EXPECT_EQ(kozeb::fft::CountListedFFTTables(), before);
    EXPECT_EQ(AcquireFFTTable(0), nullptr);
    EXPECT_EQ(AcquireFFTTable(-1), nullptr);
    ReleaseFFTTable(nullptr);
}

TEST(OwnFftPlan, RaderStagesHoldTheirSubPlanThroughTheCache) {
    const int before = kozeb::fft::CountListedFFTTables();
    FFTTable* plan = AcquireFFTTable(53);
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(Kinds(plan), std::vector<int32_t>{2});
    const kozeb::fft::FFTStage* stage = plan->stage[0];
    // A separate request for 52 must find the entry the stage already holds, which makes two uses:
    // the stage's and this test's.
    FFTTable* sub = AcquireFFTTable(52);
    EXPECT_EQ(sub, stage->raderTable);
    EXPECT_EQ(sub->refCount, 2);
    EXPECT_EQ(Factors(sub), (std::vector<int32_t>{4, 13}));
    // g = 2 for 53: scatter[i] = 2^(i-1), gather[i] = 2^-(i-1) mod 53.
    EXPECT_EQ(stage->raderScatter[2], 2);
    EXPECT_EQ(stage->raderScatter[3], 4);
    EXPECT_EQ(stage->raderGather[2], 27);  // 2 * 27 = 54 = 1 mod 53
    // Zero is no power of g, so position 0 maps to itself and the powers start at index 1.
    EXPECT_EQ(stage->raderGather[0], 0);
    EXPECT_EQ(stage->raderScatter[1], 1);
    // This frees the stage as well, so `stage` must not be read from here on; `sub` stays valid
    // through the test's own use.
    ReleaseFFTTable(plan);
    EXPECT_EQ(sub->refCount, 1);
    ReleaseFFTTable(sub);
    EXPECT_EQ(kozeb::fft::CountListedFFTTables(), before);

    // 107 is Rader over 106 = 2 x 53, whose stage 53 is Rader over 52: three
    // plans listed.
    FFTTable* nested = AcquireFFTTable(107);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(kozeb::fft::CountListedFFTTables(), before + 3);
    ReleaseFFTTable(nested);
    EXPECT_EQ(kozeb::fft::CountListedFFTTables(), before);
}

// Multiplies by a until the power returns to 1, so a must not be a multiple of p or the loop never
// ends. Modulo 53, 2 has order 52 and 4 = 2^2 only 26. Products of values below 2^31 fit in 64
// bits.
int64_t OrderModulo(int64_t a, int64_t p) {
    int64_t power = a % p, exponent = 1;
    while (power != 1) {
        power = power * a % p;
        ++exponent;
    }
    return exponent;
}

TEST(OwnFftPlan, PrimitiveRootsAreTheSmallestGenerators) {
    for (int32_t p : {53, 59, 107, 191, 65537, 1000003}) {
        const int32_t g = kozeb::fft::PrimitiveRoot(p);
        EXPECT_EQ(OrderModulo(g, p), p - 1) << p;
        // Each smaller candidate must fall short of the full order: for 65537 the root is 3, and 2
        // has order 32 only.
        for (int32_t a = 2; a < g; ++a) EXPECT_LT(OrderModulo(a, p), p - 1) << p;
    }
    // These two are compared with fixed values, because OrderModulo would need about 2^31 steps
    // for each.
    EXPECT_EQ(kozeb::fft::PrimitiveRoot(2147483647), 7);  // 2^31 - 1: exact 64-bit products
    EXPECT_EQ(kozeb::fft::PrimitiveRoot(2147483629), 2);
}

// A build that runs out of memory at any point returns no plan and leaves
// the cache as it was: sub-plans it listed are gone again, and a sub-plan
// listed before keeps its use count.
TEST(OwnFftPlan, FailedBuildLeavesTheCacheAsItWas) {
    FFTTable* held = AcquireFFTTable(52);  // the sub-plan of 53, listed before
    ASSERT_NE(held, nullptr);
    const int before = kozeb::fft::CountListedFFTTables();
    const int length = 53 * 59 * 2;  // two Rader stages (sub-plans 52 and 58) and a twiddle stage
    FFTTable* plan = nullptr;
    int failures = 0;
    // Each round lets one more allocation succeed, so the failure moves through the whole build;
    // the limit of 1000 ends the loop if no build ever succeeds.
    for (int successes = 0; successes < 1000 && !plan; ++successes) {
        kozeb::fft::FailAllocationsAfter(successes);
        plan = AcquireFFTTable(length);
        kozeb::fft::StopFailingAllocations();
        if (plan) break;
        ++failures;
        EXPECT_EQ(kozeb::fft::CountListedFFTTables(), before) << "after " << successes << " allocations";
        // A failed build that had already taken the sub-plan of 53 must have given that use back.
        EXPECT_EQ(held->refCount, 1);
    }
    ASSERT_NE(plan, nullptr);
    // Guards against a failure switch without effect, where the first round would succeed and
    // leave failures at 0.
    EXPECT_GT(failures, 10);
    // The finished plan shares the sub-plan held here instead of building a second one.
    EXPECT_EQ(held->refCount, 2);
    ReleaseFFTTable(plan);
    EXPECT_EQ(kozeb::fft::CountListedFFTTables(), before);
    ReleaseFFTTable(held);
}

TEST(OwnFftPlan, PassWithoutScratchReportsNoMemoryAndSingleFactorPlansWriteNothing) {
    for (int n : {23, 53, 46, 106}) {
        FFTTable* plan = AcquireFFTTable(n);
        ASSERT_NE(plan, nullptr);
        std::vector<double> in(n, 1.0), out(n, -2.0), im(n, -2.0);
        // Set only after the plan and vectors exist, so the first allocation to fail is one made
        // by the transform itself.
        kozeb::fft::FailAllocationsAfter(0);
        EXPECT_EQ(kozeb::RealFFTForward(plan, in.data(), out.data(), 1, 1, n), -20001) << n;
        EXPECT_EQ(kozeb::CxFFTForward(plan, in.data(), in.data(), out.data(), im.data(), 1, 1, n), -20001) << n;
        kozeb::fft::StopFailingAllocations();
        // Unchanged output is only required of 23 and 53; with two factors, nothing is asserted
        // about what the output holds after the error.
        if (plan->factorCount == 1) {
            for (int k = 0; k < n; ++k) EXPECT_EQ(out[k], -2.0);
        }
        ReleaseFFTTable(plan);
    }
}

}  // namespace
