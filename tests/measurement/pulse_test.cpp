// PulseMeasurement on pulse trains whose edges, widths and periods are known
// by construction: square waves, trains with interpolated edges at non-zero
// t0 and dt, partial pulses and percent references.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ko_zeb.h"

namespace {

struct Pulse {
    double refLow = -1, refMid = -1, refHigh = -1, period = -1, frequency = -1, width = -1, centre = -1,
           duty = -1, periodStart = -1, periodEnd = -1, firstEdge = -1, secondEdge = -1;
    errnum status = 1;
};

struct Settings {
    int polarity = 1;
    int64_t pulse = 1;
    int refUnits = 0;
    int method = 0;
    int64_t histSize = 10;
    double t0 = 0, dt = 1, low = 0.1, mid = 0.5, high = 0.9;
};

Pulse Measure(const std::vector<double>& y, const Settings& s) {
    Pulse p;
    p.status = PulseMeasurement(y.data(), static_cast<int64_t>(y.size()), s.polarity, s.pulse, s.refUnits, s.method,
                                s.histSize, &p.refLow, &p.refMid, &p.refHigh, &p.period, &p.frequency, &p.width,
                                &p.centre, &p.duty, &p.periodStart, &p.periodEnd, &p.firstEdge, &p.secondEdge, s.t0,
                                s.dt, s.low, s.mid, s.high);
    return p;
}

void ExpectAllZero(const Pulse& p) {
    for (double v : {p.refLow, p.refMid, p.refHigh, p.period, p.frequency, p.width, p.centre, p.duty, p.periodStart,
                     p.periodEnd, p.firstEdge, p.secondEdge})
        EXPECT_EQ(v, 0.0);
}

// Runs of zeros and ones, alternating, starting with zeros.
std::vector<double> Runs(std::initializer_list<int> lengths) {
    std::vector<double> y;
    double v = 0;
    for (int run : lengths) {
        y.insert(y.end(), run, v);
        v = 1 - v;
    }
    return y;
}

TEST(PulseMeasurement, SquareWaveEachPolarity) {
    const auto y = Runs({5, 5, 5, 5, 5, 5, 5, 5});
    Settings s;
    for (int polarity : {1, -1}) {
        s.polarity = polarity;
        const Pulse p = Measure(y, s);
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(p.firstEdge, 4.5);
        EXPECT_EQ(p.secondEdge, 9.5);
        EXPECT_EQ(p.width, 5);
        EXPECT_EQ(p.centre, 7);
        EXPECT_EQ(p.period, 10);
        EXPECT_EQ(p.periodStart, 4.5);
        EXPECT_EQ(p.periodEnd, 14.5);
        EXPECT_EQ(p.frequency, 0.1);
        EXPECT_EQ(p.duty, 0.5);
        EXPECT_EQ(p.refLow, 0.1);
        EXPECT_EQ(p.refMid, 0.5);
        EXPECT_EQ(p.refHigh, 0.9);
    }
    s.polarity = 0;
    const Pulse p = Measure(y, s);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.firstEdge, 9.5);
    EXPECT_EQ(p.secondEdge, 14.5);
    EXPECT_EQ(p.centre, 12);
    EXPECT_EQ(p.periodStart, 4.5);
    EXPECT_EQ(p.periodEnd, 14.5);
}

// Cycles of 12 samples: 0 0 0 0.5 2 2 2 2 1.5 0 0 0. With the middle level 1
// the rising crossing lies at 12c + 3 + 1/3 and the falling one at
// 12c + 8 + 1/3: positive pulses 5 samples wide, negative ones 7.
TEST(PulseMeasurement, InterpolatedEdgesAtOffsetTimes) {
    std::vector<double> y;
    for (int c = 0; c < 6; ++c)
        for (double v : {0.0, 0.0, 0.0, 0.5, 2.0, 2.0, 2.0, 2.0, 1.5, 0.0, 0.0, 0.0}) y.push_back(v);
    Settings s;
    s.t0 = 2.5;
    s.dt = 0.25;
    s.low = 0.2;
    s.mid = 1;
    s.high = 1.8;
    auto time = [&](double position) { return s.t0 + position * s.dt; };
    const double third = 1.0 / 3.0;
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        s.pulse = k;
        s.polarity = 1;
        Pulse p = Measure(y, s);
        const double rise = 12 * (k - 1) + 3 + third;
        EXPECT_EQ(p.status, 0);
        EXPECT_NEAR(p.firstEdge, time(rise), 1e-13);
        EXPECT_NEAR(p.secondEdge, time(rise + 5), 1e-13);
        EXPECT_NEAR(p.width, 5 * s.dt, 1e-13);
        EXPECT_NEAR(p.centre, time(rise + 2.5), 1e-13);
        EXPECT_NEAR(p.period, 12 * s.dt, 1e-13);
        EXPECT_NEAR(p.frequency, 1 / (12 * s.dt), 1e-13);
        EXPECT_NEAR(p.duty, 5.0 / 12.0, 1e-14);
        EXPECT_NEAR(p.periodStart, time(rise), 1e-13);
        EXPECT_NEAR(p.periodEnd, time(rise + 12), 1e-13);

        s.polarity = 0;
        p = Measure(y, s);
        EXPECT_EQ(p.status, 0);
        EXPECT_NEAR(p.firstEdge, time(rise + 5), 1e-13);
        EXPECT_NEAR(p.secondEdge, time(rise + 12), 1e-13);
        EXPECT_NEAR(p.width, 7 * s.dt, 1e-13);
        EXPECT_NEAR(p.duty, 7.0 / 12.0, 1e-14);
        EXPECT_NEAR(p.periodStart, time(rise), 1e-13);  // the period is the k-th whatever the polarity
    }
}

TEST(PulseMeasurement, PartialPulse) {
    const auto y = Runs({5, 5, 5});
    Settings s;
    Pulse p = Measure(y, s);
    EXPECT_EQ(p.status, 20354);
    EXPECT_EQ(p.width, 5);
    EXPECT_EQ(p.centre, 7);
    EXPECT_EQ(p.firstEdge, 4.5);
    EXPECT_EQ(p.secondEdge, 9.5);
    EXPECT_EQ(p.period, 0);
    EXPECT_EQ(p.frequency, 0);
    EXPECT_EQ(p.duty, 0);
    EXPECT_EQ(p.periodStart, 0);
    EXPECT_EQ(p.periodEnd, 0);
    EXPECT_EQ(p.refMid, 0.5);

    s.polarity = 0;  // the negative pulse is not complete
    p = Measure(y, s);
    EXPECT_EQ(p.status, -20308);
    ExpectAllZero(p);

    s.polarity = -1;
    s.pulse = 2;  // two crossings only
    p = Measure(y, s);
    EXPECT_EQ(p.status, -20308);
    ExpectAllZero(p);
}

// Percent references against the histogram levels 0.05 and 0.95 (centres
// of the outer bins of ten over [0, 1]); and a sparse low state (3 samples of
// 75, under 5%) that warns with 20021 and still measures.
TEST(PulseMeasurement, PercentReferencesAndSparseStates) {
    Settings s;
    s.refUnits = 1;
    s.low = 10;
    s.mid = 50;
    s.high = 90;
    Pulse p = Measure(Runs({5, 5, 5, 5, 5, 5, 5, 5}), s);
    EXPECT_EQ(p.status, 0);
    EXPECT_DOUBLE_EQ(p.refLow, 0.14);
    EXPECT_DOUBLE_EQ(p.refMid, 0.5);
    EXPECT_DOUBLE_EQ(p.refHigh, 0.86);
    EXPECT_EQ(p.width, 5);

    p = Measure(Runs({1, 24, 1, 24, 1, 24}), s);
    EXPECT_EQ(p.status, 20021);
    EXPECT_EQ(p.firstEdge, 0.5);
    EXPECT_EQ(p.secondEdge, 24.5);
    EXPECT_EQ(p.period, 25);
    EXPECT_EQ(p.duty, 24.0 / 25.0);
}

TEST(PulseMeasurement, PulseNumberUsesItsLow32Bits) {
    const auto y = Runs({5, 5, 5, 5, 5, 5, 5, 5});
    Settings s;
    s.pulse = (int64_t{1} << 32) + 2;
    Pulse p = Measure(y, s);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.firstEdge, 14.5);
    for (int64_t k : {int64_t{0}, int64_t{1} << 32, int64_t{-1}}) {
        s.pulse = k;
        p = Measure(y, s);
        EXPECT_EQ(p.status, -20323) << k;
        ExpectAllZero(p);
    }
    // The largest pulse number: not found, and no list of 2^32 crossings is asked for.
    s.pulse = INT32_MAX;
    p = Measure(y, s);
    EXPECT_EQ(p.status, -20308);
}

}  // namespace
