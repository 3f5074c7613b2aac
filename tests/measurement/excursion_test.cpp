// ExcursionPeakDetector against hand-worked cases and against a model that
// follows the definition one sample at a time, on random walks with and
// without thresholds, both polarities and non-finite samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "ko_zeb.h"

namespace {

struct Peaks {
    std::vector<int32_t> indices;
    std::vector<double> values;
    int32_t count = -1;
    errnum status = 1;
};

Peaks Detect(const std::vector<double>& y, bool useThreshold, int polarity, int capacity, double threshold,
             double excursion) {
    Peaks p;
    p.indices.assign(capacity > 0 ? capacity : 1, -7);
    p.values.assign(capacity > 0 ? capacity : 1, -7.0);
    p.status = ExcursionPeakDetector(y.data(), static_cast<int64_t>(y.size()), useThreshold ? 1 : 0, polarity,
                                     p.indices.data(), p.values.data(), capacity, &p.count, threshold, excursion);
    return p;
}

// The model: seeking a candidate (tracking the extreme since the last peak)
// or holding one (waiting for the waveform to go beyond it or come back by
// more than the excursion). Valleys are the peaks of -y.
std::vector<int32_t> ModelPeaks(const std::vector<double>& y, bool useThreshold, int polarity, double threshold,
                                double excursion) {
    const double s = polarity == 0 ? 1 : -1;
    const double e = excursion < 0 ? 0 : excursion;
    double ref = s * std::numeric_limits<double>::infinity();
    auto qualifies = [&](double g) { return (!useThreshold || g * s > threshold + e) && (g - ref) * s > e; };
    std::vector<int32_t> found;
    bool holding = false;
    size_t candidate = 0;
    for (size_t j = 0; j < y.size(); ++j) {
        if (holding) {
            if ((y[j] - y[candidate]) * s > 0) {
                if (qualifies(y[j])) {
                    candidate = j;
                    continue;
                }
                holding = false;  // fall through: j is looked at as a seeking sample
            } else if ((y[candidate] - y[j]) * s > e) {
                found.push_back(static_cast<int32_t>(candidate));
                ref = y[j];
                holding = false;
                ++j;  // the sample after the return starts the next search
                if (j >= y.size()) break;
            } else {
                continue;
            }
        }
        if (qualifies(y[j])) {
            holding = true;
            candidate = j;
        } else if (std::isnan(ref) || std::isnan(y[j]) || (y[j] - ref) * s < 0) {
            ref = y[j];
        }
    }
    return found;
}

TEST(ExcursionPeakDetector, HandWorkedCases) {
    Peaks p = Detect({0, 5, 1, 6, 0}, false, 0, 4, 0, 2);
    EXPECT_EQ(p.status, 0);
    ASSERT_EQ(p.count, 2);
    EXPECT_EQ(p.indices[0], 1);
    EXPECT_EQ(p.values[0], 5);
    EXPECT_EQ(p.indices[1], 3);
    EXPECT_EQ(p.values[1], 6);

    p = Detect({0, 5, 1, 6, 0}, false, 0, 4, 0, 4.5);
    ASSERT_EQ(p.count, 1);
    EXPECT_EQ(p.indices[0], 3);

    p = Detect({0, -5, -1, -6, 0}, false, 1, 4, 0, 2);
    ASSERT_EQ(p.count, 2);
    EXPECT_EQ(p.indices[0], 1);
    EXPECT_EQ(p.values[0], -5);
    EXPECT_EQ(p.indices[1], 3);

    // Threshold: a peak must exceed threshold + excursion (valleys: -y must).
    p = Detect({0, 5, 1, 6, 0}, true, 0, 4, 3.5, 2);
    ASSERT_EQ(p.count, 1);
    EXPECT_EQ(p.indices[0], 3);
    p = Detect({0, -5, -1, -6, 0}, true, 1, 4, 3.5, 2);
    ASSERT_EQ(p.count, 1);
    EXPECT_EQ(p.indices[0], 3);

    // A negative excursion counts as 0; a peak still needs a return below it.
    p = Detect({0, 1, 1, 2, 1}, false, 0, 4, 0, -3);
    ASSERT_EQ(p.count, 1);
    EXPECT_EQ(p.indices[0], 3);

    // A candidate that the waveform never comes back from does not count.
    p = Detect({0, 5, 4, 6, 5.5}, false, 0, 4, 0, 2);
    EXPECT_EQ(p.count, 0);
    EXPECT_EQ(p.status, 0);
}

TEST(ExcursionPeakDetector, ShortListReportsEveryPeak) {
    const std::vector<double> y = {0, 5, 1, 6, 0, 7, 0};
    Peaks p = Detect(y, false, 0, 1, 0, 2);
    EXPECT_EQ(p.status, -20170);
    EXPECT_EQ(p.count, 3);
    EXPECT_EQ(p.indices[0], 1);
    EXPECT_EQ(p.values[0], 5);
    p = Detect(y, false, 0, 0, 0, 2);
    EXPECT_EQ(p.status, -20170);
    EXPECT_EQ(p.count, 3);
    EXPECT_EQ(p.indices[0], -7);
    p = Detect(y, false, 0, 3, 0, 2);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.count, 3);
}

TEST(ExcursionPeakDetector, MatchesTheModelOnRandomWalks) {
    std::mt19937_64 rng(20240611);
    std::normal_distribution<double> step(0.0, 1.0);
    std::uniform_int_distribution<int> pick(0, 199);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<double> y(200 + trial);
        double v = 0;
        for (double& s : y) s = (v += step(rng));
        if (trial % 3 == 1) {  // a few non-finite samples
            y[pick(rng)] = std::numeric_limits<double>::quiet_NaN();
            y[pick(rng)] = std::numeric_limits<double>::infinity();
            y[pick(rng)] = -std::numeric_limits<double>::infinity();
        }
        if (trial % 7 == 2) y[pick(rng)] = y[pick(rng)];  // a repeated value
        const double excursion = 0.25 * (trial % 12) - 0.5;
        const bool useThreshold = trial % 2 == 0;
        const int polarity = (trial / 2) % 2;
        const double threshold = 0.5 * (trial % 5) - 1.0;
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        const auto expected = ModelPeaks(y, useThreshold, polarity, threshold, excursion);
        const Peaks p = Detect(y, useThreshold, polarity, 400, threshold, excursion);
        EXPECT_EQ(p.status, 0);
        ASSERT_EQ(p.count, static_cast<int32_t>(expected.size()));
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(p.indices[k], expected[k]);
            EXPECT_EQ(std::memcmp(&p.values[k], &y[expected[k]], sizeof(double)), 0);
        }
    }
}

}  // namespace
