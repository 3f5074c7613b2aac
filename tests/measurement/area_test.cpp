// Area between crossings of a level: hand-worked spans with partial
// intervals, one cycle and all whole cycles, percent levels, and a cubic
// whose crossings fall on samples, integrated exactly by every rule of
// degree three or more.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "ko_zeb.h"

namespace {

struct AreaOut {
    double level = -1, area = -1, start = -1, end = -1;
    int32_t cycles = -1;
    errnum status = 1;
};

AreaOut Measure(const std::vector<double>& y, int cycle, int rule, double level, double t0 = 0, double dt = 1,
                int refUnits = 0, int method = 0) {
    AreaOut a;
    a.status = Area(y.data(), static_cast<int64_t>(y.size()), cycle, refUnits, method, 10, rule, &a.level, &a.area,
                    &a.start, &a.end, &a.cycles, t0, dt, level);
    return a;
}

void ExpectAllZero(const AreaOut& a) {
    EXPECT_EQ(a.level, 0);
    EXPECT_EQ(a.area, 0);
    EXPECT_EQ(a.start, 0);
    EXPECT_EQ(a.end, 0);
    EXPECT_EQ(a.cycles, 0);
}

TEST(Area, OneWholeCycleWithPartialIntervals) {
    // Crossings at 0.25, 2.5 and 3.5: head 1.125, samples 1..3 give 2, tail -0.25.
    const std::vector<double> y = {-1, 3, 1, -1, 1};
    for (int rule = 0; rule <= 5; ++rule) {
        const AreaOut a = Measure(y, 0, rule, 0);
        EXPECT_EQ(a.status, 0) << rule;
        EXPECT_EQ(a.area, 2.875) << rule;
        EXPECT_EQ(a.start, 0.25);
        EXPECT_EQ(a.end, 3.5);
        EXPECT_EQ(a.cycles, 1);
        EXPECT_EQ(a.level, 0);
    }
    const AreaOut a = Measure(y, 1, 0, 0, 5, 0.5);
    EXPECT_EQ(a.area, 2.875 * 0.5);
    EXPECT_EQ(a.start, 5.125);
    EXPECT_EQ(a.end, 6.75);
}

TEST(Area, EvenCrossingCountDropsTheLast) {
    const AreaOut a = Measure({-1, 1, -1, 1, -1}, 0, 0, 0);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.cycles, 1);
    EXPECT_EQ(a.start, 0.5);
    EXPECT_EQ(a.end, 2.5);
    EXPECT_EQ(a.area, 0);
}

TEST(Area, MissingCycles) {
    AreaOut a = Measure({-1, 3, 1, -1, 1}, 2, 0, 0);
    EXPECT_EQ(a.status, -20308);
    ExpectAllZero(a);
    a = Measure({-1, 1, 1, -1}, 0, 0, 0);  // two crossings
    EXPECT_EQ(a.status, -20308);
    ExpectAllZero(a);
}

TEST(Area, PercentLevelOnlyWithUnitsOne) {
    // Minimum 0, maximum 2: 50% of the peak amplitude is 1.
    const std::vector<double> y = {0, 2, 0, 2, 0, 2, 0};
    AreaOut a = Measure(y, 0, 0, 50, 0, 1, 1, 1);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.level, 1);
    EXPECT_EQ(a.cycles, 2);  // crossings at 0.5, 1.5, ..., 5.5
    EXPECT_EQ(a.start, 0.5);
    EXPECT_EQ(a.end, 4.5);
    EXPECT_EQ(a.area, 4);
    a = Measure(y, 0, 0, 50, 0, 1, 2, 1);  // refUnits 2: 50 is an absolute level, never crossed
    EXPECT_EQ(a.status, -20308);
    EXPECT_EQ(a.level, 0);
}

// y = c (x - 2)(x - 8)(x - 18) on samples 0..20: crossings of 0 at the
// samples 2, 8 and 18, so the span is whole samples and a rule of degree
// three or more integrates the cubic exactly.
TEST(Area, CubicBetweenSampleCrossings) {
    const double c = 0.015625, t0 = -3, dt = 0.125;
    std::vector<double> y(21);
    for (int i = 0; i <= 20; ++i) y[i] = c * (i - 2.0) * (i - 8.0) * (i - 18.0);
    auto antiderivative = [](long double x) {
        const long double s1 = 28, s2 = 2 * 8 + 2 * 18 + 8 * 18, s3 = 2 * 8 * 18;
        return x * x * x * x / 4 - s1 * x * x * x / 3 + s2 * x * x / 2 - s3 * x;
    };
    const double exact = static_cast<double>(c * (antiderivative(18) - antiderivative(2)) * dt);
    for (int rule : {1, 2, 3}) {
        AreaOut a = Measure(y, 0, rule, 0, t0, dt);
        EXPECT_EQ(a.status, 0);
        EXPECT_EQ(a.cycles, 1);
        EXPECT_EQ(a.start, t0 + 2 * dt);
        EXPECT_EQ(a.end, t0 + 18 * dt);
        EXPECT_NEAR(a.area, exact, 1e-13 * std::fabs(exact)) << rule;
    }
    // The trapezoid is exact for a line.
    std::vector<double> line = {-3, -1, 1, 3, 1, -1, -3, -1, 1};
    const AreaOut a = Measure(line, 0, 0, 0);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.start, 1.5);
    EXPECT_EQ(a.end, 7.5);
    EXPECT_EQ(a.area, 0);
}

// A NaN sample makes the crossings on either side of it NaN; those are left
// out, and the cycle runs between the finite ones.
TEST(Area, CrossingsThatAreNotNumbersAreLeftOut) {
    const std::vector<double> y = {1, -1, std::nan(""), -1, 1, -1, 1};  // finite crossings 0.5, 3.5, 4.5, 5.5
    const AreaOut a = Measure(y, 0, 0, 0);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.cycles, 1);
    EXPECT_EQ(a.start, 0.5);
    EXPECT_EQ(a.end, 4.5);
    EXPECT_TRUE(std::isnan(a.area));  // the span holds the NaN sample
    const AreaOut b = Measure({1, -1, std::nan(""), -1, 1}, 0, 0, 0);  // two finite crossings remain
    EXPECT_EQ(b.status, -20308);
}

}  // namespace
