// The extremes with their times, the peak levels, the state-level export and
// the point-wise average of records, on values checked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ko_zeb.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(MaxMinMeasWithTime, FirstOccurrencesAndTheirTimes) {
    const double y[] = {1, 3, 3, 0, 0};
    double max, min, p2p, maxTime, minTime;
    ASSERT_EQ(MaxMinMeasWithTime(y, 5, &max, &min, &p2p, &maxTime, &minTime, 10, 0.5), 0);
    EXPECT_EQ(max, 3);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(p2p, 3);
    EXPECT_EQ(maxTime, 10.5);
    EXPECT_EQ(minTime, 11.5);
    const double first[] = {9, kNaN, 1, 9};
    ASSERT_EQ(MaxMinMeasWithTime(first, 4, &max, &min, &p2p, &maxTime, &minTime, 2, 1), 0);
    EXPECT_EQ(max, 9);
    EXPECT_EQ(maxTime, 2);  // the first sample is the maximum; a later NaN changes nothing
    EXPECT_EQ(min, 1);
    EXPECT_EQ(minTime, 4);
    const double leadingNaN[] = {kNaN, 1, 2};
    ASSERT_EQ(MaxMinMeasWithTime(leadingNaN, 3, &max, &min, &p2p, &maxTime, &minTime, 0, 1), 0);
    EXPECT_TRUE(std::isnan(max) && std::isnan(min));
    EXPECT_EQ(maxTime, 0);
}

TEST(MaxMinMeas, PeakLevels) {
    const double y[] = {2, 7, -1};
    double high, low, amplitude;
    ASSERT_EQ(MaxMinMeas(y, 3, &high, &low, &amplitude), 0);
    EXPECT_EQ(high, 7);
    EXPECT_EQ(low, -1);
    EXPECT_EQ(amplitude, 8);
    high = low = amplitude = 5;
    EXPECT_EQ(MaxMinMeas(nullptr, 3, &high, &low, &amplitude), -20312);
    EXPECT_EQ(high + low + amplitude, 0);
}

TEST(StateLevelsExport, MethodsOnASquareWave) {
    std::vector<double> y(20, 0.0);
    for (int i = 10; i < 20; ++i) y[i] = 4;
    double high, low, amplitude, range;
    ASSERT_EQ(StateLevels(y.data(), 20, 0, 10, &high, &low, &amplitude, &range), 0);
    EXPECT_DOUBLE_EQ(low, 0.2);
    EXPECT_DOUBLE_EQ(high, 3.8);
    EXPECT_DOUBLE_EQ(amplitude, 3.6);
    EXPECT_EQ(range, 4);
    ASSERT_EQ(StateLevels(y.data(), 20, 1, 10, &high, &low, &amplitude, nullptr), 0);
    EXPECT_EQ(high, 4);
    EXPECT_EQ(low, 0);
    ASSERT_EQ(StateLevels(y.data(), 20, 2, 10, &high, &low, &amplitude, &range), 0);
    EXPECT_DOUBLE_EQ(low, 0.2);
    // A sparse state bin: warning with valid levels. Over [-4, 4] the zeros
    // fall in bin 5, outside the low range, leaving -4 alone in bin 0: one
    // sample of 21 is below 5%.
    y[0] = -4;
    y.push_back(4);
    ASSERT_EQ(StateLevels(y.data(), 21, 0, 10, &high, &low, &amplitude, &range), 20021);
    EXPECT_DOUBLE_EQ(low, -3.6);
    EXPECT_DOUBLE_EQ(high, 3.6);
    EXPECT_EQ(range, 8);
    // Errors clear every output.
    ASSERT_EQ(StateLevels(y.data(), 20, 0, 0, &high, &low, &amplitude, &range), -20317);
    EXPECT_EQ(high + low + amplitude + range, 0);
    const std::vector<double> flat(6, 1.5);
    range = 3;
    ASSERT_EQ(StateLevels(flat.data(), 6, 0, 10, &high, &low, &amplitude, &range), -20309);
    EXPECT_EQ(range, 0);
    ASSERT_EQ(StateLevels(flat.data(), 6, 1, 10, &high, &low, &amplitude, &range), 0);
    EXPECT_EQ(high, 1.5);
    EXPECT_EQ(amplitude, 0);
}

TEST(AverageWfms, PointwiseMeanInRecordOrder) {
    const double y[] = {1, 2, 3, 3, 4, 5};
    double out[3] = {-1, -1, -1};
    ASSERT_EQ(AverageWfms(y, 2, 3, out), 0);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(out[2], 4);
    // Sums in record order from 0.0: (1e16 + 1) + -1e16 is 0 in doubles.
    const double order[] = {1e16, 1, -1e16};
    double mean = -1;
    ASSERT_EQ(AverageWfms(order, 3, 1, &mean), 0);
    EXPECT_EQ(mean, ((0.0 + 1e16) + 1 - 1e16) / 3);
}

TEST(AverageWfms, LongRecordsAndTheFirstRecordAsOutput) {
    // Records longer than one block of columns, averaged into the first record.
    const int n = 1300, records = 3;
    std::vector<double> y(n * records);
    for (int j = 0; j < records; ++j) {
        for (int i = 0; i < n; ++i) y[j * n + i] = i + 10.0 * j;
    }
    ASSERT_EQ(AverageWfms(y.data(), records, n, y.data()), 0);
    for (int i = 0; i < n; ++i) ASSERT_EQ(y[i], i + 10.0) << i;
}

}  // namespace
