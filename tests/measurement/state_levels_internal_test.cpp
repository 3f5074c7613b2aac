// The state-level search on waveforms whose levels are known by hand: bin
// centres, ties, the 5% rule of the histogram and automatic methods, flat and
// non-finite waveforms, and the order of the dispatcher's tests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "measurement/state_levels.h"

namespace {

using namespace kozeb;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Levels {
    errnum status = 0;
    int32_t used = -7;
    double high = -1, low = -1, amplitude = -1, range = -1;
};

Levels Compute(const std::vector<double>& y, intnum method, sizenum histSize = 10, double dt = 1.0) {
    Levels r;
    std::vector<int32_t> hist(histSize > 0 ? histSize : 1, -5);
    r.status = ComputeStateLevels(y.data(), static_cast<sizenum>(y.size()), method, histSize, hist.data(), &r.used,
                                  dt, &r.high, &r.low, &r.amplitude, &r.range);
    return r;
}

std::vector<double> Repeat(double v, int count) { return std::vector<double>(count, v); }
std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(StateLevels, SquareWaveGivesCentresOfOuterBins) {
    const auto y = Join(Repeat(0, 10), Repeat(1, 10));
    for (intnum method : {0, 2}) {
        const Levels r = Compute(y, method);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.used, 0);
        EXPECT_DOUBLE_EQ(r.low, 0.05);
        EXPECT_DOUBLE_EQ(r.high, 0.95);
        EXPECT_DOUBLE_EQ(r.amplitude, 0.9);
        EXPECT_EQ(r.range, 1.0);
    }
    const Levels peak = Compute(y, 1);
    EXPECT_EQ(peak.status, 0);
    EXPECT_EQ(peak.used, 1);
    EXPECT_EQ(peak.high, 1.0);
    EXPECT_EQ(peak.low, 0.0);
    EXPECT_EQ(peak.amplitude, 1.0);
}

TEST(StateLevels, TiesGoToTheOuterBins) {
    // bins of width 0.1: low candidates bins 1 and 3 hold two each, high
    // candidates bins 6 and 8 hold two each; 0 and 1 hold one each.
    const std::vector<double> y = {0, 0.15, 0.15, 0.35, 0.35, 0.65, 0.65, 0.85, 0.85, 1};
    const Levels r = Compute(y, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_DOUBLE_EQ(r.low, 0.15);
    EXPECT_DOUBLE_EQ(r.high, 0.85);
}

TEST(StateLevels, FivePercentRule) {
    // One low sample in twenty is exactly 5%: the histogram keeps its levels
    // without a warning, the automatic method takes the peaks.
    const auto exact = Join({0}, Repeat(1, 19));
    const Levels hist = Compute(exact, 0);
    EXPECT_EQ(hist.status, 0);
    EXPECT_DOUBLE_EQ(hist.low, 0.05);
    const Levels autoAtFive = Compute(exact, 2);
    EXPECT_EQ(autoAtFive.status, 0);
    EXPECT_EQ(autoAtFive.used, 2);
    EXPECT_EQ(autoAtFive.low, 0.0);
    EXPECT_EQ(autoAtFive.high, 1.0);
    // One in twenty-one is below 5%: warning 20021 with the bin levels; the
    // automatic method never warns.
    const auto sparse = Join({0}, Repeat(1, 20));
    const Levels warned = Compute(sparse, 0);
    EXPECT_EQ(warned.status, 20021);
    EXPECT_DOUBLE_EQ(warned.low, 0.05);
    EXPECT_DOUBLE_EQ(warned.high, 0.95);
    EXPECT_EQ(Compute(sparse, 2).status, 0);
    // A sparse high bin counts too.
    const auto sparseHigh = Join(Repeat(0, 20), {1});
    EXPECT_EQ(Compute(sparseHigh, 0).status, 20021);
    EXPECT_EQ(Compute(sparseHigh, 2).used, 2);
}

TEST(StateLevels, OneBinGivesTheMiddleOfTheRange) {
    const Levels r = Compute({0, 1, 3}, 0, 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.low, 1.5);
    EXPECT_EQ(r.high, 1.5);
    EXPECT_EQ(r.amplitude, 0.0);
}

TEST(StateLevels, ConstantWaveform) {
    const auto y = Repeat(2.5, 8);
    for (intnum method : {0, 2}) {
        const Levels r = Compute(y, method);
        EXPECT_EQ(r.status, -20309);
        EXPECT_EQ(r.high, 0.0);
        EXPECT_EQ(r.low, 0.0);
        EXPECT_EQ(r.amplitude, 0.0);
        EXPECT_EQ(r.range, 0.0);
    }
    const Levels peak = Compute(y, 1);
    EXPECT_EQ(peak.status, 0);
    EXPECT_EQ(peak.high, 2.5);
    EXPECT_EQ(peak.low, 2.5);
    EXPECT_EQ(peak.amplitude, 0.0);
}

TEST(StateLevels, DispatcherTestsInOrder) {
    const std::vector<double> y = {0, 1};
    double high = 9, low = 9, amplitude = 9, range = 9;
    int32_t hist[4], used = 9;
    auto run = [&](const double* data, sizenum n, intnum method, sizenum bins, double dt) {
        high = low = amplitude = range = 9;
        return ComputeStateLevels(data, n, method, bins, hist, &used, dt, &high, &low, &amplitude, &range);
    };
    EXPECT_EQ(run(nullptr, 0, 7, 0, 0), -20312);
    EXPECT_EQ(run(nullptr, 2, 7, 0, 0), -20315);
    EXPECT_EQ(run(nullptr, 2, 7, 0, -1), -20315);
    EXPECT_EQ(run(nullptr, 2, 7, 0, 1), -20312);
    EXPECT_EQ(run(y.data(), 2, 7, 0, 1), -20316);
    EXPECT_EQ(run(y.data(), 2, -1, 0, 1), -20316);
    EXPECT_EQ(run(y.data(), 2, 0, 0, 1), -20317);
    EXPECT_EQ(run(y.data(), 2, 2, -3, 1), -20317);
    EXPECT_EQ(high, 0.0);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(amplitude, 0.0);
    EXPECT_EQ(range, 0.0);
    // A NaN sample interval is not refused; the peak method needs no histogram.
    EXPECT_EQ(ComputeStateLevels(y.data(), 2, 1, 0, nullptr, &used, kNaN, &high, &low, &amplitude, nullptr), 0);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(high, 1.0);
}

TEST(StateLevels, NonFiniteSamplesNeverCrash) {
    // A NaN after the first sample counts in bin 0 and changes no extreme.
    const Levels midNaN = Compute({0, 0, kNaN, 1, 1}, 0);
    EXPECT_EQ(midNaN.status, 0);
    EXPECT_DOUBLE_EQ(midNaN.low, 0.05);
    EXPECT_DOUBLE_EQ(midNaN.high, 0.95);
    EXPECT_EQ(midNaN.range, 1.0);
    // A NaN first sample makes the extremes NaN: the range goes on as NaN.
    for (intnum method : {0, 1, 2}) {
        const Levels first = Compute({kNaN, 0, 1}, method);
        EXPECT_GE(first.status, 0);
        EXPECT_TRUE(std::isnan(first.high));
    }
    // Infinite samples: the bins are infinitely wide, every sample lands in
    // a bin and the call returns.
    for (intnum method : {0, 1, 2}) {
        const Levels r = Compute({0, kInf, 1, -kInf}, method);
        EXPECT_GE(r.status, 0);
    }
}

TEST(LevelHistogram, BinsByTruncationWithOutliersAtTheEnds) {
    // Range 10 over 5 bins: width 2. Below min and NaN go to bin 0, at or past
    // the top to the last bin, a position beyond 32 bits to bin 0.
    const std::vector<double> y = {0, 1.999, 2, 5, 9.999, 10, 12, -3, kNaN, 1e300};
    int32_t hist[5] = {-1, -1, -1, -1, -1};
    BuildLevelHistogram(y.data(), static_cast<sizenum>(y.size()), 5, hist, 10.0, 0.0);
    const int32_t expected[5] = {5, 1, 1, 0, 3};
    for (int b = 0; b < 5; ++b) EXPECT_EQ(hist[b], expected[b]) << b;
}

TEST(LevelHistogram, WideHistogramCountsEverySample) {
    std::vector<double> y;
    for (int k = 0; k < 5000; ++k) y.push_back(k % 2000);
    std::vector<int32_t> hist(2000, -1);
    BuildLevelHistogram(y.data(), 5000, 2000, hist.data(), 2000.0, 0.0);
    for (int b = 0; b < 2000; ++b) EXPECT_EQ(hist[b], b < 1000 ? 3 : 2) << b;
}

TEST(HistogramReportLevels, PeakLevelsBecomeBinCentres) {
    // Peak levels 0 and 1.2 of twenty zeros, 0.3, 0.7, 1.2 and twenty ones:
    // the histogram over [0, 1.2] has its state bins at 0 and at 1 (bin 8).
    auto y = Join(Join(Repeat(0, 20), {0.3, 0.7, 1.2}), Repeat(1, 20));
    std::vector<int32_t> hist(10);
    double high = 1.2, low = 0.0, amplitude = 1.2;
    bool sparse = false;
    EXPECT_EQ(HistogramReportLevels(y.data(), 43, 10, hist.data(), 1, &high, &low, &amplitude, &sparse), 0);
    EXPECT_DOUBLE_EQ(low, 0.06);
    EXPECT_DOUBLE_EQ(high, 1.02);
    EXPECT_DOUBLE_EQ(amplitude, 0.96);
    EXPECT_FALSE(sparse);
    double flatHigh = 1, flatLow = 1, flatAmplitude = 0;
    EXPECT_EQ(HistogramReportLevels(y.data(), 43, 10, hist.data(), 1, &flatHigh, &flatLow, &flatAmplitude, &sparse),
              -20309);
}

}  // namespace

namespace {

TEST(PeakLevels, FirstOfEqualExtremesAndNaN) {
    using kozeb::PeakLevels;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double max = 1, min = 1;
    // The first zero decides the sign of a zero extreme, wherever the lanes of
    // the search put it.
    for (int at = 0; at < 9; ++at) {
        std::vector<double> y(9, 0.0);
        for (int k = 0; k < 9; ++k) y[k] = k < at ? 1.0 : (k == at ? -0.0 : 0.0);
        ASSERT_EQ(PeakLevels(y.data(), 9, &max, &min), 0);
        EXPECT_EQ(min, 0.0);
        EXPECT_TRUE(std::signbit(min)) << at;
    }
    const double firstNaN[] = {nan, 1, 2, -3, 4, 5, 6};
    ASSERT_EQ(PeakLevels(firstNaN, 7, &max, &min), 0);
    EXPECT_TRUE(std::isnan(max) && std::isnan(min));
    const double laterNaN[] = {0.5, 1, nan, -3, 4, nan, 6, nan, -7};
    ASSERT_EQ(PeakLevels(laterNaN, 9, &max, &min), 0);
    EXPECT_EQ(max, 6);
    EXPECT_EQ(min, -7);
    EXPECT_EQ(PeakLevels(laterNaN, 0, &max, &min), -20312);
}

}  // namespace
