// Bad input to the resampler exports: the status each check gives, what it
// leaves behind, and times that are not numbers, infinite or out of order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "resampler_helpers.h"

namespace kozeb_test {
namespace {

constexpr int64_t kTooBig = int64_t{1} << 31;
constexpr int64_t kTooSmall = -(int64_t{1} << 31) - 1;
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ResamplerBadInput, CreateRefusesWhatItCannotBuild) {
    struct Case {
        const char* what;
        int64_t channels;
        double attenuation, cutoff;
        bool built;
    };
    const Case cases[] = {
        {"2^31 channels", kTooBig, 0, 0, false},
        {"below -2^31 channels", kTooSmall, 0, 0, false},
        {"0 channels", 0, 0, 0, false},
        {"-1 channels", -1, 0, 0, false},
        {"NaN cutoff", 1, 0, NAN, false},
        {"infinite attenuation", 1, kInf, 0, false},
        {"oversampling beyond 32 bits", 1, 380, 0, false},
        {"table beyond 32 bits", 1, 300, 0, false},
        {"NaN attenuation: 48 dB", 1, NAN, 0.2, true},
        {"infinite cutoff: the default", 1, 0, kInf, true},
        {"negative everything: the defaults", 3, -5, -1, true},
    };
    for (const Case& c : cases) {
        ResampleState* state = CreateResampleState(c.channels, 0, 0, c.attenuation, c.cutoff);
        EXPECT_EQ(state != nullptr, c.built) << c.what;
        DestroyResampleState(state, nullptr, nullptr);
    }
    ResetResampleState(nullptr);
    // without a state nothing is released, not even the arrays passed along
    double* x = static_cast<double*>(std::malloc(8));
    double* y = static_cast<double*>(std::malloc(8));
    DestroyResampleState(nullptr, x, y);
    ZEBFree(x);
    ZEBFree(y);
}

// One call of ResampleVariable after a first good call: which arguments are
// missing or bad, the status, and whether the count is kept or set to 0.
struct BadCall {
    const char* what;
    bool noY;
    int64_t n;
    bool noT;
    std::vector<double> t;
    int64_t m;
    bool noXOut, noYOut, noCount, noState;
    errnum status;
    bool countKept;
};

const BadCall kBadCalls[] = {
    {"no samples", true, 5, false, {300}, 1, false, false, false, false, -20331, true},
    {"no samples, 2^40 of them", true, int64_t{1} << 40, false, {300}, 1, false, false, false, false, -20331, true},
    {"no times", false, 5, true, {300}, 1, false, false, false, false, -20331, true},
    {"no xOut", false, 5, false, {300}, 1, true, false, false, false, -20331, true},
    {"no yOut", false, 5, false, {300}, 1, false, true, false, false, -20331, true},
    {"no count", false, 5, false, {300}, 1, false, false, true, false, -20331, true},
    {"no state", false, 5, false, {300}, 1, false, false, false, true, -20331, true},
    {"no state, negative n", false, -1, false, {300}, 1, false, false, false, true, -20331, true},
    {"n -1", false, -1, false, {300}, 1, false, false, false, false, -20004, true},
    {"m -1", false, 5, false, {300}, -1, false, false, false, false, -20004, true},
    {"n below -2^31", false, kTooSmall, false, {300}, 1, false, false, false, false, -20004, true},
    {"n 2^31", false, kTooBig, false, {300}, 1, false, false, false, false, -20046, false},
    {"m 2^31", false, 5, false, {300}, kTooBig, false, false, false, false, -20046, false},
    {"times 1, 1", false, 5, false, {301, 301}, 2, false, false, false, false, -20077, false},
    {"times 2, 1", false, 5, false, {302, 301}, 2, false, false, false, false, -20077, false},
    {"times 1, 3, 2", false, 5, false, {301, 303, 302}, 3, false, false, false, false, -20077, false},
    {"times 1, -inf", false, 5, false, {301, -kInf}, 2, false, false, false, false, -20077, false},
};

TEST(ResamplerBadInput, ResampleVariableChecks) {
    const std::vector<double> first(400, 0.25), more(5, 0.5);
    std::vector<double> firstTimes;
    for (int k = 0; k < 300; ++k) firstTimes.push_back(k + 0.5);
    // what a good follow-up call gives on a stream that saw no bad call
    ResamplerStream reference({});
    ASSERT_EQ(reference.Call(first.data(), 400, firstTimes.data(), 300), 0);
    const double follow = 330.25;
    ASSERT_EQ(reference.Call(more.data(), 5, &follow, 1), 0);

    for (const BadCall& c : kBadCalls) {
        ResamplerStream s({});
        ASSERT_EQ(s.Call(first.data(), 400, firstTimes.data(), 300), 0);
        double* x = *s.xArray();
        double* v = *s.yArray();
        int64_t count = s.lastCount();
        const std::vector<double> xBefore(x, x + count), vBefore(v, v + count);
        const errnum status = ResampleVariable(c.noY ? nullptr : more.data(), c.n, c.noT ? nullptr : c.t.data(), c.m,
                                               c.noXOut ? nullptr : &x, c.noYOut ? nullptr : &v,
                                               c.noCount ? nullptr : &count, c.noState ? nullptr : s.state());
        EXPECT_EQ(status, c.status) << c.what;
        if (!c.noCount) {
            EXPECT_EQ(count, c.countKept ? s.lastCount() : 0) << c.what;
        }
        EXPECT_EQ(x, *s.xArray()) << c.what;
        EXPECT_EQ(v, *s.yArray()) << c.what;
        EXPECT_TRUE(SameBits(std::vector<double>(x, x + s.lastCount()), xBefore)) << c.what;
        EXPECT_TRUE(SameBits(std::vector<double>(v, v + s.lastCount()), vBefore)) << c.what;
        // the stream goes on as if the bad call had not been made
        ASSERT_EQ(s.Call(more.data(), 5, &follow, 1), 0) << c.what;
        EXPECT_TRUE(SameBits(s.times, reference.times)) << c.what;
        EXPECT_TRUE(SameBits(s.values[0], reference.values[0])) << c.what;
    }
}

// Times that are not numbers are answered with NaN values in their place;
// infinite and huge times never hang and never read outside the samples or
// the table; times that go back across calls do not crash.
TEST(ResamplerBadInput, TimesThatAreNotNumbersOrInfinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> y(600);
    for (size_t k = 0; k < y.size(); ++k) y[k] = std::sin(0.1 * k);

    ResamplerStream s({1, 1, 0, 0, 0});
    const std::vector<double> t1 = {-kInf, -1e300, nan, 100, nan, 101.5, 1e300, kInf};
    ASSERT_EQ(s.Call(y.data(), 300, t1.data(), t1.size()), 0);
    ASSERT_EQ(s.times.size(), 6u);
    EXPECT_EQ(s.values[0][0], 0.0);  // every sample before the stream counts as 0
    EXPECT_EQ(s.values[0][1], 0.0);
    EXPECT_TRUE(std::isnan(s.times[2]) && std::isnan(s.values[0][2]));
    EXPECT_NEAR(s.values[0][3], y[100], 1e-6);
    EXPECT_TRUE(std::isnan(s.times[4]) && std::isnan(s.values[0][4]));
    EXPECT_EQ(s.times[5], 101.5);
    // 1e300 and infinity wait for ever; later times wait behind them
    const double later = 350;
    ASSERT_EQ(s.Call(y.data() + 300, 300, &later, 1), 0);
    EXPECT_EQ(s.lastCount(), 0);

    // the spacing-adapted filter meets the same times (a spacing of 1e300
    // stretches it to its widest)
    ResamplerStream a({1, 1, 1, 0, 0});
    ASSERT_EQ(a.Call(y.data(), 300, t1.data(), t1.size()), 0);
    EXPECT_EQ(a.lastCount(), 3);
    ASSERT_EQ(a.Call(y.data() + 300, 300, &later, 1), 0);

    ResamplerStream d({});
    const std::vector<double> ahead = {500}, back = {100, 120.5};
    ASSERT_EQ(d.Call(y.data(), 600, ahead.data(), 1), 0);
    ASSERT_EQ(d.Call(nullptr, 0, back.data(), 2), 0);
    ASSERT_EQ(d.lastCount(), 2);
    EXPECT_TRUE(std::isfinite(d.values[0][1]) && std::isfinite(d.values[0][2]));
    const std::vector<double> dropped = {-kInf, 3};  // before the filter delay: never answered
    ResamplerStream e({});
    ASSERT_EQ(e.Call(y.data(), 600, dropped.data(), 2), 0);
    EXPECT_EQ(e.lastCount(), 0);
}

}  // namespace
}  // namespace kozeb_test
