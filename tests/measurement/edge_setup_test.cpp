// EdgeTimeMeasurement and SetupTimeMeasurement on waveforms whose crossings
// are known by construction: steps, ramps with interpolated crossings at
// non-zero t0 and dt, percent references, and the choice of data and clock
// edges around the reference sample.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ko_zeb.h"

namespace {

struct Edges {
    double refLow = -1, refMid = -1, refHigh = -1, lowState = -1, highState = -1, aFirst = -1, aSecond = -1,
           bFirst = -1, bSecond = -1, aMid = -1, bMid = -1;
    errnum status = 1;
};

Edges MeasureEdges(const std::vector<double>& y, int polarity, int64_t a, int64_t b, double t0 = 0, double dt = 1,
                   int refUnits = 0, int method = 0, double low = 0.1, double mid = 0.5, double high = 0.9) {
    Edges e;
    e.status = EdgeTimeMeasurement(y.data(), static_cast<int64_t>(y.size()), refUnits, 10, method, a, b, polarity,
                                   &e.refLow, &e.refMid, &e.refHigh, &e.lowState, &e.highState, &e.aFirst,
                                   &e.aSecond, &e.bFirst, &e.bSecond, &e.aMid, &e.bMid, t0, dt, low, mid, high);
    return e;
}

void ExpectAllZero(const Edges& e) {
    for (double v : {e.refLow, e.refMid, e.refHigh, e.lowState, e.highState, e.aFirst, e.aSecond, e.bFirst,
                     e.bSecond, e.aMid, e.bMid})
        EXPECT_EQ(v, 0.0);
}

TEST(EdgeTimeMeasurement, StepsBetweenTwoLevels) {
    const std::vector<double> y = {0, 0, 1, 1, 0, 0, 1, 1};
    Edges e = MeasureEdges(y, 1, 1, 2);
    EXPECT_EQ(e.status, 0);
    EXPECT_DOUBLE_EQ(e.lowState, 0.05);
    EXPECT_DOUBLE_EQ(e.highState, 0.95);
    EXPECT_DOUBLE_EQ(e.aFirst, 1.1);
    EXPECT_DOUBLE_EQ(e.aSecond, 1.9);
    EXPECT_DOUBLE_EQ(e.aMid, 1.5);
    EXPECT_DOUBLE_EQ(e.bFirst, 5.1);
    EXPECT_DOUBLE_EQ(e.bSecond, 5.9);
    EXPECT_DOUBLE_EQ(e.bMid, 5.5);
    EXPECT_EQ(e.refLow, 0.1);
    EXPECT_EQ(e.refMid, 0.5);
    EXPECT_EQ(e.refHigh, 0.9);

    e = MeasureEdges(y, 1, 1, 3);
    EXPECT_EQ(e.status, -20323);
    ExpectAllZero(e);

    e = MeasureEdges(y, 0, 1, 0);
    EXPECT_EQ(e.status, 0);
    EXPECT_DOUBLE_EQ(e.aFirst, 3.1);  // a falling edge passes the high reference first
    EXPECT_DOUBLE_EQ(e.aSecond, 3.9);
    EXPECT_DOUBLE_EQ(e.aMid, 3.5);
    EXPECT_EQ(e.bFirst, 0);
    EXPECT_EQ(e.bSecond, 0);
    EXPECT_EQ(e.bMid, 0);

    e = MeasureEdges(y, 1, 0, 0);  // no edge asked for: levels only
    EXPECT_EQ(e.status, 0);
    EXPECT_DOUBLE_EQ(e.highState, 0.95);
    EXPECT_EQ(e.aFirst, 0);

    e = MeasureEdges(y, 1, -1, 1);
    EXPECT_EQ(e.status, -20323);
    ExpectAllZero(e);
}

// Ramps 0, 0.25, 0.75, 1 and 1, 0.6, 0.2, 0 with percent references 10, 50,
// 90 of the histogram levels 0.05 and 0.95: references 0.14, 0.5, 0.86.
TEST(EdgeTimeMeasurement, InterpolatedCrossingsAtOffsetTimes) {
    const std::vector<double> y = {0, 0, 0, 0.25, 0.75, 1, 1, 1, 0.6, 0.2, 0, 0, 0};
    const double t0 = 10, dt = 0.5;
    auto time = [&](double p) { return t0 + p * dt; };
    Edges e = MeasureEdges(y, 1, 1, 0, t0, dt, 1, 0, 10, 50, 90);
    EXPECT_EQ(e.status, 0);
    EXPECT_NEAR(e.refLow, 0.14, 1e-15);
    EXPECT_NEAR(e.refMid, 0.5, 1e-15);
    EXPECT_NEAR(e.refHigh, 0.86, 1e-15);
    EXPECT_NEAR(e.aFirst, time(2 + 0.14 / 0.25), 1e-13);
    EXPECT_NEAR(e.aSecond, time(4 + 0.11 / 0.25), 1e-13);
    EXPECT_NEAR(e.aMid, time(3.5), 1e-13);
    e = MeasureEdges(y, 0, 0, 1, t0, dt, 1, 0, 10, 50, 90);
    EXPECT_EQ(e.status, 0);
    EXPECT_NEAR(e.bFirst, time(7 + 0.14 / 0.4), 1e-13);
    EXPECT_NEAR(e.bSecond, time(9 + 0.06 / 0.2), 1e-13);
    EXPECT_NEAR(e.bMid, time(8 + 0.1 / 0.4), 1e-13);
    EXPECT_EQ(e.aFirst, 0);

    // The peak method: references are percent of the peak amplitude, the
    // reported state levels are still histogram levels.
    e = MeasureEdges(y, 1, 1, 0, t0, dt, 1, 1, 10, 50, 90);
    EXPECT_EQ(e.status, 0);
    EXPECT_NEAR(e.refLow, 0.1, 1e-15);
    EXPECT_NEAR(e.refHigh, 0.9, 1e-15);
    EXPECT_DOUBLE_EQ(e.lowState, 0.05);
    EXPECT_DOUBLE_EQ(e.highState, 0.95);
    EXPECT_NEAR(e.aFirst, time(2 + 0.1 / 0.25), 1e-13);
}

TEST(EdgeTimeMeasurement, ReferenceOrder) {
    const std::vector<double> y = {0, 0, 1, 1, 0, 0, 1, 1};
    Edges e = MeasureEdges(y, 1, 0, 0, 0, 1, 0, 0, 0.5, 0.5, 0.5);  // low not below high
    EXPECT_EQ(e.status, -20313);
    ExpectAllZero(e);
    e = MeasureEdges(y, 1, 1, 0, 0, 1, 0, 0, 0.1, 0.95, 0.9);
    EXPECT_EQ(e.status, -20313);
    // The largest edge numbers: no such edge, and no list of 2^32 edges is asked for.
    e = MeasureEdges(y, 1, INT32_MAX, INT32_MAX);
    EXPECT_EQ(e.status, -20323);
}

struct SetupTimes {
    double dataThreshold = -1, clockThreshold = -1, dataTime = -1, clockTime = -1;
    errnum status = 1;
};

SetupTimes MeasureSetup(const std::vector<double>& data, const std::vector<double>& clock, int64_t refIndex,
                   int refUnits = 0, double t0 = 0, double dt = 1, double low = 0.1, double mid = 0.5,
                   double high = 0.9, double clockScale = 2) {
    SetupTimes s;
    s.status = SetupTimeMeasurement(data.data(), clock.data(), static_cast<int64_t>(data.size()), refUnits, 10, 0,
                                    refIndex, &s.dataThreshold, &s.clockThreshold, &s.dataTime, &s.clockTime, t0,
                                    dt, low, mid, high, clockScale * low, clockScale * mid, clockScale * high);
    return s;
}

// Rising steps (0 -> v) at the given sample positions i (crossing i - 0.5),
// each followed by a fall 5 samples later.
std::vector<double> Pulses(int n, std::initializer_list<int> rises, double v) {
    std::vector<double> y(n, 0.0);
    for (int r : rises)
        for (int i = r; i < r + 5 && i < n; ++i) y[i] = v;
    return y;
}

TEST(SetupTimeMeasurement, DataEdgeAndTheClockAfterIt) {
    const std::vector<double> data = {0, 0, 0, 1, 1, 1, 1, 1};
    SetupTimes s = MeasureSetup(data, {0, 0, 0, 0, 0, 2, 2, 2}, 3);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.dataThreshold, 0.5);
    EXPECT_EQ(s.clockThreshold, 1.0);
    EXPECT_DOUBLE_EQ(s.dataTime, 2.5);
    EXPECT_DOUBLE_EQ(s.clockTime, 4.5);

    s = MeasureSetup(data, {0, 2, 2, 2, 2, 2, 2, 2}, 3);  // the clock rises before the data
    EXPECT_EQ(s.status, -20308);
    EXPECT_EQ(s.dataThreshold, 0);
    EXPECT_EQ(s.clockThreshold, 0);
    EXPECT_EQ(s.dataTime, 0);
    EXPECT_EQ(s.clockTime, 0);

    s = MeasureSetup(data, {0, 0, 0, 0, 0, 2, 2, 2}, 3, 2, 100, 0.25);  // refUnits 2 is absolute here
    EXPECT_EQ(s.status, 0);
    EXPECT_DOUBLE_EQ(s.dataTime, 100 + 2.5 * 0.25);
    EXPECT_DOUBLE_EQ(s.clockTime, 100 + 4.5 * 0.25);
}

// The edges nearest the reference sample: the clock edge is not simply the
// first after the data edge but, among those after it, the one nearest
// refIndex (visited in order until one is not nearer).
TEST(SetupTimeMeasurement, EdgesNearestTheReferenceSample) {
    const auto clock = Pulses(45, {6, 16, 26, 36}, 2);  // clock crossings at 5.5, 15.5, 25.5, 35.5
    SetupTimes s = MeasureSetup(Pulses(45, {11}, 1), clock, 27);
    EXPECT_EQ(s.status, 0);
    EXPECT_DOUBLE_EQ(s.dataTime, 10.5);
    EXPECT_DOUBLE_EQ(s.clockTime, 25.5);
    s = MeasureSetup(Pulses(45, {11}, 1), clock, 2);
    EXPECT_DOUBLE_EQ(s.clockTime, 15.5);

    const auto data = Pulses(45, {11, 31}, 1);  // data crossings at 10.5 and 30.5
    s = MeasureSetup(data, clock, 22);
    EXPECT_DOUBLE_EQ(s.dataTime, 30.5);
    EXPECT_DOUBLE_EQ(s.clockTime, 35.5);
    s = MeasureSetup(data, clock, 20);  // 10.5 and 30.5 equally near: the earlier
    EXPECT_DOUBLE_EQ(s.dataTime, 10.5);
    EXPECT_DOUBLE_EQ(s.clockTime, 15.5);
}

// Percent references of each waveform's own levels: data histogram levels 0.1
// and 1.9, clock 0.2 and 3.8; the middle references 50% are 1 and 2.
TEST(SetupTimeMeasurement, PercentOfEachWaveformsLevels) {
    const auto data = Pulses(40, {11}, 2);
    const auto clock = Pulses(40, {16, 26}, 4);
    SetupTimes s = MeasureSetup(data, clock, 9, 1, 0, 1, 10, 50, 90, 1);
    EXPECT_EQ(s.status, 0);
    EXPECT_DOUBLE_EQ(s.dataThreshold, 1.0);
    EXPECT_DOUBLE_EQ(s.clockThreshold, 2.0);
    EXPECT_DOUBLE_EQ(s.dataTime, 10.5);
    EXPECT_DOUBLE_EQ(s.clockTime, 15.5);
}

TEST(SetupTimeMeasurement, ReferenceIndexOutsideTheWaveform) {
    const std::vector<double> data = {0, 0, 0, 1, 1, 1, 1, 1};
    const std::vector<double> clock = {0, 0, 0, 0, 0, 2, 2, 2};
    EXPECT_EQ(MeasureSetup(data, clock, 8).status, -20017);
    EXPECT_EQ(MeasureSetup(data, clock, -1).status, -20017);
    EXPECT_EQ(MeasureSetup(data, clock, 7).status, 0);
}

}  // namespace
