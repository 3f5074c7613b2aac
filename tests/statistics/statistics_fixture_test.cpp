// The statistics exports against numpy references (tests/fixtures/stats_gen.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "ko_zeb.h"
#include "stats_gen_fixture.h"

namespace {

using kozeb_test::ScenarioValues;

// Feeds recorded inputs to the median, variance, mode and histogram functions and compares what
// they return with recorded reference results. Each test fetches its arrays by scenario name and
// section, such as input, param and expect. Medians, exact modes and bin counts must match
// exactly, while variances and bin centres are allowed a small rounding error. The meaning of an
// element in param or expect depends on its position, so the fixture and the test have to change
// together.
int64_t Size(const std::vector<double>& v) { return static_cast<int64_t>(v.size()); }

TEST(StatisticsFixtures, MedianOfOddEvenAndRepeatedValues) {
    for (const char* scenario : {"median_odd", "median_even", "median_repeats"}) {
        const auto x = ScenarioValues(scenario, "input");
        const auto expect = ScenarioValues(scenario, "expect");
        double median = 0;
        ASSERT_EQ(Median(x.data(), Size(x), &median), 0) << scenario;
        ASSERT_EQ(expect.size(), 1u);
        EXPECT_EQ(median, expect[0]) << scenario;
    }
}

TEST(StatisticsFixtures, PopulationAndSampleVariance) {
    const auto x = ScenarioValues("variance", "input");
    const auto expect = ScenarioValues("variance", "expect");  // sample var, std; population var, std
    ASSERT_EQ(expect.size(), 4u);
    for (intnum mode : {0, 1}) {
        double var = 0, dev = 0;
        ASSERT_EQ(VarianceStdDev(x.data(), Size(x), mode, &var, &dev), 0);
        // Mode 0 is the sample form, dividing by n - 1, and reads elements 0 and 1; mode 1 is the
        // population form and reads 2 and 3.
        const double refVar = expect[mode == 0 ? 0 : 2];
        const double refDev = expect[mode == 0 ? 1 : 3];
        EXPECT_NEAR(var, refVar, 1e-12 * refVar) << mode;
        EXPECT_NEAR(dev, refDev, 1e-12 * refDev) << mode;
    }
}

TEST(StatisticsFixtures, ModeTiesInAscendingOrder) {
    const auto x = ScenarioValues("mode_exact_ties", "input");
    const auto expect = ScenarioValues("mode_exact_ties", "expect");
    std::vector<double> modes(8);
    int32_t count = 0;
    // An interval count of 0 selects modes by exact value. The 8 is the capacity of the list, and
    // more modes than that would be an error status, not a shortened list.
    ASSERT_EQ(Mode(x.data(), Size(x), 0, modes.data(), 8, &count), 0);
    ASSERT_EQ(count, static_cast<int32_t>(expect.size()));
    for (int32_t i = 0; i < count; ++i) EXPECT_EQ(modes[i], expect[i]);
}

TEST(StatisticsFixtures, HistogramModeCentres) {
    const auto x = ScenarioValues("mode_histogram", "input");
    const auto intervals = static_cast<int64_t>(ScenarioValues("mode_histogram", "param").at(0));
    const auto expect = ScenarioValues("mode_histogram", "expect");
    // One slot per interval is enough, since a bin contributes at most one centre.
    std::vector<double> modes(intervals);
    int32_t count = 0;
    ASSERT_EQ(Mode(x.data(), Size(x), intervals, modes.data(), static_cast<intnum>(intervals), &count), 0);
    ASSERT_EQ(count, static_cast<int32_t>(expect.size()));
    for (int32_t i = 0; i < count; ++i) EXPECT_NEAR(modes[i], expect[i], 1e-12);
}

// Edges that are exact multiples of the bin width go to the upper bin, hi to
// the last one, values outside the range nowhere; centres match to rounding.
TEST(StatisticsFixtures, HistogramEdgesAndCounts) {
    for (const char* scenario : {"hist_edges", "hist_random"}) {
        const auto x = ScenarioValues(scenario, "input");
        const auto param = ScenarioValues(scenario, "param");
        const auto expect = ScenarioValues(scenario, "expect");  // counts, then centres
        // Param holds lo, hi and the bin count in that order.
        const auto bins = static_cast<int64_t>(param.at(2));
        // Guards the indexing below: the count of bin b is at b and its centre at bins + b.
        ASSERT_EQ(Size(expect), 2 * bins);
        std::vector<int64_t> counts(bins);
        std::vector<double> centres(bins);
        ASSERT_EQ(Histogram(x.data(), Size(x), counts.data(), centres.data(), bins, param[0], param[1]), 0);
        for (int64_t b = 0; b < bins; ++b) {
            EXPECT_EQ(counts[b], static_cast<int64_t>(expect[b])) << scenario << " bin " << b;
            EXPECT_NEAR(centres[b], expect[bins + b], 1e-13) << scenario << " bin " << b;
        }
    }
}

}  // namespace
