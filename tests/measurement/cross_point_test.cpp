// Cross points of two waveforms: interpolated and touching crossings, the
// -20170 protocol of CrossPointAll, and the nearest crossing of CrossPoint
// with its second search at the exact size.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ko_zeb.h"

namespace {

// Checks the search for points where two sampled waveforms cross, both as a full list and as the
// single crossing nearest a target time. CrossAll and CrossNear run the calls and preset the
// outputs to values no test expects as a result, so an output that was written can be told from
// one left alone. Sample i lies at t0 + i * dt. Many inputs hold the second waveform flat at 1, so
// the crossings can be worked out by eye.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct AllCrossings {
    errnum status;
    int32_t count;
    std::vector<double> times, values;
};

AllCrossings CrossAll(const std::vector<double>& a, const std::vector<double>& b, int capacity, double t0 = 0,
                      double dt = 1) {
    AllCrossings r;
    // One element is kept even for capacity 0, so data() still points at storage, while the call
    // itself receives the capacity unchanged.
    r.times.assign(capacity > 0 ? capacity : 1, -7);
    r.values.assign(capacity > 0 ? capacity : 1, -7);
    r.count = -1;
    r.status = CrossPointAll(a.data(), b.data(), static_cast<int64_t>(a.size()), r.times.data(), r.values.data(),
                             capacity, &r.count, t0, dt);
    return r;
}

TEST(CrossPointAll, SegmentsIntersect) {
    const auto r = CrossAll({0, 1, 2, 3}, {3, 2, 1, 0}, 4);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.times[0], 1.5);
    EXPECT_EQ(r.values[0], 1.5);
    // The difference of the waveforms goes from -1 at sample 1 to 1 at sample 2, so the crossing
    // is at position 1.5 and its time is 100 + 1.5 * 0.5 = 100.75.
    const auto timed = CrossAll({0, 1, 2, 3}, {3, 2, 1, 0}, 4, 100, 0.5);
    EXPECT_EQ(timed.times[0], 100.75);
}

TEST(CrossPointAll, TouchingSamples) {
    // Crossing on the touching sample, or on the last of a run of them.
    auto r = CrossAll({0, 1, 2}, {2, 1, 0}, 4);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.times[0], 1);
    EXPECT_EQ(r.values[0], 1);
    r = CrossAll({0, 1, 1, 1, 2}, {2, 1, 1, 1, 0}, 4);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.times[0], 3);
    // Touch and part on the same side: no crossing.
    r = CrossAll({0, 1, 0}, {1, 1, 1}, 4);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.count, 0);
    // Equal from the start: the first unequal sample never reports.
    r = CrossAll({1, 1, 0, 2}, {1, 1, 1, 1}, 4);
    ASSERT_EQ(r.count, 1);
    // Sample 2 lies below the other waveform and sample 3 equally far above it, which puts the
    // only crossing halfway between them.
    EXPECT_EQ(r.times[0], 2.5);
}

TEST(CrossPointAll, TooShortListReportsTheCountNeeded) {
    const std::vector<double> a = {0, 2, 0, 2}, b = {1, 1, 1, 1};
    auto r = CrossAll(a, b, 1);
    EXPECT_EQ(r.status, -20170);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.times[0], 0.5);
    int32_t count = -1;
    // Null lists are accepted with capacity 0, so a caller can ask for the count, size its lists
    // and call again.
    EXPECT_EQ(CrossPointAll(a.data(), b.data(), 4, nullptr, nullptr, 0, &count, 0, 1), -20170);
    EXPECT_EQ(count, 3);
    r = CrossAll(a, b, 3);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.times, std::vector<double>({0.5, 1.5, 2.5}));
    EXPECT_EQ(r.values, std::vector<double>({1, 1, 1}));
}

TEST(CrossPointAll, ErrorsSetTheCountToZero) {
    const std::vector<double> a = {0, 2}, b = {1, 1};
    double times[2], values[2];
    int32_t count = 9;
    EXPECT_EQ(CrossPointAll(a.data(), b.data(), 2, times, values, 2, &count, 0, 0), -20315);
    EXPECT_EQ(count, 0);
    // The count is set back to 9 before each failing call; otherwise the 0 from the previous one
    // would hide a call that never wrote it.
    count = 9;
    EXPECT_EQ(CrossPointAll(a.data(), nullptr, 2, times, values, 2, &count, 0, 1), -20312);
    EXPECT_EQ(count, 0);
    count = 9;
    // Length and interval are both invalid here, and the code for the length is the one returned.
    EXPECT_EQ(CrossPointAll(a.data(), b.data(), 0, times, values, 2, &count, 0, 0), -20312);
    EXPECT_EQ(count, 0);
    // A NaN interval passes.
    EXPECT_EQ(CrossPointAll(a.data(), b.data(), 2, times, values, 2, &count, 0, kNaN), 0);
    EXPECT_EQ(count, 1);
}

struct Nearest {
    errnum status;
    double time, value;
    int32_t found;
};

Nearest CrossNear(const std::vector<double>& a, const std::vector<double>& b, double target, double t0 = 0,
                  double dt = 1) {
    Nearest r{0, -5, -5, -5};
    r.status = CrossPoint(a.data(), b.data(), static_cast<int64_t>(a.size()), &r.time, &r.value, &r.found, t0, dt,
                          target);
    return r;
}

TEST(CrossPoint, NearestTiesToTheLater) {
    const std::vector<double> a = {0, 2, 0, 2, 0}, b = {1, 1, 1, 1, 1};  // crossings at 0.5, 1.5, 2.5, 3.5
    struct Case {
        double target, expected;
    };
    // Targets outside the crossings take the first or last one. 1.0 is 0.5 away from both 0.5 and
    // 1.5 and takes 1.5, and a NaN target ends on the last crossing, 3.5.
    const Case cases[] = {{-10, 0.5}, {0.5, 0.5}, {1.0, 1.5}, {1.4, 1.5}, {2.0, 2.5},
                          {2.9, 2.5}, {3.0, 3.5}, {50, 3.5}, {kNaN, 3.5}, {1.5, 1.5}};
    for (const Case& c : cases) {
        const Nearest r = CrossNear(a, b, c.target);
        ASSERT_EQ(r.status, 0) << c.target;
        EXPECT_EQ(r.found, 1);
        EXPECT_EQ(r.time, c.expected) << c.target;
        EXPECT_EQ(r.value, 1);
    }
}

TEST(CrossPoint, NoCrossingLeavesTimeAndValue) {
    const Nearest r = CrossNear({0, 0, 0}, {1, 1, 1}, 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.found, 0);
    EXPECT_EQ(r.time, -5);
    EXPECT_EQ(r.value, -5);
    // A refused interval clears all three outputs, whereas a valid search without a crossing
    // clears only found and keeps the caller's time and value.
    const Nearest bad = CrossNear({0, 2}, {1, 1}, 1, 0, -1);
    EXPECT_EQ(bad.status, -20315);
    EXPECT_EQ(bad.time, 0);
    EXPECT_EQ(bad.value, 0);
    EXPECT_EQ(bad.found, 0);
}

TEST(CrossPoint, MoreCrossingsThanTheFirstGuess) {
    // n = 250 starts with room for 25; a zigzag has 249 crossings at i + 0.5.
    for (int n : {50, 250, 2000}) {
        std::vector<double> a(n), b(n, 1.0);
        for (int i = 0; i < n; ++i) a[i] = i % 2 ? 2 : 0;
        for (double target : {0.0, 30.2, n - 10.7, 1e9}) {
            const Nearest r = CrossNear(a, b, target);
            ASSERT_EQ(r.status, 0);
            ASSERT_EQ(r.found, 1);
            // The crossings run from 0.5 to n - 1.5, so targets beyond them are clamped. Inside,
            // 30.2 gives round(29.7) + 0.5 = 30.5.
            const double expected = target < 0.5 ? 0.5 : target > n - 1.5 ? n - 1.5 : std::round(target - 0.5) + 0.5;
            EXPECT_EQ(r.time, expected) << n << " " << target;
        }
    }
}

}  // namespace
