// Known answers, outputs on failure and argument checks of the statistics
// exports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "ko_zeb.h"

namespace {

// Fixes the values, statuses and written outputs of the statistics exports, mostly with short
// inputs that can be checked by hand. The median is also run on long arrays, where
// ExpectMedianOfSortedCopy compares it with a full sort. The status tells the kind of refusal:
// -20003 for a zero or negative count and -20046 for one outside the 32-bit range. The last test
// makes its failing calls on shared outputs and then checks what each kind of failure may write.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// One above the largest 32-bit signed integer, hence the smallest positive count that has to be
// refused.
constexpr int64_t kTooLarge = int64_t{1} << 31;

// The median of x[0..n) and of x[0..n-1) equals that of a sorted copy.
void ExpectMedianOfSortedCopy(std::vector<double>& x, int64_t n) {
    // Running both lengths covers the odd and the even rule with one input. For n = 20001 the
    // expected value is sorted[10000]; for 20000 it is the mean of sorted[9999] and sorted[10000].
    // Needs n of at least 2 and no NaN in x, because std::sort requires a consistent order.
    for (int64_t len : {n, n - 1}) {
        std::vector<double> sorted(x.begin(), x.begin() + len);
        std::sort(sorted.begin(), sorted.end());
        const double expected = len % 2 ? sorted[len / 2] : (sorted[len / 2 - 1] + sorted[len / 2]) / 2;
        double median = 0;
        ASSERT_EQ(Median(x.data(), len, &median), 0);
        EXPECT_EQ(median, expected) << "n=" << len;
    }
}

TEST(Median, SmallKnownAnswers) {
    struct Case {
        std::vector<double> x;
        double median;
    };
    // Includes repeated values and even lengths: {5, 5, 1, 5} sorts to 1, 5, 5, 5 and gives 5, and
    // the descending run from 9 to 0 gives (4 + 5) / 2 = 4.5.
    const Case cases[] = {{{3, 1, 2}, 2.0}, {{4, 1, 3, 2}, 2.5}, {{-7.5}, -7.5}, {{5, 5, 1, 5}, 5.0},
                          {{2, 1}, 1.5}, {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 4.5}};
    for (const auto& c : cases) {
        double median = 0;
        EXPECT_EQ(Median(c.x.data(), static_cast<int64_t>(c.x.size()), &median), 0);
        EXPECT_EQ(median, c.median);
    }
}

// Orders that defeat a naive pivot choice still give the right median.
TEST(Median, AdversarialOrdersAgainstSortedCopy) {
    const int64_t n = 20001;
    std::vector<std::vector<double>> inputs(4, std::vector<double>(n));
    for (int64_t i = 0; i < n; ++i) {
        inputs[0][i] = static_cast<double>(i);                      // ascending
        inputs[1][i] = static_cast<double>(n - i);                  // descending
        // Interleaves a rising and a falling run: the values start 20001, 1, 19999, 3.
        inputs[2][i] = static_cast<double>(i % 2 ? i : n - i);      // organ pipe
        // Leaves 13 distinct values, so long runs of ties meet whichever pivot is chosen.
        inputs[3][i] = static_cast<double>((i * 7919) % 13);        // few distinct values
    }
    for (auto& x : inputs) ExpectMedianOfSortedCopy(x, n);
}

// Large inputs of several shapes: random, sorted, all equal, mostly equal,
// and a single NaN far from the start.
TEST(Median, LargeInputsAgainstSortedCopy) {
    const int64_t n = 200001;
    std::vector<std::vector<double>> inputs(5, std::vector<double>(n));
    uint64_t state = 12345;
    for (int64_t i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps by definition, so the fixed seed gives the same sequence on
        // every run.
        state = state * 2862933555777941757ull + 3037000493ull;
        // The top 53 bits scaled by 2^-53 lie in [0, 1); the shift to [-0.25, 0.75) brings in both
        // signs.
        inputs[0][i] = static_cast<double>(state >> 11) * 0x1p-53 - 0.25;
        inputs[1][i] = static_cast<double>(i) * 1e-3;
        inputs[2][i] = 7.0;
        // One element in a hundred is its own index and the rest are 1, so the median falls deep
        // inside a block of equal values.
        inputs[3][i] = i % 100 == 0 ? static_cast<double>(i) : 1.0;
        inputs[4][i] = static_cast<double>(i % 1000);
    }
    for (auto& x : inputs) ExpectMedianOfSortedCopy(x, n);
    // Set only after the comparisons above, as the helper cannot sort a NaN. Its place near the
    // end means that a look at the first elements is not enough to find it.
    inputs[0][n - 3] = kNaN;
    double median = 0;
    EXPECT_EQ(Median(inputs[0].data(), n, &median), -20104);
    EXPECT_TRUE(std::isnan(median));
}

TEST(Median, NaNGivesNaNAndStatus) {
    const double x[] = {1, kNaN, 3};
    double median = 0;
    EXPECT_EQ(Median(x, 3, &median), -20104);
    EXPECT_TRUE(std::isnan(median));
}

TEST(MeanRms, KnownAnswersAndNaN) {
    const double x[] = {1, 2, 3, 4};
    double mean = 0, rms = 0;
    EXPECT_EQ(Mean(x, 4, &mean), 0);
    EXPECT_EQ(mean, 2.5);
    EXPECT_EQ(RMS(x, 4, &rms), 0);
    // The squares 1, 4, 9 and 16 sum to 30, and 30 / 4 = 7.5.
    EXPECT_EQ(rms, std::sqrt(7.5));
    const double y[] = {1, kNaN};
    // A NaN makes the mean and the RMS value NaN but the status stays 0, unlike the median, which
    // also reports -20104.
    EXPECT_EQ(Mean(y, 2, &mean), 0);
    EXPECT_TRUE(std::isnan(mean));
    EXPECT_EQ(RMS(y, 2, &rms), 0);
    EXPECT_TRUE(std::isnan(rms));
}

// The plain index-order sum: 1 + 1e16 - 1e16 loses the 1 when summed in order.
TEST(MeanRms, SumsInIndexOrder) {
    // Doubles near 1e16 are 2 apart, so 1 + 1e16 rounds back to 1e16 and the sum ends at 0. A
    // compensated or reordered sum would keep the 1 and give 0.25.
    const double x[] = {1.0, 1e16, -1e16, 0.0};
    double mean = -1;
    ASSERT_EQ(Mean(x, 4, &mean), 0);
    EXPECT_EQ(mean, 0.0);
}

TEST(VarianceStdDev, KnownAnswers) {
    const double x[] = {1, 2, 3, 4};
    double var = 0, dev = 0;
    EXPECT_EQ(VarianceStdDev(x, 4, 0, &var, &dev), 0);
    // The squared deviations from 2.5 sum to 5. Mode 0 divides by n - 1 = 3, and mode 1 below
    // divides by n = 4.
    EXPECT_EQ(var, 1.6666666666666667);
    EXPECT_EQ(dev, 1.2909944487358056);
    EXPECT_EQ(VarianceStdDev(x, 4, 1, &var, &dev), 0);
    EXPECT_EQ(var, 1.25);
    EXPECT_EQ(dev, 1.118033988749895);
    EXPECT_EQ(VarianceStdDev(x, 4, 1, nullptr, &dev), 0);  // either output may be missing
    EXPECT_EQ(VarianceStdDev(x, 4, 0, &var, nullptr), 0);
    var = dev = 7;
    // The sample form would divide by n - 1 = 0 here; a single value is defined to give 0 for both
    // outputs. They are set to 7 first so that the zeros must have been written.
    EXPECT_EQ(VarianceStdDev(x, 1, 0, &var, &dev), 0);
    EXPECT_EQ(var, 0.0);
    EXPECT_EQ(dev, 0.0);
}

TEST(Mode, ExactValues) {
    struct Case {
        std::vector<double> x;
        std::vector<double> modes;
    };
    // Modes come out in ascending order whatever the input order, and a value has to occur at
    // least twice to count. Neighbouring doubles are grouped and reported by the lower one, so 1
    // and 1 + 2^-52 give 1. That tolerance does not reach across zero: 0 and 1e-300 stay separate
    // modes.
    const Case cases[] = {
        {{1, 2, 2, 3, 3}, {2, 3}},
        {{3, 3, 2, 2, 1}, {2, 3}},
        {{1, 2, 3}, {}},
        {{7, 7, 7}, {7}},
        {{4}, {}},
        {{kNaN, kNaN, 1}, {}},
        {{0.0, 0.0, 1.0, 1.0 + 2.220446049250313e-16, 5.0}, {0.0, 1.0}},  // 1 and its neighbour agree
        {{0.0, 1e-300, 1e-300, 0.0}, {0.0, 1e-300}},                        // zeros need exact zeros
    };
    for (const auto& c : cases) {
        double modes[8] = {};
        int32_t count = -1;
        EXPECT_EQ(Mode(c.x.data(), static_cast<int64_t>(c.x.size()), 0, modes, 8, &count), 0);
        ASSERT_EQ(count, static_cast<int32_t>(c.modes.size()));
        for (size_t i = 0; i < c.modes.size(); ++i) EXPECT_EQ(modes[i], c.modes[i]);
    }
}

TEST(Mode, HistogramModes) {
    double modes[4] = {};
    int32_t count = 0;
    // Four bins of width 1 over [0, 4] hold 1, 2, 1 and 2 samples, since the 4 joins the 3 in the
    // last bin. The two fullest bins have centres 1.5 and 3.5.
    const double x[] = {0, 1, 1, 2, 3, 4};
    EXPECT_EQ(Mode(x, 6, 4, modes, 4, &count), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(modes[0], 1.5);
    EXPECT_EQ(modes[1], 3.5);
    // Without the NaN the range shrinks to [5, 5], and the lone sample is reported as the mode.
    // The exact form differs: there a single value has none.
    const double single[] = {kNaN, 5};
    EXPECT_EQ(Mode(single, 2, 3, modes, 4, &count), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(modes[0], 5.0);
    // Nothing is left to bin, which is a success with no modes and not an error.
    const double allNaN[] = {kNaN, kNaN, kNaN};
    EXPECT_EQ(Mode(allNaN, 3, 3, modes, 4, &count), 0);
    EXPECT_EQ(count, 0);
    const double spread[] = {0, 1, 2, 3};  // every bin holds one sample: no mode
    EXPECT_EQ(Mode(spread, 4, 4, modes, 4, &count), 0);
    EXPECT_EQ(count, 0);
}

TEST(Mode, InfinitiesEqualOnlyThemselves) {
    // The exact form compares an infinity with nothing but itself; the
    // histogram form bins the finite samples only, as it leaves NaNs out.
    struct Case {
        std::vector<double> x;
        int64_t intervals;
        std::vector<double> modes;
    };
    // Subtracting an infinity from itself gives NaN, so a test on the difference cannot see two
    // equal infinities as equal; the repeated ones cover that. In {1, 2, 2, 3, inf} with 4
    // intervals, both 2s fall in the bin from 2 to 2.5, whose centre is 2.25.
    const Case cases[] = {
        {{-kInf, 1, 2, 2, 3}, 0, {2}},
        {{1, 2, 2, 3, kInf}, 0, {2}},
        {{-kInf, kInf}, 0, {}},
        {{kInf, kInf, 1}, 0, {kInf}},
        {{-kInf, -kInf}, 0, {-kInf}},
        {{kInf, -kInf, kInf, 0, -kInf}, 0, {-kInf, kInf}},
        {{1, 2, 2, 3, kInf}, 4, {2.25}},  // bins of width 0.5 over [1, 3]
        {{-kInf, 0, 1, 1, 2, 3, 4, kInf}, 4, {1.5, 3.5}},
        {{-kInf, 5, kInf}, 3, {5}},
        {{-kInf, kInf}, 3, {}},
    };
    for (const auto& c : cases) {
        double modes[8] = {};
        int32_t count = -1;
        EXPECT_EQ(Mode(c.x.data(), static_cast<int64_t>(c.x.size()), c.intervals, modes, 8, &count), 0);
        ASSERT_EQ(count, static_cast<int32_t>(c.modes.size())) << c.x[0] << " intervals " << c.intervals;
        for (size_t i = 0; i < c.modes.size(); ++i) EXPECT_EQ(modes[i], c.modes[i]);
    }
}

TEST(Mode, ShortListReportsHowManyThereAre) {
    const double x[] = {1, 2, 2, 3, 3};
    double modes[2] = {-1, -1};
    int32_t count = 0;
    // There is room for one mode but two exist. The count still says 2, so a caller can provide a
    // larger list and call again, and the list itself is left untouched.
    EXPECT_EQ(Mode(x, 5, 0, modes, 1, &count), -20170);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(modes[0], -1.0);
    const double none[] = {1, 2, 3};
    // A negative capacity is refused even when there are no modes to store.
    EXPECT_EQ(Mode(none, 3, 0, modes, -1, &count), -20170);
    EXPECT_EQ(count, 0);
}

TEST(Histogram, KnownAnswers) {
    const double x[] = {0, 1, 2, 3, 4, 5, -1};
    int64_t counts[4] = {};
    double centres[4] = {};
    EXPECT_EQ(Histogram(x, 7, counts, centres, 4, 0.0, 4.0), 0);
    // The samples 0, 1 and 2 get a bin each, 3 and the upper edge 4 share the last one, and 5 and
    // -1 lie outside.
    const int64_t expectCounts[] = {1, 1, 1, 2};
    const double expectCentres[] = {0.5, 1.5, 2.5, 3.5};
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(counts[b], expectCounts[b]);
        EXPECT_EQ(centres[b], expectCentres[b]);
    }
    const double same[] = {1, 2, kNaN, 4, 5};
    // A range of zero width puts all five samples in the last bin, including the NaN and the
    // values that differ from 2, and the bin centres coincide at 2.
    EXPECT_EQ(Histogram(same, 5, counts, centres, 3, 2.0, 2.0), 0);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[2], 5);
    EXPECT_EQ(centres[0], 2.0);
    EXPECT_EQ(centres[2], 2.0);
}

// A value just below hi whose scaled position rounds up to the bin count is
// still inside the range and counts in the last bin; NaN and infinities never
// count.
TEST(Histogram, TopEdgeRoundingAndNonFiniteValues) {
    const double justBelow = std::nextafter(0.9, 0.0);
    // Confirms that the chosen numbers really round to position 10, one past the last of ten bins.
    // Without this the test could pass without reaching the edge case.
    ASSERT_EQ(std::floor((justBelow - 0.2) * (10 / (0.9 - 0.2))), 10.0);
    const double inf = std::numeric_limits<double>::infinity();
    const double x[] = {justBelow, 0.9, kNaN, inf, -inf, 1e300, -1e300, 0.2};
    int64_t counts[10] = {};
    double centres[10] = {};
    ASSERT_EQ(Histogram(x, 8, counts, centres, 10, 0.2, 0.9), 0);
    EXPECT_EQ(counts[9], 2);
    EXPECT_EQ(counts[0], 1);
    int64_t total = 0;
    for (int64_t c : counts) total += c;
    // Bin 9 takes the value just below 0.9 and 0.9 itself, and bin 0 takes 0.2. The other five
    // samples, among them the finite 1e300 and -1e300, are dropped.
    EXPECT_EQ(total, 3);

    // With an infinite lo every position is NaN: only a sample equal to hi counts.
    const double y[] = {0, 4, -inf, 3.5};
    int64_t two[2] = {};
    // The range is infinitely wide, so the scale 2 / inf is 0, and an infinite offset times 0 is
    // NaN. The sample 4 equals hi and goes to the last bin without needing a position.
    ASSERT_EQ(Histogram(y, 4, two, centres, 2, -inf, 4.0), 0);
    EXPECT_EQ(two[0], 0);
    EXPECT_EQ(two[1], 1);
}

TEST(MaxMin1D, KnownAnswers) {
    struct Case {
        std::vector<double> x;
        double max, min;
        int64_t maxAt, minAt;
    };
    // Ties report the first index: in {3, 9, 1, 9, 1} the maximum is at 1 and the minimum at 2.
    // NaNs are skipped but still counted in the index, so the 2 between two NaNs is at index 1.
    const Case cases[] = {{{3, 9, 1, 9, 1}, 9, 1, 1, 2}, {{kNaN, 2, kNaN}, 2, 2, 1, 1}, {{-1, -1}, -1, -1, 0, 0}};
    for (const auto& c : cases) {
        double max = 0, min = 0;
        int64_t maxAt = -5, minAt = -5;
        EXPECT_EQ(MaxMin1D(c.x.data(), static_cast<int64_t>(c.x.size()), &max, &maxAt, &min, &minAt), 0);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(maxAt, c.maxAt);
        EXPECT_EQ(minAt, c.minAt);
    }
    // With nothing to compare, both extremes are NaN and both indexes -1, yet the status is 0, so
    // callers have to test the index before using it.
    const double allNaN[] = {kNaN, kNaN};
    double max = 0, min = 0;
    int64_t maxAt = 0, minAt = 0;
    EXPECT_EQ(MaxMin1D(allNaN, 2, &max, &maxAt, &min, &minAt), 0);
    EXPECT_TRUE(std::isnan(max) && std::isnan(min));
    EXPECT_EQ(maxAt, -1);
    EXPECT_EQ(minAt, -1);
    const double x[] = {4, -2};
    // Either index output may be null.
    EXPECT_EQ(MaxMin1D(x, 2, &max, nullptr, &min, nullptr), 0);
    EXPECT_EQ(max, 4.0);
    EXPECT_EQ(min, -2.0);
}

// Every failure: its status, in the documented order, and what is (not) written.
TEST(StatisticsInvalidArguments, StatusesAndOutputs) {
    const double x[] = {1, 2, 3};
    const double sentinel = 42.0;
    // These outputs are shared by the calls in the table, so one stray write by one of them is
    // enough to fail the checks that follow it.
    double out = sentinel, out2 = sentinel;
    int64_t i64 = 7, i64b = 7;
    int32_t count = 9;
    double modes[2] = {sentinel, sentinel};
    int64_t counts[2] = {7, 7};
    double centres[2] = {sentinel, sentinel};

    struct Case {
        const char* what;
        // Holds the value already returned: the calls run in order while the array is being built,
        // before the first comparison.
        errnum status;
        errnum expected;
    };
    // Counts of 2^31 are passed with a three-element array, so they must be refused before a
    // sample is read. The Histogram rows also fix the order of tests: a bin count of 0 is reported
    // ahead of lo > hi, and lo > hi ahead of n = 0.
    const Case cases[] = {
        {"Mean n=0", Mean(x, 0, &out), -20003},
        {"Mean n=-1", Mean(x, -1, &out), -20003},
        {"Mean n=2^31", Mean(x, kTooLarge, &out), -20046},
        {"RMS n=0", RMS(x, 0, &out), -20003},
        {"RMS n=2^31", RMS(x, kTooLarge, &out), -20046},
        {"Median n=0", Median(x, 0, &out), -20003},
        {"Median n=-2^31-1", Median(x, -kTooLarge - 1, &out), -20046},
        {"MaxMin1D n=0", MaxMin1D(x, 0, &out, &i64, &out2, &i64b), -20003},
        {"MaxMin1D n=2^31", MaxMin1D(x, kTooLarge, &out, &i64, &out2, &i64b), -20046},
        {"Histogram n=2^31", Histogram(x, kTooLarge, counts, centres, 2, 0, 1), -20046},
        {"Histogram bins=2^31", Histogram(x, 3, counts, centres, kTooLarge, 0, 1), -20046},
        {"Histogram bins=0 before lo>hi", Histogram(x, 3, counts, centres, 0, 1, 0), -20003},
        {"Histogram bins<0", Histogram(x, 3, counts, centres, -4, 0, 1), -20003},
        {"Histogram lo>hi with n=0", Histogram(x, 0, counts, centres, 2, 1, 0), -20101},
        {"Histogram n=0", Histogram(x, 0, counts, centres, 2, 0, 1), -20003},
    };
    for (const auto& c : cases) EXPECT_EQ(c.status, c.expected) << c.what;
    EXPECT_EQ(out, sentinel);
    EXPECT_EQ(out2, sentinel);
    EXPECT_EQ(i64, 7);
    EXPECT_EQ(i64b, 7);
    EXPECT_EQ(counts[0], 7);
    EXPECT_EQ(centres[0], sentinel);

    // Mode: the count is cleared on every error but the short list.
    EXPECT_EQ(Mode(x, kTooLarge, 0, modes, 2, &count), -20046);
    EXPECT_EQ(count, 0);
    // Set again so that the next failing call has to clear the count itself.
    count = 9;
    EXPECT_EQ(Mode(x, 3, kTooLarge, modes, 2, &count), -20046);
    EXPECT_EQ(count, 0);
    count = 9;
    EXPECT_EQ(Mode(x, 0, 0, modes, 2, &count), -20003);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Mode(x, -3, 5, modes, 2, &count), -20003);
    EXPECT_EQ(modes[0], sentinel);

    // VarianceStdDev zeroes every given output on every error.
    const struct {
        int64_t n;
        intnum mode;
        errnum expected;
    } varianceCases[] = {{kTooLarge, 5, -20046}, {3, 2, -20061}, {3, -1, -20061}, {0, 7, -20061},
                         {0, 0, -20003},        {-1, 1, -20003}};
    for (const auto& c : varianceCases) {
        double var = sentinel, dev = sentinel;
        EXPECT_EQ(VarianceStdDev(x, c.n, c.mode, &var, &dev), c.expected) << c.n << " " << c.mode;
        EXPECT_EQ(var, 0.0);
        EXPECT_EQ(dev, 0.0);
        // With both outputs null the status is the same, so the zeroing must check each pointer on
        // the error path too.
        EXPECT_EQ(VarianceStdDev(x, c.n, c.mode, nullptr, nullptr), c.expected);
    }
}

}  // namespace
