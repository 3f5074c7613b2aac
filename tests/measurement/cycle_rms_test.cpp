// CycleRMSAverage on 0/1 trains: over every whole cycle and over one chosen
// cycle the mean is the duty cycle and the RMS its square root; the span's
// times at non-zero t0 and dt; references in the order high, middle, low.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "ko_zeb.h"

namespace {

struct Cycle {
    double mean = -1, rms = -1, start = -1, end = -1, refHigh = -1, refMid = -1, refLow = -1;
    errnum status = 1;
};

Cycle Measure(const std::vector<double>& y, int64_t cycle, double t0, double dt, double high = 0.9,
              double mid = 0.5, double low = 0.1, int refUnits = 0, int method = 0) {
    Cycle c;
    c.status = CycleRMSAverage(y.data(), static_cast<int64_t>(y.size()), cycle, refUnits, method, 10, &c.mean, &c.rms,
                               &c.start, &c.end, &c.refHigh, &c.refMid, &c.refLow, t0, dt, high, mid, low);
    return c;
}

// `cycles` periods of `zeros` zeros then `ones` ones.
std::vector<double> Train(int cycles, int zeros, int ones) {
    std::vector<double> y;
    for (int c = 0; c < cycles; ++c) {
        y.insert(y.end(), zeros, 0.0);
        y.insert(y.end(), ones, 1.0);
    }
    return y;
}

TEST(CycleRMSAverage, SquareWave) {
    const auto y = Train(4, 5, 5);
    Cycle c = Measure(y, 0, 0, 1);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.start, 4.5);
    EXPECT_EQ(c.end, 34.5);
    EXPECT_EQ(c.mean, 0.5);
    EXPECT_EQ(c.rms, std::sqrt(0.5));
    EXPECT_EQ(c.refHigh, 0.9);
    EXPECT_EQ(c.refMid, 0.5);
    EXPECT_EQ(c.refLow, 0.1);
    c = Measure(y, 1, 0, 1);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.start, 4.5);
    EXPECT_EQ(c.end, 14.5);
    EXPECT_EQ(c.mean, 0.5);
    EXPECT_EQ(c.rms, std::sqrt(0.5));
}

// Period 8 with 3 ones: mean 3/8, RMS sqrt(3/8), over all cycles and each
// one, at t0 = 1.5 and dt = 0.5.
TEST(CycleRMSAverage, DutyAndItsRootAtOffsetTimes) {
    const auto y = Train(10, 5, 3);
    const double t0 = 1.5, dt = 0.5;
    Cycle c = Measure(y, 0, t0, dt);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.start, t0 + 4.5 * dt);  // crossings from 4.5 to 76.5: nine whole cycles
    EXPECT_EQ(c.end, t0 + 76.5 * dt);
    EXPECT_DOUBLE_EQ(c.mean, 0.375);
    EXPECT_DOUBLE_EQ(c.rms, std::sqrt(0.375));
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        c = Measure(y, k, t0, dt);
        EXPECT_EQ(c.status, 0);
        EXPECT_DOUBLE_EQ(c.end - c.start, 8 * dt);
        EXPECT_DOUBLE_EQ(c.mean, 0.375);
        EXPECT_DOUBLE_EQ(c.rms, std::sqrt(0.375));
    }
    // Cycle 2 starts at crossing 2 (the second rising one, 12.5).
    c = Measure(y, 2, t0, dt);
    EXPECT_DOUBLE_EQ(c.start, t0 + 12.5 * dt);
    EXPECT_EQ(Measure(y, 10, t0, dt).status, -20308);
}

TEST(CycleRMSAverage, PercentReferencesComeBackHighFirst) {
    const auto y = Train(4, 5, 5);
    const Cycle c = Measure(y, 0, 0, 1, 90, 50, 10, 1, 0);
    EXPECT_EQ(c.status, 0);
    EXPECT_DOUBLE_EQ(c.refHigh, 0.86);
    EXPECT_DOUBLE_EQ(c.refMid, 0.5);
    EXPECT_DOUBLE_EQ(c.refLow, 0.14);
    EXPECT_EQ(c.mean, 0.5);
}

TEST(CycleRMSAverage, Errors) {
    const auto y = Train(4, 5, 5);
    auto expectCleared = [](const Cycle& c) {
        for (double v : {c.mean, c.rms, c.start, c.end, c.refHigh, c.refMid, c.refLow}) EXPECT_EQ(v, 0.0);
    };
    Cycle c = Measure(y, 0, 0, 1, 0.1, 0.5, 0.9);  // high and low swapped
    EXPECT_EQ(c.status, -20313);
    expectCleared(c);
    c = Measure(y, int64_t{1} << 32, 0, 1);  // one cycle, number 0 after truncation
    EXPECT_EQ(c.status, -20323);
    expectCleared(c);
    c = Measure(y, -1, 0, 1);
    EXPECT_EQ(c.status, -20323);
    c = Measure(Train(1, 5, 5), 0, 0, 1);  // one crossing: no whole cycle
    EXPECT_EQ(c.status, -20308);
    expectCleared(c);
    c = Measure(y, 0, 0, 1, 90, 50, 10, 1, 5);  // the method counts with percent references only
    EXPECT_EQ(c.status, -20316);
    EXPECT_EQ(Measure(y, 0, 0, 1, 0.9, 0.5, 0.1, 0, 5).status, 0);
}

}  // namespace
