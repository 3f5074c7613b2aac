// FFTSpectrumMagPhase, SpectralAverage and ConvertToLogScale: bin scales,
// known tones, decibels and degrees, the window left in the caller's array,
// and the history rules of averaging and peak hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ko_zeb.h"

namespace {

// Drives the exported spectrum, log-scale and averaging functions with small inputs whose results
// can be worked out by hand. Spectrum runs one transform on its own copy of the samples and hands
// back the status, the bin count and both output arrays, so two settings can be compared on the
// same record. History owns the rows, count and index that successive SpectralAverage calls share.
// The averaging tests therefore depend on call order: a call with reset 1 comes first, and the
// later calls build on what it stored.
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The start values are ones no successful call leaves behind: a status of 1 is not 0, and a bin
// count is not negative. A result that was never written cannot pass as a good one.
struct MagPhase {
    errnum status = 1;
    int32_t count = -1;
    std::vector<double> mag, phase;
};

// Takes x by value because the transform overwrites its input with the windowed samples; the
// caller's record stays usable for a second run. Both arrays get one element more than the record
// and are filled with -1, so a test can look at the element just past the last bin even when a
// two-sided result fills n bins.
MagPhase Spectrum(std::vector<double> x, intnum window, intnum onesided, intnum dB = 0, intnum degrees = 0,
                  intnum unwrap = 0, double param = 0) {
    MagPhase r;
    r.mag.assign(x.size() + 1, -1.0);
    r.phase.assign(x.size() + 1, -1.0);
    r.status = FFTSpectrumMagPhase(x.data(), static_cast<int64_t>(x.size()), window, onesided, dB, degrees, unwrap,
                                   r.mag.data(), r.phase.data(), &r.count, param);
    return r;
}

// Needs n of at least 1, since the first element is written unconditionally.
std::vector<double> Impulse(size_t n) {
    std::vector<double> x(n, 0.0);
    x[0] = 1.0;
    return x;
}

TEST(FFTSpectrumMagPhase, BinScalesOneAndTwoSided) {
    struct Case {
        size_t n;
        intnum onesided;
        std::vector<double> scale;
    };
    // One-sided interior bins carry the power of their mirror too, so their scale is sqrt(2)/n;
    // bin 0 and, for even n, the bin at n/2 have no mirror and keep 1/n. For n = 8 that gives 5
    // bins with three of them raised. For n = 7 there are 4 bins and the last one is raised as
    // well, because it has a mirror.
    const double r8 = kSqrt2 / 8, r7 = kSqrt2 / 7;
    const Case cases[] = {
        {1, 1, {1.0}},
        {1, 0, {1.0}},
        {2, 1, {0.5, 0.5}},
        {8, 1, {0.125, r8, r8, r8, 0.125}},
        {7, 1, {1.0 / 7, r7, r7, r7}},
        {8, 0, std::vector<double>(8, 0.125)},
        {7, 0, std::vector<double>(7, 1.0 / 7)},
    };
    for (const auto& c : cases) {
        // an impulse has every bin 1, so each magnitude is the bin's scale
        const auto r = Spectrum(Impulse(c.n), 0, c.onesided);
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.count, static_cast<int32_t>(c.scale.size())) << "n " << c.n;
        for (size_t k = 0; k < c.scale.size(); ++k) {
            EXPECT_DOUBLE_EQ(r.mag[k], c.scale[k]) << "n " << c.n << " bin " << k;
            EXPECT_EQ(r.phase[k], 0.0) << "n " << c.n << " bin " << k;
        }
        EXPECT_EQ(r.mag[c.scale.size()], -1.0) << "nothing past the last bin";
    }
    // n = 1 is the sample itself for every window whose single value is not 0
    for (intnum window : {0, 1, 8, 31, 60, 61, 62}) {
        const auto r = Spectrum({-2.5}, window, 1);
        ASSERT_EQ(r.status, 0) << window;
        EXPECT_EQ(r.count, 1);
        EXPECT_EQ(r.mag[0], 2.5) << window;
        // A negative real bin has phase pi, so the sign of the sample shows up in the phase while
        // the magnitude is 2.5.
        EXPECT_DOUBLE_EQ(r.phase[0], M_PI) << window;
    }
}

TEST(FFTSpectrumMagPhase, OnBinSineReadsItsRmsAndPhaseForEveryCosineSum) {
    const size_t n = 64;
    const int bin = 9;
    const double A = 3.0, theta = 25.0;
    std::vector<double> sine(n);
    // The sine completes exactly 9 periods in 64 samples, so it sits on a bin. Since sin(a) =
    // cos(a - 90 degrees), a start angle of 25 degrees reads as a phase of -65, and the one-sided
    // magnitude is the RMS value 3 / sqrt(2), about 2.121.
    for (size_t t = 0; t < n; ++t) sine[t] = A * std::sin(2 * M_PI * bin * t / n + theta * M_PI / 180);
    for (intnum window : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        const auto r = Spectrum(sine, window, 1, 0, 1);
        ASSERT_EQ(r.status, 0) << window;
        EXPECT_NEAR(r.mag[bin], A / kSqrt2, 1e-13) << window;
        EXPECT_NEAR(r.phase[bin], theta - 90, 1e-11) << window;
    }
    // rectangular, two-sided: half the amplitude in the bin and in its mirror
    const auto r = Spectrum(sine, 0, 0, 0, 1);
    // Without the one-sided factor the amplitude 3 splits into 1.5 at bin 9 and 1.5 at bin 55. The
    // input is real, so the two bins are conjugates and the mirror's phase is +65 degrees.
    EXPECT_NEAR(r.mag[bin], A / 2, 1e-13);
    EXPECT_NEAR(r.mag[n - bin], A / 2, 1e-13);
    EXPECT_NEAR(r.phase[n - bin], 90 - theta, 1e-11);
}

TEST(FFTSpectrumMagPhase, ConstantReadsItsValueAtDcForEveryScaledWindow) {
    const double c = -1.75;
    for (intnum window : {0, 1, 4, 6, 8, 11, 30, 31, 32, 33, 34, 60, 61, 62}) {
        for (size_t n : {64u, 63u}) {
            // Only window 60 is given a usable parameter. The others receive NaN, which would
            // spread into the magnitudes if one of them used it.
            const auto r = Spectrum(std::vector<double>(n, c), window, 1, 0, 0, 0, window == 60 ? 8.6 : NAN);
            ASSERT_EQ(r.status, 0) << window;
            EXPECT_NEAR(r.mag[0], -c, 1e-14) << window << " n " << n;
            // The sum of a negative constant lies on the negative real axis, where a zero
            // imaginary part of either sign is possible. Both pi and -pi are accepted.
            EXPECT_DOUBLE_EQ(std::fabs(r.phase[0]), M_PI) << window << " n " << n;
        }
    }
}

TEST(FFTSpectrumMagPhase, DecibelsDegreesAndTheWindowLeftInX) {
    std::vector<double> x(50);
    for (size_t t = 0; t < x.size(); ++t) x[t] = std::cos(0.3 * t * t) + 0.1 * t;
    const auto linear = Spectrum(x, 1, 1);
    const auto logDeg = Spectrum(x, 1, 1, 1, 1);
    // A one-sided result of 50 samples has 50 / 2 + 1 = 26 bins.
    ASSERT_EQ(logDeg.count, 26);
    for (int k = 0; k < logDeg.count; ++k) {
        EXPECT_DOUBLE_EQ(logDeg.mag[k], 20 * std::log10(linear.mag[k])) << k;
        EXPECT_DOUBLE_EQ(logDeg.phase[k], linear.phase[k] * 57.29577951308232) << k;
    }
    // x receives the scaled window, as DBLScaledWindow gives it
    std::vector<double> windowed = x, expected = x;
    WindowProperties props;
    // Window and parameter must match those of the transform call below, because the two arrays
    // are compared for exact equality. The properties are a required argument here and are not
    // examined.
    ASSERT_EQ(DBLScaledWindow(expected.data(), 50, 60, &props, 8.6), 0);
    int32_t count;
    std::vector<double> mag(50), phase(50);
    ASSERT_EQ(FFTSpectrumMagPhase(windowed.data(), 50, 60, 0, 0, 0, 0, mag.data(), phase.data(), &count, 8.6), 0);
    EXPECT_EQ(windowed, expected);
    // an all-zero record in dB: -inf and phase 0 everywhere
    const auto zeros = Spectrum(std::vector<double>(16, 0.0), 1, 0, 1, 1);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(zeros.mag[k], -kInf);
        EXPECT_EQ(zeros.phase[k], 0.0);
    }
}

TEST(FFTSpectrumMagPhase, UnwrappedPhasesDifferFromRawByWholeTurnsAndStepLessThanHalfOne) {
    std::vector<double> x(301);
    // A delay of d samples turns the phase by k * d / 301 of a turn at bin k. With the pulse
    // centred past sample 20, that is on the order of ten turns by bin 150, enough to make
    // unwrapping do real work.
    for (size_t t = 0; t < x.size(); ++t) x[t] = (t > 3 && t < 40) ? 1.0 + 0.01 * t : 0.0;  // delayed pulse
    for (intnum degrees : {0, 1}) {
        const double period = degrees ? 360.0 : 2 * M_PI;
        const auto raw = Spectrum(x, 0, 1, 0, degrees, 0);
        const auto unwrapped = Spectrum(x, 0, 1, 0, degrees, 1);
        ASSERT_EQ(unwrapped.status, 0);
        EXPECT_EQ(unwrapped.phase[0], raw.phase[0]);
        double turns = 0;
        for (int k = 1; k < unwrapped.count; ++k) {
            // Dividing by the period expresses the correction in turns, so the same tolerance
            // serves radians and degrees.
            const double shift = (unwrapped.phase[k] - raw.phase[k]) / period;
            EXPECT_NEAR(shift, std::round(shift), 1e-9) << k;
            EXPECT_LE(std::fabs(unwrapped.phase[k] - unwrapped.phase[k - 1]), period / 2 * (1 + 1e-12)) << k;
            // Overwritten on each pass, so after the loop it holds the shift of the last bin,
            // where the accumulated winding is tested.
            turns = std::fabs(shift);
        }
        EXPECT_GT(turns, 5) << "the pulse's delay winds the phase many times";
    }
}

TEST(FFTSpectrumMagPhase, RefusedWindowsLeaveXCountAndOutputs) {
    for (intnum window : {12, 64, 65, 10, -1}) {
        std::vector<double> x = {1, 2, 3, 4, 5, 6, 7, 8}, mag(8, -1), phase(8, -1);
        const auto before = x;
        // The count is the one output a refusal writes: it goes from 99 to 0. The samples must
        // still be intact, so the window has to be refused before any sample is multiplied.
        int32_t count = 99;
        EXPECT_EQ(FFTSpectrumMagPhase(x.data(), 8, window, 1, 0, 0, 0, mag.data(), phase.data(), &count, 0.5),
                  -20061)
            << window;
        EXPECT_EQ(count, 0);
        EXPECT_EQ(x, before);
        EXPECT_EQ(mag, std::vector<double>(8, -1));
        EXPECT_EQ(phase, std::vector<double>(8, -1));
    }
}

TEST(ConvertToLogScale, DecibelsInPlace) {
    // Covers 20 * log10 at its edges: 1 gives 0, 10 gives 20, zero gives -infinity, a negative
    // value gives NaN and infinity stays infinite. 0.1 has no exact double, so its result is
    // compared to rounding only.
    std::vector<double> x = {1, 10, 0.1, 0, -1, kInf};
    ASSERT_EQ(ConvertToLogScale(x.data(), 6), 0);
    EXPECT_EQ(x[0], 0.0);
    EXPECT_EQ(x[1], 20.0);
    EXPECT_DOUBLE_EQ(x[2], -20.0);
    EXPECT_EQ(x[3], -kInf);
    EXPECT_TRUE(std::isnan(x[4]));
    EXPECT_EQ(x[5], kInf);
}

// One history of N rows of n values with its count and index.
struct History {
    // Values in one row; the rows lie back to back, so row r starts at r * n. The fill of 42 makes
    // visible which rows a reset clears.
    int64_t n;
    int32_t averages;
    std::vector<double> rows;
    // Both start at -5 so that a reset has to set them, and a call that fails before doing so is
    // recognised by the unchanged value.
    int32_t count = -5, index = -5;
    History(int64_t n_, int32_t averages_) : n(n_), averages(averages_), rows(n_ * averages_, 42.0) {}
    // A null out asks for the result in place, which is why spec is not const. Count and index are
    // passed by address and carry over to the next call.
    errnum Call(std::vector<double>& spec, intnum reset, intnum mode, double* out) {
        return SpectralAverage(spec.data(), n, reset, mode, rows.data(), averages, &count, &index, out);
    }
};

TEST(SpectralAverage, ResetThenAverageWeighsTheNewSpectrumByOneOverN) {
    History h(3, 4);
    std::vector<double> s0 = {4, 8, -4}, s1 = {8, 0, 4}, out(3);
    ASSERT_EQ(h.Call(s0, 1, 0, out.data()), 0);
    EXPECT_EQ(out, s0);
    EXPECT_EQ(h.count, 1);
    EXPECT_EQ(h.index, 0);
    EXPECT_EQ(std::vector<double>(h.rows.begin(), h.rows.begin() + 3), s0);
    EXPECT_EQ(std::vector<double>(h.rows.begin() + 3, h.rows.end()), std::vector<double>(9, 0.0));
    ASSERT_EQ(h.Call(s1, 0, 0, out.data()), 0);
    // The old average weighs 3/4 and the new spectrum 1/4 even though this is only the second
    // call. The results 5, 6 and -2 are exact in binary, so equality can be asked for, and they go
    // back into row 0 as the running average.
    const std::vector<double> expected = {(3 * 4 + 8) / 4.0, (3 * 8 + 0) / 4.0, (3 * -4 + 4) / 4.0};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(std::vector<double>(h.rows.begin(), h.rows.begin() + 3), expected);
    EXPECT_EQ(h.count, 2);
}

TEST(SpectralAverage, SingleRowReturnsTheSpectrumItself) {
    for (intnum mode : {0, 1}) {
        History h(2, 1);
        // The second spectrum is lower than the first in both values, so a peak or average that
        // wrongly kept the old row would show. Count stays at 1 because it cannot exceed the
        // number of rows.
        std::vector<double> s0 = {1, 2}, s1 = {-3, 0.5}, out(2);
        ASSERT_EQ(h.Call(s0, 1, mode, nullptr), 0);
        ASSERT_EQ(h.Call(s1, 0, mode, out.data()), 0);
        EXPECT_EQ(out, s1) << mode;
        EXPECT_EQ(h.index, 0);
        EXPECT_EQ(h.count, 1);
    }
}

TEST(SpectralAverage, PeakHoldCarriesANaNOfALaterRowOnlyUntilTheNextRow) {
    History h(2, 3);
    // A NaN takes over the running maximum and the next row's value takes over from a NaN. The
    // first column 1, NaN, 3 ends at 3, while the second column 5, 2, NaN ends at NaN.
    std::vector<double> s0 = {1, 5}, s1 = {NAN, 2}, s2 = {3, NAN}, out(2);
    ASSERT_EQ(h.Call(s0, 1, 1, nullptr), 0);
    ASSERT_EQ(h.Call(s1, 0, 1, out.data()), 0);
    EXPECT_TRUE(std::isnan(out[0]));
    EXPECT_EQ(out[1], 5);
    ASSERT_EQ(h.Call(s2, 0, 1, out.data()), 0);
    EXPECT_EQ(out[0], 3);  // the NaN of row 1 is replaced by row 2's value
    EXPECT_TRUE(std::isnan(out[1]));
}

TEST(SpectralAverage, WithoutOutTheResultReplacesSpecButAResetWritesOnlyTheHistory) {
    History h(2, 2);
    std::vector<double> s0 = {1, 5}, s1 = {3, 1};
    ASSERT_EQ(h.Call(s0, 1, 1, nullptr), 0);
    EXPECT_EQ(s0, (std::vector<double>{1, 5}));
    ASSERT_EQ(h.Call(s1, 0, 1, nullptr), 0);
    EXPECT_EQ(s1, (std::vector<double>{3, 5}));
    // Peak hold stores each spectrum as it came, {3, 1}, and not the peak {3, 5}; averaging by
    // contrast writes its result back into the history.
    EXPECT_EQ(h.rows, (std::vector<double>{1, 5, 3, 1}));
}

TEST(SpectralAverage, InvalidModesAndIndex) {
    // a reset with an invalid mode leaves a cleared history, count and index
    History h(2, 2);
    std::vector<double> s = {1, 2}, out = {-1, -1};
    EXPECT_EQ(h.Call(s, 1, 2, out.data()), -20061);
    EXPECT_EQ(h.rows, std::vector<double>(4, 0.0));
    EXPECT_EQ(h.count, -5);
    EXPECT_EQ(h.index, -5);
    EXPECT_EQ(out, (std::vector<double>{-1, -1}));
    // without a reset the count is raised before the mode is tested
    ASSERT_EQ(h.Call(s, 1, 0, nullptr), 0);
    const auto rows = h.rows;
    EXPECT_EQ(h.Call(s, 0, -1, out.data()), -20061);
    EXPECT_EQ(h.count, 2);
    EXPECT_EQ(h.rows, rows);
    EXPECT_EQ(out, (std::vector<double>{-1, -1}));
    // a peak-hold index outside the history is refused before any row is written
    for (int32_t index : {-1, 2, INT32_MAX, INT32_MIN}) {
        // With two rows the valid indexes are 0 and 1. The list takes the nearest value on each
        // side and both ends of the 32-bit range, where stepping the index before testing it would
        // overflow.
        h.index = index;
        EXPECT_EQ(h.Call(s, 0, 1, out.data()), -20017) << index;
        EXPECT_EQ(h.index, index);
        EXPECT_EQ(h.rows, rows);
        EXPECT_EQ(out, (std::vector<double>{-1, -1}));
    }
}

TEST(SpectralAverage, TheProductOfSamplesAndAveragesIsRangeTested) {
    // The history holds only four values, so a size must be refused before the reset starts
    // clearing rows, or the call would write far past the end.
    std::vector<double> s(4, 1.0), history(4, 1.0);
    int32_t count = 0, index = 0;
    // each factor fits, the product 2^31 does not
    EXPECT_EQ(SpectralAverage(s.data(), 65536, 1, 0, history.data(), 32768, &count, &index, nullptr), -20046);
    // 2^62 + 5 times 4 wraps to 20 in 64 bits
    EXPECT_EQ(SpectralAverage(s.data(), (int64_t{1} << 62) + 5, 1, 0, history.data(), 4, &count, &index, nullptr),
              -20046);
    // Two negative factors give a positive product, 2^42, which is still out of range; testing the
    // sign of the product alone would not catch it.
    EXPECT_EQ(SpectralAverage(s.data(), -(int64_t{1} << 40), 1, 0, history.data(), -4, &count, &index, nullptr),
              -20046);
    EXPECT_EQ(history, std::vector<double>(4, 1.0));
    // a count that fits only because averages is 0 meets the averages test
    EXPECT_EQ(SpectralAverage(s.data(), int64_t{1} << 40, 1, 0, history.data(), 0, &count, &index, nullptr), -20003);
}

}  // namespace
