// TransitionMeasurement on synthetic waveforms whose answers follow by hand:
// ideal and ringing trapezoids, an exponential edge, the peak and automatic
// methods, and the statuses of a transition that is not there.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "ko_zeb.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The 21 outputs by name, in the export's order.
struct Transition {
    double lowState, highState, slewRate, duration, firstTime, secondTime, refLow, refMid, refHigh;
    double preUnder, preOver, postUnder, postOver;
    double preUnderLevel, preOverLevel, postUnderLevel, postOverLevel;
    double preUnderTime, preOverTime, postUnderTime, postOverTime;
    errnum status;
};

struct Settings {
    intnum polarity = 1;
    int64_t k = 1;
    intnum refUnits = 0;
    intnum method = 0;
    int64_t histSize = 10;
    double t0 = 0, dt = 1, refLow = 0.1, refMid = 0.5, refHigh = 0.9;
};

Transition Measure(const std::vector<double>& y, const Settings& s) {
    std::array<double, 21> o;
    o.fill(-99);
    Transition r;
    r.status = TransitionMeasurement(y.data(), static_cast<int64_t>(y.size()), s.polarity, s.k, s.refUnits, s.method,
                                     s.histSize, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9],
                                     &o[10], &o[11], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17], &o[18], &o[19],
                                     &o[20], s.t0, s.dt, s.refLow, s.refMid, s.refHigh);
    double* fields = &r.lowState;
    for (int i = 0; i < 21; ++i) fields[i] = o[i];
    return r;
}

void ExpectAllZero(const Transition& r) {
    const double* fields = &r.lowState;
    for (int i = 0; i < 21; ++i) EXPECT_EQ(fields[i], 0.0) << "output " << i;
}

void ExpectNoShoots(const Transition& r) {
    const double* shoots = &r.preUnder;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(shoots[i], 0.0) << "shoot output " << i;
}

std::vector<double> Join(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> y;
    for (const auto& p : parts) y.insert(y.end(), p.begin(), p.end());
    return y;
}
std::vector<double> Flat(int count, double v) { return std::vector<double>(count, v); }

TEST(TransitionMeasurement, IdealTrapezoid) {
    const std::vector<double> y = {0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1};
    const Transition r = Measure(y, {});
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.lowState, 0.05, 1e-15);  // bin centres, not 0 and 1
    EXPECT_NEAR(r.highState, 0.95, 1e-15);
    EXPECT_NEAR(r.firstTime, 3 + 1.0 / 3, 1e-14);
    EXPECT_NEAR(r.secondTime, 5 + 2.0 / 3, 1e-14);
    EXPECT_NEAR(r.duration, 7.0 / 3, 1e-14);
    EXPECT_NEAR(r.slewRate, 0.8 / (7.0 / 3), 1e-14);
    EXPECT_EQ(r.refLow, 0.1);
    EXPECT_EQ(r.refMid, 0.5);
    EXPECT_EQ(r.refHigh, 0.9);
    ExpectNoShoots(r);
    // Time axis: t0 and dt scale the times, duration and slew rate.
    Settings timed;
    timed.t0 = 100;
    timed.dt = 0.5;
    const Transition t = Measure(y, timed);
    ASSERT_EQ(t.status, 0);
    EXPECT_NEAR(t.firstTime, 100 + 0.5 * (3 + 1.0 / 3), 1e-12);
    EXPECT_NEAR(t.duration, 0.5 * 7.0 / 3, 1e-14);
    EXPECT_NEAR(t.slewRate, 0.8 / (0.5 * 7.0 / 3), 1e-12);
}

TEST(TransitionMeasurement, FlatRunOnTheLowReference) {
    // The waveform rests on the low reference for three samples: the last
    // crossing of that level, where it leaves the run (sample 4), counts.
    const std::vector<double> y = {0, 0, 0.1, 0.1, 0.1, 0.5, 0.9, 0.9, 1, 1};
    Settings s;
    s.histSize = 8;  // bins 0.125 wide: no sample on a bin edge
    const Transition r = Measure(y, s);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.lowState, 0.0625);
    EXPECT_EQ(r.highState, 0.9375);
    EXPECT_EQ(r.firstTime, 4);
    EXPECT_EQ(r.secondTime, 6);
    EXPECT_EQ(r.duration, 2);
    EXPECT_NEAR(r.slewRate, 0.4, 1e-15);
    ExpectNoShoots(r);
}

TEST(TransitionMeasurement, PercentReferencesFollowTheStateLevels) {
    Settings s;
    s.refUnits = 1;
    s.refLow = 10;
    s.refMid = 50;
    s.refHigh = 90;
    const Transition r = Measure({0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1}, s);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.refLow, 0.05 + 0.09, 1e-15);
    EXPECT_NEAR(r.refMid, 0.5, 1e-15);
    EXPECT_NEAR(r.refHigh, 0.05 + 0.81, 1e-15);
    // 0.14 is crossed between samples 3 (0) and 4 (0.3), 0.86 between 5 (0.7) and 6 (1).
    EXPECT_NEAR(r.firstTime, 3 + 0.14 / 0.3, 1e-14);
    EXPECT_NEAR(r.secondTime, 5 + 0.16 / 0.3, 1e-14);
}

TEST(TransitionMeasurement, RisingOvershootAfterTheTransition) {
    const auto y = Join({Flat(20, 0), {0.3, 0.7, 1.2}, Flat(20, 1)});
    const Transition r = Measure(y, {});
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.lowState, 0.06, 1e-15);
    EXPECT_NEAR(r.highState, 1.02, 1e-15);
    EXPECT_NEAR(r.firstTime, 19 + 1.0 / 3, 1e-13);
    EXPECT_NEAR(r.secondTime, 21.4, 1e-13);
    EXPECT_NEAR(r.postOver, 18.75, 1e-12);
    EXPECT_EQ(r.postOverLevel, 1.2);
    EXPECT_EQ(r.postOverTime, 22);
    EXPECT_EQ(r.preUnder, 0);
    EXPECT_EQ(r.preOver, 0);
    EXPECT_EQ(r.postUnder, 0);
    EXPECT_EQ(r.postUnderTime, 0);
}

TEST(TransitionMeasurement, FallingUndershootAfterTheTransition) {
    // The mirror image: the state bins are at 0 (bin 1) and 1 (bin 9) of a
    // histogram over [-0.2, 1].
    const auto y = Join({Flat(20, 1), {0.7, 0.3, -0.2}, Flat(20, 0)});
    Settings s;
    s.polarity = 0;
    s.t0 = 5;
    const Transition r = Measure(y, s);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.lowState, -0.02, 1e-15);
    EXPECT_NEAR(r.highState, 0.94, 1e-15);
    EXPECT_NEAR(r.firstTime, 5 + 19 + 1.0 / 3, 1e-13);
    EXPECT_NEAR(r.secondTime, 5 + 21.4, 1e-13);
    EXPECT_NEAR(r.postUnder, 18.75, 1e-12);
    EXPECT_EQ(r.postUnderLevel, -0.2);
    EXPECT_EQ(r.postUnderTime, 5 + 22);
    EXPECT_EQ(r.postOver, 0);
    EXPECT_EQ(r.preUnder, 0);
    EXPECT_EQ(r.preOver, 0);
}

TEST(TransitionMeasurement, RingingBeforeAndAfter) {
    // Ringing of +-0.3 around each state, well beyond half a bin (0.075 of a
    // range of 1.5 over 10 bins), before and after a rising transition.
    const auto y = Join({Flat(10, 0), {0.3, -0.3, 0, 0.5, 1.2, 0.8}, Flat(11, 1)});
    const Transition r = Measure(y, {});
    ASSERT_EQ(r.status, 0);
    // Range [-0.3, 1.2], width 0.15: low state bin 2 (centre 0.075), high bin 8 (centre 0.975).
    EXPECT_NEAR(r.lowState, 0.075, 1e-15);
    EXPECT_NEAR(r.highState, 0.975, 1e-15);
    const double amplitude = 0.9;
    EXPECT_NEAR(r.firstTime, 12.2, 1e-13);
    EXPECT_NEAR(r.secondTime, 13 + 0.4 / 0.7, 1e-13);
    EXPECT_NEAR(r.preOver, (0.3 - 0.075) * 100 / amplitude, 1e-12);
    EXPECT_EQ(r.preOverLevel, 0.3);
    EXPECT_EQ(r.preOverTime, 10);
    EXPECT_NEAR(r.preUnder, (0.075 + 0.3) * 100 / amplitude, 1e-12);
    EXPECT_EQ(r.preUnderLevel, -0.3);
    EXPECT_EQ(r.preUnderTime, 11);
    EXPECT_NEAR(r.postOver, (1.2 - 0.975) * 100 / amplitude, 1e-12);
    EXPECT_EQ(r.postOverTime, 14);
    EXPECT_NEAR(r.postUnder, (0.975 - 0.8) * 100 / amplitude, 1e-12);
    EXPECT_EQ(r.postUnderLevel, 0.8);
    EXPECT_EQ(r.postUnderTime, 15);
}

TEST(TransitionMeasurement, ExponentialEdgeTenToNinetyIsLnNine) {
    // 1 - exp(-t) from t = 0, tau = 1: 10% at ln(10/9), 90% at ln 10.
    const double dt = 1e-3, t0 = -2;
    std::vector<double> y;
    for (int i = 0; i <= 22000; ++i) {
        const double t = t0 + i * dt;
        y.push_back(t < 0 ? 0 : -std::expm1(-t));
    }
    Settings s;
    s.t0 = t0;
    s.dt = dt;
    const Transition r = Measure(y, s);
    ASSERT_EQ(r.status, 0);
    // A chord of exp between samples dt apart misses a crossing time by at
    // most dt^2 / 8 (|f''/f'| = 1); the two misses almost cancel in the duration.
    const double chord = dt * dt / 8 * 1.01;
    EXPECT_NEAR(r.firstTime, std::log(10.0 / 9), chord);
    EXPECT_NEAR(r.secondTime, std::log(10.0), chord);
    EXPECT_NEAR(r.duration, std::log(9.0), 1e-8);
    EXPECT_NEAR(r.slewRate, 0.8 / std::log(9.0), 1e-8);
}

TEST(TransitionMeasurement, PeakMethodReportsHistogramLevels) {
    const auto y = Join({Flat(20, 0), {0.3, 0.7, 1.2}, Flat(20, 1)});
    Settings s;
    s.method = 1;
    s.refUnits = 1;
    s.refLow = 10;
    s.refMid = 50;
    s.refHigh = 90;
    const Transition r = Measure(y, s);
    ASSERT_EQ(r.status, 0);
    // References are percent of the peak amplitude 1.2 ...
    EXPECT_NEAR(r.refLow, 0.12, 1e-15);
    EXPECT_NEAR(r.refMid, 0.6, 1e-15);
    EXPECT_NEAR(r.refHigh, 1.08, 1e-15);
    // ... while the reported levels are those of the histogram.
    EXPECT_NEAR(r.lowState, 0.06, 1e-15);
    EXPECT_NEAR(r.highState, 1.02, 1e-15);
    EXPECT_NEAR(r.firstTime, 19.4, 1e-13);
    EXPECT_NEAR(r.secondTime, 21.76, 1e-13);
    EXPECT_NEAR(r.postOver, 18.75, 1e-12);
    EXPECT_EQ(r.postOverTime, 22);
}

TEST(TransitionMeasurement, SparseStateBinsWarnWithBinCentres) {
    // Two samples at each end of a 200-sample ramp, 100 bins: the state bins
    // hold 4 samples of 204, below 5%.
    std::vector<double> y = {0, 0};
    for (int k = 0; k < 200; ++k) y.push_back(k / 199.0);
    y.push_back(1);
    y.push_back(1);
    for (intnum method : {0, 1, 2}) {
        Settings s;
        s.method = method;
        s.histSize = 100;
        const Transition r = Measure(y, s);
        EXPECT_EQ(r.status, 20021) << method;
        EXPECT_NEAR(r.lowState, 0.005, 1e-15) << method;
        EXPECT_NEAR(r.highState, 0.995, 1e-15) << method;
    }
}

TEST(TransitionMeasurement, SecondTransitionAndItsNeighbours) {
    // Two pulses: the second rising edge's windows end halfway to the falling
    // edges around it.
    const auto y = Join({Flat(5, 0), Flat(5, 1), Flat(5, 0), {1.5}, Flat(4, 1), Flat(5, 0)});
    Settings s;
    s.k = 2;
    const Transition r = Measure(y, s);
    ASSERT_EQ(r.status, 0);
    // Range [0, 1.5], width 0.15: 0.1 is crossed at 14 + 0.1/1.5, 0.9 at 14 + 0.9/1.5.
    EXPECT_NEAR(r.firstTime, 14 + 0.1 / 1.5, 1e-13);
    EXPECT_NEAR(r.secondTime, 14 + 0.9 / 1.5, 1e-13);
    EXPECT_NEAR(r.postOver, (1.5 - r.highState) * 100 / (r.highState - r.lowState), 1e-12);
    EXPECT_EQ(r.postOverTime, 15);
    s.polarity = 0;
    const Transition falling = Measure(y, s);
    ASSERT_EQ(falling.status, 0);
    EXPECT_NEAR(falling.firstTime, 19 + 0.1, 1e-13);
}

TEST(TransitionMeasurement, MissingTransitionsAndBadNumbers) {
    const std::vector<double> rising = {0, 0, 0, 1, 1, 1};
    Settings s;
    s.polarity = 0;
    Transition r = Measure(rising, s);
    EXPECT_EQ(r.status, -20310);
    ExpectAllZero(r);
    s.polarity = 2;
    EXPECT_EQ(Measure(rising, s).status, -20310);
    s.polarity = 1;
    s.k = 2;
    EXPECT_EQ(Measure(rising, s).status, -20310);
    s.k = 0;
    r = Measure(rising, s);
    EXPECT_EQ(r.status, -20323);
    ExpectAllZero(r);
    s.k = 1;
    s.histSize = 0;
    EXPECT_EQ(Measure(rising, s).status, -20317);
    s.histSize = 10;
    s.refLow = 0.5;
    s.refHigh = 0.5;
    EXPECT_EQ(Measure(rising, s).status, -20313);  // equal low and high references
    s.refLow = 0.6;
    s.refHigh = 0.9;
    EXPECT_EQ(Measure(rising, s).status, -20313);  // low above middle
    // A jump to infinity crosses both references at one position: zero duration.
    Settings peak;
    peak.method = 1;
    r = Measure({0, 0, kInf, kInf}, peak);
    EXPECT_EQ(r.status, -20326);
    ExpectAllZero(r);
}

TEST(TransitionMeasurement, ConcurrentCallsAgree) {
    // Every call works on its own memory: threads measuring the same
    // waveform at once get the answer of a lone call.
    std::vector<double> y;
    for (int p = 0; p < 40; ++p) {
        const auto pulse = Join({Flat(30, 0), {0.2, 0.6, 1.1, 0.95}, Flat(30, 1), {0.7, 0.2, -0.05}});
        y.insert(y.end(), pulse.begin(), pulse.end());
    }
    Settings s;
    s.k = 17;
    s.refUnits = 1;
    s.refLow = 10;
    s.refMid = 50;
    s.refHigh = 90;
    const Transition alone = Measure(y, s);
    ASSERT_EQ(alone.status, 0);
    std::vector<std::thread> threads;
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int rep = 0; rep < 50; ++rep) {
                const Transition r = Measure(y, s);
                const double* a = &r.lowState;
                const double* b = &alone.lowState;
                for (int i = 0; i < 21; ++i) mismatches[t] += a[i] != b[i];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(mismatches[t], 0) << t;
}

}  // namespace
