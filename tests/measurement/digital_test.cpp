// DigitalMeas on logic streams with known timing: full measurements averaged
// over a window of cycles, the partial measurement of a single pulse, and
// streams with too few transitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ko_zeb.h"

namespace {

struct Timing {
    double period = -1, frequency = -1, high = -1, low = -1, duty = -1;
};

errnum Measure(const std::vector<uint8_t>& states, const std::vector<uint32_t>& times, int cycle, int window,
               Timing* t) {
    return DigitalMeas(states.data(), static_cast<int64_t>(states.size()), times.data(), cycle, window, &t->period,
                       &t->frequency, &t->high, &t->low, &t->duty);
}

void ExpectAllNaN(const Timing& t) {
    EXPECT_TRUE(std::isnan(t.period) && std::isnan(t.frequency) && std::isnan(t.high) && std::isnan(t.low) &&
                std::isnan(t.duty));
}

std::vector<uint32_t> Stamps(size_t n, uint32_t step, uint32_t first = 0) {
    std::vector<uint32_t> t(n);
    for (size_t i = 0; i < n; ++i) t[i] = first + static_cast<uint32_t>(i) * step;
    return t;
}

TEST(DigitalMeas, AlternatingStates) {
    const std::vector<uint8_t> s = {0, 1, 0, 1, 0, 1, 0};
    Timing t;
    EXPECT_EQ(Measure(s, Stamps(7, 10), 1, 1, &t), 0);
    EXPECT_EQ(t.period, 20);
    EXPECT_EQ(t.frequency, 0.05);
    EXPECT_EQ(t.high, 10);
    EXPECT_EQ(t.low, 10);
    EXPECT_EQ(t.duty, 0.5);
}

// A train with high time 3 and low time 5 (period 8) at every cycle and
// window, stamps 1 apart from 1000: the averages are exact.
TEST(DigitalMeas, KnownTrainOverWindows) {
    std::vector<uint8_t> s;
    for (int c = 0; c < 30; ++c) {
        for (int i = 0; i < 5; ++i) s.push_back(0);
        for (int i = 0; i < 3; ++i) s.push_back(1);
    }
    const auto stamps = Stamps(s.size(), 1, 1000);
    for (int cycle = 1; cycle <= 12; ++cycle) {
        for (int window : {-3, 0, 1, 2, 3, 4, 7}) {
            SCOPED_TRACE(testing::Message() << "cycle " << cycle << " window " << window);
            Timing t;
            ASSERT_EQ(Measure(s, stamps, cycle, window, &t), 0);
            EXPECT_EQ(t.period, 8);
            EXPECT_EQ(t.high, 3);
            EXPECT_EQ(t.low, 5);
            EXPECT_EQ(t.duty, 0.375);
            EXPECT_EQ(t.frequency, 0.125);
        }
    }
    // A cycle at the end of the train: the span is cut back to what was found.
    Timing t;
    EXPECT_EQ(Measure(s, stamps, 29, 5, &t), 0);
    EXPECT_EQ(t.period, 8);
    EXPECT_EQ(t.high, 3);
}

// Periods that change: the measurement averages exactly the transitions
// 2(cycle + w/2) - 2w .. 2(cycle + w/2).
TEST(DigitalMeas, AveragesTheChosenTransitions) {
    // Transition times: rising at r_c, falling at r_c + 2 + c, with r_c = 10 c^2.
    std::vector<uint8_t> s(1000, 0);
    for (int c = 1; c < 9; ++c)
        for (int i = 10 * c * c; i < 10 * c * c + 2 + c; ++i) s[i] = 1;
    std::vector<double> tr;  // transition times in order
    for (int c = 1; c < 9; ++c) {
        tr.push_back(10.0 * c * c);
        tr.push_back(10.0 * c * c + 2 + c);
    }
    const auto stamps = Stamps(s.size(), 1);
    for (int cycle = 1; cycle <= 6; ++cycle) {
        for (int w = 1; w <= 4; ++w) {
            int64_t e = 2 * (cycle + w / 2);
            const int64_t st = std::max<int64_t>(e - 2 * w, 0);
            const int64_t found = std::min<int64_t>(2 * cycle + w + 1, tr.size());
            if (found <= 2 * cycle) continue;
            if (e >= found) e = (found - 1) / 2 * 2;
            double high = 0;
            for (int64_t k = st; k < e; ++k)
                if (k % 2 == 0) high += tr[k + 1] - tr[k];
            Timing t;
            ASSERT_EQ(Measure(s, stamps, cycle, w, &t), 0);
            const double period = 2 * (tr[e] - tr[st]) / (e - st);
            EXPECT_DOUBLE_EQ(t.period, period) << cycle << " " << w;
            EXPECT_DOUBLE_EQ(t.high, 2 * high / (e - st)) << cycle << " " << w;
        }
    }
}

TEST(DigitalMeas, PartialPulse) {
    const std::vector<uint8_t> rise = {0, 0, 1, 1, 1, 0, 0};
    const std::vector<uint32_t> stamps = {90, 95, 100, 110, 120, 130, 140};
    Timing t;
    EXPECT_EQ(Measure(rise, stamps, 1, 1, &t), 20354);
    EXPECT_EQ(t.high, 30);
    EXPECT_TRUE(std::isnan(t.low) && std::isnan(t.period) && std::isnan(t.frequency) && std::isnan(t.duty));
    const std::vector<uint8_t> fall = {1, 1, 0, 0, 0, 1, 1};
    EXPECT_EQ(Measure(fall, stamps, 3, 2, &t), 20354);
    EXPECT_EQ(t.low, 30);
    EXPECT_TRUE(std::isnan(t.high));
}

TEST(DigitalMeas, TooFewTransitions) {
    const std::vector<uint32_t> stamps = {0, 1, 2, 3, 4, 5, 6};
    Timing t;
    EXPECT_EQ(Measure({0, 2, 1}, stamps, 1, 1, &t), -20310);
    ExpectAllNaN(t);
    t = Timing();
    EXPECT_EQ(Measure({0, 1, 0, 1}, stamps, 2, 1, &t), -20310);  // three transitions, two cycles need five
    ExpectAllNaN(t);
    t = Timing();
    EXPECT_EQ(Measure({0, 1, 0, 1, 0}, stamps, 2, 1, &t), -20310);
    ExpectAllNaN(t);
    t = Timing();
    EXPECT_EQ(Measure({0, 1, 0, 1, 0}, stamps, 0, 1, &t), -20323);
    ExpectAllNaN(t);
    t = Timing();
    EXPECT_EQ(Measure({1}, stamps, 1, 1, &t), -20310);
    ExpectAllNaN(t);
}

// Cycle and window near the 32-bit limit: the list is never larger than the
// stream's transitions, and the index arithmetic does not wrap.
TEST(DigitalMeas, HugeCycleAndWindow) {
    const std::vector<uint8_t> s = {0, 1, 0, 1, 0, 1, 0};
    const auto stamps = Stamps(7, 10);
    Timing t;
    EXPECT_EQ(Measure(s, stamps, INT32_MAX, INT32_MAX, &t), -20310);
    ExpectAllNaN(t);
    EXPECT_EQ(Measure(s, stamps, 1, INT32_MAX, &t), 0);
    EXPECT_EQ(t.period, 20);
    EXPECT_EQ(t.high, 10);
}

}  // namespace
