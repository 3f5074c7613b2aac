// The waveform exports: known answers, continuity across calls, closed forms
// in long double, numpy ramps and scipy square waves, and argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../statistics/stats_gen_fixture.h"
#include "ko_zeb.h"

namespace {

using kozeb_test::ScenarioValues;

// Exercises waveform generators that fill a caller's buffer of n samples and return 0 or a
// negative status. SineWave, TriangleWave and SquareWave take the start phase in degrees through a
// pointer and write back the phase of the sample after the last, so a following call continues the
// same wave; their frequency is in cycles per sample. SinePattern, Ramp, RampWithRampType and
// Triangle carry nothing from call to call.
constexpr int64_t kTooLarge = int64_t{1} << 31;
// The L suffix matters: without it the literal would be rounded to double before it reaches the
// long double references.
constexpr long double kPi = 3.141592653589793238462643383279503L;

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tolerance) {
    // A size mismatch leaves only this helper, before the loop can index past want. A tolerance of
    // 0 in the callers demands equal values.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "sample " << i;
}

TEST(SineWave, QuarterCycleAndConstantPhase) {
    std::vector<double> out(4);
    double phase = 0;
    // A quarter cycle per sample steps 90 degrees: 0, 90, 180, 270. The next would be 360, which
    // is stored as 0.
    ASSERT_EQ(SineWave(4, &phase, out.data(), 1.0, 0.25), 0);
    ExpectNear(out, {0, 1, 0, -1}, 1e-15);
    EXPECT_EQ(phase, 0.0);
    phase = 90;
    // Frequency 0 holds the phase, so every sample is 2.5 * sin(90 degrees) and the stored phase
    // stays 90.
    ASSERT_EQ(SineWave(4, &phase, out.data(), 2.5, 0.0), 0);
    ExpectNear(out, {2.5, 2.5, 2.5, 2.5}, 1e-15);
    EXPECT_EQ(phase, 90.0);
}

TEST(SineWave, AgainstLongDoubleAndAcrossCalls) {
    const int64_t n = 5000;
    const double amplitude = -2.5, frequency = 0.0371, start = 33.0;
    std::vector<double> whole(2 * n), halves(2 * n);
    double phase = start;
    ASSERT_EQ(SineWave(2 * n, &phase, whole.data(), amplitude, frequency), 0);
    const double wholePhase = phase;
    phase = start;
    ASSERT_EQ(SineWave(n, &phase, halves.data(), amplitude, frequency), 0);
    // Starts from the phase the first half left behind. 5000 samples are 185.5 cycles, so that
    // phase is about 33 + 180 = 213 degrees.
    ASSERT_EQ(SineWave(n, &phase, halves.data() + n, amplitude, frequency), 0);
    EXPECT_NEAR(phase, wholePhase, 1e-9);
    for (int64_t k = 0; k < 2 * n; ++k) {
        const long double x = kPi / 180 * start + 2 * kPi * frequency * k;
        const double ref = static_cast<double>(amplitude * std::sin(x));
        EXPECT_NEAR(whole[k], ref, 1e-10) << k;
        EXPECT_NEAR(halves[k], ref, 1e-10) << k;
        EXPECT_LE(std::fabs(whole[k]), std::fabs(amplitude));  // clamped to the amplitude
    }
    // 10000 samples make 371 whole cycles, so the end phase comes back to about 33.
    const long double end = std::fmod(static_cast<long double>(start) + 360.0L * frequency * 2 * n, 360.0L);
    EXPECT_NEAR(wholePhase, static_cast<double>(end), 1e-9);
}

TEST(SinePattern, CyclesSpanTheSamples) {
    std::vector<double> out(4);
    // The last argument counts cycles over the whole array, not per sample: one cycle over four
    // samples again steps 90 degrees.
    ASSERT_EQ(SinePattern(4, out.data(), 1.0, 0.0, 1.0), 0);
    ExpectNear(out, {0, 1, 0, -1}, 1e-15);
    std::vector<double> pattern(360);
    ASSERT_EQ(SinePattern(360, pattern.data(), 3.0, 45.0, 2.0), 0);
    for (int64_t k = 0; k < 360; ++k) {
        // Two cycles over 360 samples advance 2 degrees each from a start of 45 degrees, which is
        // kPi / 4.
        const long double x = kPi / 4 + 2 * kPi * 2 * k / 360;
        EXPECT_NEAR(pattern[k], static_cast<double>(3 * std::sin(x)), 1e-12);
    }
}

TEST(TriangleWave, KnownAnswersAndPhaseRounding) {
    std::vector<double> out(4);
    double phase = 0;
    ASSERT_EQ(TriangleWave(4, &phase, out.data(), 2.0, 0.25), 0);
    ExpectNear(out, {0, 2, 0, -2}, 0);
    EXPECT_EQ(phase, 0.0);
    // Doubles near 360 are about 5.7e-14 apart, so 360 - 1e-14 cannot be held and becomes 360
    // itself.
    phase = -1e-14;  // reduces to 360 by rounding, which counts as 0
    ASSERT_EQ(TriangleWave(4, &phase, out.data(), 2.0, 0.25), 0);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(phase, 0.0);
}

TEST(TriangleWave, AgainstClosedForm) {
    const int64_t n = 1000;
    const double amplitude = 1.75, frequency = 0.0123, start = 200.5;
    std::vector<double> out(n);
    double phase = start;
    ASSERT_EQ(TriangleWave(n, &phase, out.data(), amplitude, frequency), 0);
    for (int64_t k = 0; k < n; ++k) {
        // Position within the cycle, from 0 up to 1. The start of 200.5 degrees is about 0.557, on
        // the falling part, so v is 2 - 4 * 0.557, about -0.228, and the first sample about
        // -0.399.
        long double cycle = std::fmod(start / 360.0L + frequency * static_cast<long double>(k), 1.0L);
        // rises 0 -> 1 over the first quarter, falls to -1 at three quarters, back to 0
        const long double v = cycle < 0.25L ? 4 * cycle : cycle < 0.75L ? 2 - 4 * cycle : 4 * cycle - 4;
        EXPECT_NEAR(out[k], static_cast<double>(amplitude * v), 1e-12) << k;
    }
}

TEST(SquareWave, DutyClampingKnownAnswers) {
    std::vector<double> out(4);
    double phase = 0;
    // The last argument is the high share of the cycle in percent. At 50 the samples at 0 and 90
    // degrees are high; the one at exactly 180 is already low.
    ASSERT_EQ(SquareWave(4, &phase, out.data(), 1.0, 0.25, 50.0), 0);
    ExpectNear(out, {1, 1, -1, -1}, 0);
    phase = 0;
    // A negative duty acts as 0 percent, so even the sample at phase 0 is low.
    ASSERT_EQ(SquareWave(4, &phase, out.data(), 1.0, 0.25, -5.0), 0);
    ExpectNear(out, {-1, -1, -1, -1}, 0);
    phase = 0;
    // A duty above 100 acts as 100, so the wave never goes low.
    ASSERT_EQ(SquareWave(4, &phase, out.data(), 1.0, 0.25, 150.0), 0);
    ExpectNear(out, {1, 1, 1, 1}, 0);
}

TEST(SquareWave, AgainstScipy) {
    for (int i = 0; i < 5; ++i) {
        const std::string scenario = "square_" + std::to_string(i);
        const auto p = ScenarioValues(scenario, "param");  // n, amplitude, frequency, phase, duty
        ASSERT_EQ(p.size(), 5u);
        const auto n = static_cast<int64_t>(p[0]);
        std::vector<double> out(n);
        double phase = p[3];
        ASSERT_EQ(SquareWave(n, &phase, out.data(), p[1], p[2], p[4]), 0);
        ExpectNear(out, ScenarioValues(scenario, "expect"), 0);
    }
}

TEST(Ramp, AgainstLinspaceAndGeomspace) {
    for (const char* kind : {"ramp_linear_", "ramp_log_"}) {
        const bool logarithmic = std::string(kind) == "ramp_log_";
        // The loop ends at the first number with no stored case, so cases of each kind have to be
        // numbered from 0 without gaps.
        for (int i = 0;; ++i) {
            const std::string scenario = kind + std::to_string(i);
            bool present = false;
            for (const auto& c : kozeb_test::StatsGenCases()) present |= c.kind == scenario;
            if (!present) break;
            const auto p = ScenarioValues(scenario, "param");  // start, end, n, excludeEnd
            const auto want = ScenarioValues(scenario, "expect");
            const auto n = static_cast<int64_t>(p[2]);
            const auto exclude = static_cast<intnum>(p[3]);
            std::vector<double> out(n);
            ASSERT_EQ(RampWithRampType(n, exclude, logarithmic ? 1 : 0, out.data(), p[0], p[1]), 0);
            // The tolerance is relative to the expected value. The 1e-300 term keeps it above zero
            // where that value is 0.
            for (int64_t k = 0; k < n; ++k) EXPECT_NEAR(out[k], want[k], 4e-15 * std::fabs(want[k]) + 1e-300);
            if (exclude == 0) {
                EXPECT_EQ(out[n - 1], p[1]) << scenario;  // the end value exactly
            }
            if (!logarithmic && exclude == 0) {
                // Ramp has to equal the linear form with the end included bit for bit, not just
                // within a tolerance.
                std::vector<double> plain(n);
                ASSERT_EQ(Ramp(n, plain.data(), p[0], p[1]), 0);
                EXPECT_EQ(plain, out);
            }
        }
    }
}

TEST(Ramp, KnownAnswers) {
    std::vector<double> out(5);
    ASSERT_EQ(Ramp(5, out.data(), 0.0, 1.0), 0);
    ExpectNear(out, {0, 0.25, 0.5, 0.75, 1}, 0);
    // Leaving out the end divides the span by 5 instead of 4: the step is 0.2 and the value 1
    // would be a sixth sample.
    ASSERT_EQ(RampWithRampType(5, 1, 0, out.data(), 0.0, 1.0), 0);
    ExpectNear(out, {0, 0.2, 0.4, 0.6, 0.8}, 1e-15);
    // Logarithmic ramps multiply by a constant ratio, here 10000 to the power 1/4, which is 10.
    ASSERT_EQ(RampWithRampType(5, 0, 1, out.data(), 1.0, 10000.0), 0);
    ExpectNear(out, {1, 10, 100, 1000, 10000}, 1e-11);
    EXPECT_EQ(out[4], 10000.0);
    double single = 0;
    // One sample is accepted when both ends are equal, since no step is needed; with different
    // ends it is an error.
    ASSERT_EQ(Ramp(1, &single, 3.0, 3.0), 0);
    EXPECT_EQ(single, 3.0);
    // a value that is not a number passes the positivity test of the logarithmic ramp
    ASSERT_EQ(RampWithRampType(3, 0, 1, out.data(), std::nan(""), 10.0), 0);
    EXPECT_TRUE(std::isnan(out[1]));
    // The last sample is the given end value, so the NaN start does not spread to it.
    EXPECT_EQ(out[2], 10.0);
}

TEST(Triangle, KnownAnswers) {
    struct Case {
        int64_t n;
        std::vector<double> values;
    };
    // The peak sits at index n / 2 in integer division, with steps of 1 / (n / 2). Odd counts come
    // back to 0; even counts stop one step before it, as n = 4 does at 0.5.
    const Case cases[] = {{2, {0, 1}}, {3, {0, 1, 0}}, {4, {0, 0.5, 1, 0.5}}, {5, {0, 0.5, 1, 0.5, 0}}};
    for (const auto& c : cases) {
        // The -9 fill makes any sample left unwritten show up in the comparison.
        std::vector<double> out(c.n, -9);
        ASSERT_EQ(Triangle(c.n, out.data(), 1.0), 0);
        ExpectNear(out, c.values, 0);
    }
}

// Every failure returns before anything is written, the phase included.
TEST(WaveformInvalidArguments, StatusesLeaveOutputsUntouched) {
    const double sentinel = 42;
    std::vector<double> out(4, sentinel);
    double phase = 17;
    double* o = out.data();
    struct Case {
        const char* what;
        errnum status;
        errnum expected;
    };
    // The calls run while this array is being built, all on the same buffer and phase. Several
    // rows fix the order of checks: a count outside the 32-bit range gives -20046 even when
    // negative, and an empty ramp with the end excluded is reported before a bad type.
    const Case cases[] = {
        {"SineWave n=0", SineWave(0, &phase, o, 1, 0.1), -20003},
        {"SineWave n=2^31", SineWave(kTooLarge, &phase, o, 1, 0.1), -20046},
        {"SinePattern n=0", SinePattern(0, o, 1, 0, 1), -20003},
        {"SinePattern n=-2^31-1", SinePattern(-kTooLarge - 1, o, 1, 0, 1), -20046},
        {"TriangleWave n=-1", TriangleWave(-1, &phase, o, 1, 0.1), -20003},
        {"TriangleWave n=2^31", TriangleWave(kTooLarge, &phase, o, 1, 0.1), -20046},
        {"SquareWave n=0", SquareWave(0, &phase, o, 1, 0.1, 50), -20003},
        {"SquareWave n=2^31", SquareWave(kTooLarge, &phase, o, 1, 0.1, 50), -20046},
        {"Ramp n=1", Ramp(1, o, 0, 1), -20006},
        {"Ramp n=0 equal ends", Ramp(0, o, 1, 1), -20006},
        {"Ramp n=2^31", Ramp(kTooLarge, o, 0, 1), -20046},
        {"Ramp excludeEnd 1 n=0", RampWithRampType(0, 1, 0, o, 0, 1), -20005},
        {"Ramp excludeEnd 2 n=0", RampWithRampType(0, 2, 0, o, 0, 1), -20005},
        {"Ramp type 2 after counts", RampWithRampType(0, 1, 2, o, 0, 1), -20005},
        {"Ramp type 2", RampWithRampType(4, 0, 2, o, 0, 1), -20061},
        {"Ramp type -1", RampWithRampType(4, 1, -1, o, 0, 1), -20061},
        {"Log ramp from 0", RampWithRampType(4, 0, 1, o, 0, 1), -20140},
        {"Log ramp to -1", RampWithRampType(4, 1, 1, o, 1, -1), -20140},
        {"Triangle n=1", Triangle(1, o, 1), -20006},
        {"Triangle n=2^31", Triangle(kTooLarge, o, 1), -20046},
    };
    for (const auto& c : cases) EXPECT_EQ(c.status, c.expected) << c.what;
    // Checked once after all the calls, so a write by any one of them would show here.
    EXPECT_EQ(phase, 17.0);
    for (double v : out) EXPECT_EQ(v, sentinel);
}

}  // namespace
