// Known small windows, parameter defaults, the symmetric and scaled forms and
// their properties, in the four element types; complex windows against the
// real ones bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "fixtures.h"
#include "window_api.h"

namespace kozeb_test {
namespace {

// Checks window values, defaults and status codes by running the same typed test bodies over each
// API in the WindowApis list. Most tests turn a call into a vector of doubles and pass it to
// ExpectValues, whose tolerance follows the element type, so one table of expected numbers serves
// float, double, real and complex. The scaled tests also compare the reported properties with
// values computed from the unscaled window or from the coefficients. The last test drops
// tolerances and compares complex results with real ones byte by byte.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The fixture is empty: everything a test needs comes from its type parameter, which supplies
// Real, Properties, kComplex and the static entry points. Each TYPED_TEST below is instantiated
// once per type in WindowApis, so its body must compile for real and for complex buffers.
template <class Api>
class WindowForms : public ::testing::Test {};
TYPED_TEST_SUITE(WindowForms, WindowApis);

// Base tolerance for one element type, chosen at compile time. Callers scale it up where values
// exceed 1 or where sums are involved.
template <class Api>
double Eps() {
    return std::is_same<typename Api::Real, float>::value ? 2e-6 : 1e-14;
}

// Compares element by element with a tolerance of Eps * (1 + |want|): absolute near zero, relative
// for large values. For want = 2 in double that allows 3e-14. A NaN in want can never pass, so
// tests that expect NaN check it themselves.
template <class Api>
void ExpectValues(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    // A fatal check, because the loop indexes both vectors with the size of want. It leaves only
    // this helper, and the calling test goes on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        // The difference of two infinities is NaN, which no tolerance accepts, so infinite values
        // are compared for equality.
        if (std::isinf(want[i])) {
            EXPECT_EQ(got[i], want[i]) << what << " at " << i;
            continue;
        }
        EXPECT_NEAR(got[i], want[i], Eps<Api>() * (1 + std::fabs(want[i]))) << what << " at " << i;
    }
}

// One row of the table below: the arguments of a single call and the samples it must give.
struct KnownWindow {
    const char* what;
    int64_t n;
    // With scaled = 1 the samples are divided by their mean: Hann n=4 has mean 0.5, so 0, 0.5, 1,
    // 0.5 becomes 0, 1, 2, 1. With symmetric = 1 both ends belong to the window, so Hann n=5
    // closes with a second 0 that the periodic n=4 form leaves out.
    intnum type, scaled, symmetric;
    // Its meaning depends on the type. NaN, and for some types a negative number, selects a
    // default: for the Gaussian both act as 0.2.
    double param;
    // Expected samples, n of them. The Gaussian n=2 row shows the arithmetic: the first sample is
    // exp(-1 / 0.72), about 0.249, and the second is the centre with value 1.
    std::vector<double> values;
};

// Small windows whose values follow from their definitions by hand.
const KnownWindow kKnown[] = {
    {"Hann n=4", 4, 1, 0, 0, 0, {0, 0.5, 1, 0.5}},
    {"Hann n=2", 2, 1, 0, 0, 0, {0, 1}},
    {"Hann n=1", 1, 1, 0, 0, 0, {1}},
    {"scaled Hann n=4", 4, 1, 1, 0, 0, {0, 1, 2, 1}},
    {"scaled triangle n=4", 4, 30, 1, 0, 0, {0, 1, 2, 1}},
    {"triangle n=1", 1, 30, 0, 0, 0, {0}},
    {"triangle n=5", 5, 30, 0, 0, 0, {0, 0.4, 0.8, 0.8, 0.4}},
    {"Bartlett-Hann n=2", 2, 31, 0, 0, 0, {0, 1}},
    {"Bohman n=2", 2, 32, 0, 0, 0, {0, 1}},
    {"Parzen n=2", 2, 33, 0, 0, 0, {0, 1}},
    {"Welch n=2", 2, 34, 0, 0, 0, {0, 1}},
    {"Kaiser beta 0", 5, 60, 0, 0, 0, {1, 1, 1, 1, 1}},
    {"Gaussian n=2", 2, 62, 0, 0, 0.2, {std::exp(-1 / (18 * 0.04)), 1}},
    {"Gaussian sigma -1 is 0.2", 2, 62, 0, 0, -1, {std::exp(-1 / (18 * 0.04)), 1}},
    {"Gaussian sigma NaN is 0.2", 2, 62, 0, 0, kNaN, {std::exp(-1 / (18 * 0.04)), 1}},
    {"tapered cosine 0.5", 8, 12, 0, 0, 0.5, {0, 0.5, 1, 1, 1, 1, 0.5, 0}},
    {"tapered cosine 0.1", 8, 12, 0, 0, 0.1, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"tapered cosine 0.25", 8, 12, 0, 0, 0.25, {0, 1, 1, 1, 1, 1, 1, 0}},
    {"tapered cosine 1 is Hann", 4, 12, 0, 0, 1, {0, 0.5, 1, 0.5}},
    {"tapered cosine NaN is 0.2", 10, 12, 0, 0, kNaN, {0, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
    {"exponential 0.5", 3, 65, 0, 0, 0.5, {1, std::sqrt(0.5), 0.5}},
    {"exponential NaN ends at 0.1", 3, 65, 0, 0, kNaN, {1, std::sqrt(0.1), 0.1}},
    {"exponential infinite final", 3, 65, 0, 0, HUGE_VAL, {1, HUGE_VAL, HUGE_VAL}},
    {"force 50", 5, 64, 0, 0, 50, {1, 1, 0, 0, 0}},
    {"force 200", 5, 64, 0, 0, 200, {1, 1, 1, 1, 1}},
    {"force infinite", 5, 64, 0, 0, HUGE_VAL, {1, 1, 1, 1, 1}},
    {"force 1e300", 5, 64, 0, 0, 1e300, {1, 1, 1, 1, 1}},
    {"force negative", 5, 64, 0, 0, -10, {0, 0, 0, 0, 0}},
    {"force NaN is 50", 6, 64, 0, 0, kNaN, {1, 1, 1, 0, 0, 0}},
    {"symmetric Hann n=5", 5, 1, 0, 1, 0, {0, 0.5, 1, 0.5, 0}},
    {"symmetric Hann n=2", 2, 1, 0, 1, 0, {1, 1}},
    {"symmetric triangle n=2", 2, 30, 0, 1, 0, {0, 0}},
    {"symmetric n=1 of a refused type", 1, 64, 0, 1, 0, {1}},
    {"symmetric none", 3, 0, 0, 1, 0, {1, 1, 1}},
    {"Dolph-Chebyshev symmetric n=2", 2, 61, 0, 1, 60, {1, 1}},
    {"Dolph-Chebyshev symmetric n=3", 3, 61, 0, 1, 60, {0.5010010010010010, 1, 0.5010010010010010}},
    {"Dolph-Chebyshev -5 dB is 60", 3, 61, 0, 1, -5, {0.5010010010010010, 1, 0.5010010010010010}},
    {"Dolph-Chebyshev NaN is 60", 3, 61, 0, 1, kNaN, {0.5010010010010010, 1, 0.5010010010010010}},
    {"Dolph-Chebyshev n=1", 1, 61, 0, 0, 60, {1}},
};

TYPED_TEST(WindowForms, KnownSmallWindows) {
    for (const auto& k : kKnown) {
        // Starts as a value that is not success, so a call that leaves the status unwritten fails
        // the check.
        errnum status = -1;
        const auto w = AllWinValues<TypeParam>(k.n, k.type, k.scaled, k.symmetric, k.param, &status);
        EXPECT_EQ(status, 0) << k.what;
        ExpectValues<TypeParam>(w, k.values, k.what);
    }
}

// The symmetric Dolph-Chebyshev windows of 4 and 5 points at 60 dB (values
// of scipy's chebwin), and the periodic window as the start of the symmetric.
TYPED_TEST(WindowForms, DolphChebyshevSmallWindows) {
    errnum status = -1;
    const double a4 = 0.34183964;
    auto w = AllWinValues<TypeParam>(4, 61, 0, 1, 60, &status);
    EXPECT_EQ(status, 0);
    // The outer samples are compared with w[0] itself, so this checks only the symmetry and the
    // two middle ones. The size of w[0] is checked next, more loosely, because the reference has
    // eight digits.
    ExpectValues<TypeParam>(w, {w[0], 1, 1, w[0]}, "n=4 shape");
    EXPECT_NEAR(w[0], a4, 1e-7);
    // This result stays in w on purpose: the periodic check below takes its first four samples as
    // the expected values.
    w = AllWinValues<TypeParam>(5, 61, 0, 1, 60, &status);
    EXPECT_NEAR(w[0], 0.18761510, 1e-7);
    EXPECT_NEAR(w[1], 0.68624124, 1e-7);
    EXPECT_NEAR(w[2], 1, 1e-7);
    // the periodic window of 4 points is the start of the symmetric one of 5
    const auto p = AllWinValues<TypeParam>(4, 61, 0, 0, 60, &status);
    // Expected are about 0.1876, 0.6862, 1 and 0.6862; the closing 0.1876 of the symmetric window
    // is dropped.
    ExpectValues<TypeParam>(p, {w[0], w[1], w[2], w[3]}, "periodic n=4");
    // on the scaled road a negative parameter means the ratio 1000 (60 dB)
    using R = typename TypeParam::Real;
    auto x = Ones<TypeParam>(9);
    typename TypeParam::Properties props;
    EXPECT_EQ(TypeParam::ScaledWindow(x.data(), 9, 61, &props, R(-5)), 0);
    // 60 dB is the ratio 10^(60/20) = 1000, so the explicit parameter and the negative one must
    // give the same window through two different entry points.
    const auto at60 = AllWinValues<TypeParam>(9, 61, 1, 0, 60, &status);
    ExpectValues<TypeParam>(WindowValues<TypeParam>(x), at60, "scaled -5 is ratio 1000");
}

// Kaiser: an even window keeps its centre sample exactly, n = 1 and n = 2
// give 1 / I0(beta).
TYPED_TEST(WindowForms, KaiserEndsAndCentre) {
    using R = typename TypeParam::Real;
    const double beta = 6;
    // Power series of I0: the terms are (beta^2 / 4)^m / (m!)^2, each obtained from the one
    // before. For beta = 6 they run 1, 9, 20.25, 20.25 and then shrink, so 59 terms are far more
    // than double precision needs.
    double i0 = 0, term = 1;  // I0(6) summed in long double
    for (int m = 1; m < 60; ++m) {
        i0 += term;
        term *= beta * beta / (4.0 * m * m);
    }
    errnum status = -1;
    auto w = AllWinValues<TypeParam>(1, 60, 0, 0, beta, &status);
    // The first sample lies at the window's edge, where the argument of the numerator is 0 and
    // I0(0) = 1, which leaves 1 / I0(beta).
    ExpectValues<TypeParam>(w, {1 / i0}, "n=1");
    w = AllWinValues<TypeParam>(2, 60, 0, 0, beta, &status);
    ExpectValues<TypeParam>(w, {1 / i0, 1}, "n=2");
    auto x = Ones<TypeParam>(6);
    // 3.25 is exact in float and double, so the centre sample can be compared with plain equality.
    for (auto& v : x) v = v * R(3.25);
    TypeParam::AllWin(x.data(), 6, 60, 0, 0, R(beta));
    // The centre of six samples is sample 3. Complex buffers interleave real and imaginary parts,
    // so its real part is at index 6.
    EXPECT_EQ(x[TypeParam::kComplex ? 6 : 3], R(3.25));
}

// NaN parameters: the scaled exports and the Gaussian exports pass them on.
TYPED_TEST(WindowForms, NanParametersOutsideTheDefaultRoad) {
    using R = typename TypeParam::Real;
    auto x = Ones<TypeParam>(8);
    typename TypeParam::Properties props;
    // A NaN parameter is not an error here: the status is 0 and the NaN shows in both the samples
    // and the properties. The default road instead turns it into 60 dB, as the table above
    // expects.
    EXPECT_EQ(TypeParam::ScaledWindow(x.data(), 8, 61, &props, R(kNaN)), 0);
    EXPECT_TRUE(std::isnan(props.enbw) && std::isnan(props.coherentGain));
    for (double v : WindowValues<TypeParam>(x)) EXPECT_TRUE(std::isnan(v));
    // An odd length is used for Kaiser because its centre, 3.5 for n = 7, falls between samples.
    // At even lengths the centre sample is a special case, as KaiserEndsAndCentre shows.
    x = Ones<TypeParam>(7);
    EXPECT_EQ(TypeParam::ScaledWindow(x.data(), 7, 60, &props, R(kNaN)), 0);
    EXPECT_TRUE(std::isnan(props.enbw) && std::isnan(props.coherentGain));
    for (double v : WindowValues<TypeParam>(x)) EXPECT_TRUE(std::isnan(v));
    x = Ones<TypeParam>(8);
    EXPECT_EQ(TypeParam::GaussWin(x.data(), 8, R(kNaN)), 0);
    const auto gauss = WindowValues<TypeParam>(x);
    for (size_t i = 0; i < gauss.size(); ++i) {
        // the centre of an even periodic Gaussian is multiplied by exp(0)
        if (i == 4) EXPECT_EQ(gauss[i], 1);
        else EXPECT_TRUE(std::isnan(gauss[i])) << i;
    }
    // Unlike NaN, a sigma of zero or below is replaced by 0.2, so the first sample is again exp(-1
    // / 0.72).
    for (double sigma : {-1.0, 0.0}) {
        x = Ones<TypeParam>(2);
        EXPECT_EQ(TypeParam::GaussWin(x.data(), 2, R(sigma)), 0);
        ExpectValues<TypeParam>(WindowValues<TypeParam>(x), {std::exp(-1 / (18 * 0.04)), 1}, "sigma <= 0");
    }
}

// Zeroed samples are overwritten, so NaN and infinite inputs become +0.
TYPED_TEST(WindowForms, ZeroedSamplesOverwriteNonFiniteInput) {
    using R = typename TypeParam::Real;
    const int64_t n = 8;
    const struct {
        intnum type;
        double param;
        // Sample numbers, not buffer indices. For example, force 50 on 8 samples keeps 0 to 3 and
        // zeroes 4 to 7, while the tapered cosine of 0.5 zeroes only the two ends.
        std::vector<int64_t> zeroed;
    } cases[] = {{64, 50, {4, 5, 6, 7}}, {12, 0.5, {0, 7}}, {30, 0, {0}}};
    for (const auto& c : cases) {
        auto x = Ones<TypeParam>(n);
        // NaN or infinity times 0 is NaN, so a routine that multiplied by a zero weight would fail
        // the checks below.
        for (auto& v : x) v = std::numeric_limits<R>::quiet_NaN();
        // In a complex buffer only the real part becomes infinite and the imaginary part stays
        // NaN, so a single sample tests both kinds of input.
        for (int64_t i : c.zeroed) x[TypeParam::kComplex ? 2 * i : i] = std::numeric_limits<R>::infinity();
        ASSERT_EQ(TypeParam::AllWin(x.data(), n, c.type, 0, 0, R(c.param)), 0);
        const int parts = TypeParam::kComplex ? 2 : 1;
        for (int64_t i : c.zeroed) {
            for (int p = 0; p < parts; ++p) {
                EXPECT_EQ(x[parts * i + p], R(0)) << c.type;
                // The equality above also accepts -0, so the sign bit needs its own check.
                EXPECT_FALSE(std::signbit(x[parts * i + p])) << c.type;
            }
        }
    }
}

// Scaled form: samples are the periodic window divided by its mean, and the
// properties are n sum(w^2) / sum(w)^2 and mean(w) of the periodic window
// (measured types) or the tabulated constants (cosine sums).
TYPED_TEST(WindowForms, ScaledFormAndProperties) {
    using R = typename TypeParam::Real;
    // Ten times the base tolerance, since the properties come from sums over 1000 samples.
    const double tol = Eps<TypeParam>() * 10;
    // Types that the scaled form accepts; the ones it refuses are in ScaledFormOfNoSamples.
    const struct {
        intnum type;
        double param;
    } types[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {11, 0},
                 {30, 0}, {31, 0}, {32, 0}, {33, 0}, {34, 0}, {60, 7}, {61, 80}, {62, 0.3}};
    const int64_t n = 1000;
    for (const auto& t : types) {
        errnum status = -1;
        // The unscaled periodic window is the reference from which both properties and the scaled
        // samples are checked.
        const auto w = AllWinValues<TypeParam>(n, t.type, 0, 0, t.param, &status);
        long double s1 = 0, s2 = 0;
        for (double v : w) {
            s1 += v;
            s2 += static_cast<long double>(v) * v;
        }
        const double gain = static_cast<double>(s1 / n);
        // For Hann with n = 1000 the sums are s1 = 500 and s2 = 375, so this gives 1000 * 375 /
        // 250000 = 1.5.
        const double enbw = static_cast<double>(n * s2 / (s1 * s1));
        auto x = Ones<TypeParam>(n);
        typename TypeParam::Properties props;
        ASSERT_EQ(TypeParam::ScaledWindow(x.data(), n, t.type, &props, R(t.param)), 0) << t.type;
        // constants are given to about 7 digits
        const double propTol = t.type < 12 ? 2e-6 : tol;
        EXPECT_NEAR(props.coherentGain, gain, propTol * gain) << t.type;
        EXPECT_NEAR(props.enbw, enbw, propTol * enbw) << t.type;
        const auto scaled = WindowValues<TypeParam>(x);
        // Multiplying by the mean undoes the scaling, so the comparison is on the unscaled values.
        // The fatal check stops at the first bad sample instead of reporting up to a thousand.
        for (int64_t i = 0; i < n; ++i) ASSERT_NEAR(scaled[i] * gain, w[i], tol) << t.type << " at " << i;
    }
}

// Scaled form with n = 0: type 0 and the cosine sums report their constants,
// measured types -20003 with NaN properties, refused types -20061.
TYPED_TEST(WindowForms, ScaledFormOfNoSamples) {
    using R = typename TypeParam::Real;
    // Marker values that must survive all the calls below, since n = 0 leaves no sample to write.
    // Two elements make room for one complex sample.
    R x[2] = {R(5), R(6)};
    typename TypeParam::Properties props{R(-1), R(-1)};
    EXPECT_EQ(TypeParam::ScaledWindow(x, 0, 0, &props, R(0)), 0);
    EXPECT_EQ(props.enbw, R(1));
    EXPECT_EQ(props.coherentGain, R(1));
    EXPECT_EQ(TypeParam::ScaledWindow(x, 0, 1, &props, R(0)), 0);
    // For Hann, a0 = 0.5 gives the gain and (0.25 + 0.125) / 0.25 = 1.5 the bandwidth.
    EXPECT_EQ(props.enbw, R(1.5));
    EXPECT_EQ(props.coherentGain, R(0.5));
    EXPECT_EQ(TypeParam::ScaledWindow(x, 0, 4, &props, R(0)), 0);
    EXPECT_EQ(props.coherentGain, R(0.42659071367));
    for (intnum type : {30, 60, 61, 62}) {
        // Reset for each type, otherwise NaN left by the previous call would hide a call that
        // writes nothing.
        props = {R(-1), R(-1)};
        EXPECT_EQ(TypeParam::ScaledWindow(x, 0, type, &props, R(0)), -20003) << type;
        EXPECT_TRUE(std::isnan(props.enbw) && std::isnan(props.coherentGain)) << type;
    }
    // The refusal of the type takes precedence over the empty length, which alone would give
    // -20003. Types 12, 64 and 65 are refused only in this form; the unscaled table above uses
    // them.
    for (intnum type : {10, 12, 63, 64, 65, 66, -1}) {
        props = {R(-1), R(-1)};
        EXPECT_EQ(TypeParam::ScaledWindow(x, 0, type, &props, R(0)), -20061) << type;
        EXPECT_TRUE(std::isnan(props.enbw) && std::isnan(props.coherentGain)) << type;
    }
    EXPECT_EQ(x[0], R(5));
    EXPECT_EQ(x[1], R(6));
}

// The cosine-sum constants against the closed-form properties of each window.
TEST(WindowConstants, MatchClosedForm) {
    const struct {
        intnum type;
        // Cosine coefficients, a[0] first. Their signs don't matter here, because the check uses
        // a[0] and squares.
        std::vector<long double> a;
    } sums[] = {{1, {0.5L, 0.5L}},
                {2, {0.54L, 0.46L}},
                {3, {0.42323L, 0.49755L, 0.07922L}},
                {4, {7938.0L / 18608, 9240.0L / 18608, 1430.0L / 18608}},
                {5, {0.42L, 0.5L, 0.08L}},
                {6, {0.215578948L, 0.41663158L, 0.277263158L, 0.083578947L, 0.006947368L}},
                {7, {0.35875L, 0.48829L, 0.14128L, 0.01168L}},
                {8, {0.27105140069342415L, 0.43329793923448606L, 0.21812299954311062L, 0.0659254463880309L,
                     0.010811742098372268L, 0.0007765848252250934L, 0.000013887217350903198L}},
                {9, {0.323215218L, 0.471492057L, 0.17553428L, 0.028497078L, 0.001261367L}},
                {11, {0.3635819L, 0.4891775L, 0.1365995L, 0.0106411L}}};
    for (const auto& s : sums) {
        // over a whole period: mean a0, mean square a0^2 + sum_k>0 a_k^2 / 2
        long double square = s.a[0] * s.a[0];
        // A squared cosine averages 1/2 over whole periods and the cross terms cancel. For 0.54
        // and 0.46 the mean square is 0.2916 + 0.1058 = 0.3974, and dividing by 0.2916 gives about
        // 1.363.
        for (size_t k = 1; k < s.a.size(); ++k) square += s.a[k] * s.a[k] / 2;
        const double enbw = static_cast<double>(square / (s.a[0] * s.a[0]));
        double x = 1;
        WindowProperties props;
        // One sample is enough because the constants don't depend on n. Measuring a single nonzero
        // sample would give a bandwidth of 1, so the check also shows that nothing is measured.
        ASSERT_EQ(DBLScaledWindow(&x, 1, s.type, &props, 0), 0);
        EXPECT_NEAR(props.enbw, enbw, 2e-6 * enbw) << s.type;
        EXPECT_NEAR(props.coherentGain, static_cast<double>(s.a[0]), 1e-10) << s.type;
    }
}

// CDB equals DBL on the real and the imaginary parts bit for bit; CSG equals SGL.
template <class Real, class Complex>
void ExpectComplexMatchesReal(errnum (*real)(Real*, int64_t), errnum (*complex)(Real*, int64_t),
                              const char* what) {
    // Lengths 1 and 2 are the degenerate cases; the rest mix odd and even.
    for (int64_t n : {1, 2, 7, 64, 1001}) {
        std::vector<Real> re(n), im(n), cx(2 * n);
        for (int64_t i = 0; i < n; ++i) {
            re[i] = static_cast<Real>(SignalRe(i));
            im[i] = static_cast<Real>(SignalIm(i));
            // Interleaves the same two signals, so the complex call must act on each part exactly
            // as a separate real call does.
            cx[2 * i] = re[i];
            cx[2 * i + 1] = im[i];
        }
        const errnum s1 = real(re.data(), n), s2 = real(im.data(), n), s3 = complex(cx.data(), n);
        // Only agreement between the statuses is required, not success.
        ASSERT_EQ(s1, s3) << what;
        ASSERT_EQ(s2, s3) << what;
        for (int64_t i = 0; i < n; ++i) {
            // Bytes are compared because == would take -0 for +0 and would reject equal NaNs.
            ASSERT_EQ(std::memcmp(&re[i], &cx[2 * i], sizeof(Real)), 0) << what << " n=" << n << " at " << i;
            ASSERT_EQ(std::memcmp(&im[i], &cx[2 * i + 1], sizeof(Real)), 0) << what << " n=" << n << " at " << i;
        }
    }
}

TEST(WindowElementTypes, ComplexEqualsRealBitForBit) {
    const struct {
        intnum type, scaled, symmetric;
        double param;
    } roads[] = {{1, 0, 0, 0},  {8, 1, 0, 0},  {6, 0, 1, 0},   {12, 0, 0, 0.3}, {30, 0, 0, 0},  {31, 1, 0, 0},
                 {32, 0, 1, 0}, {33, 0, 0, 0}, {34, 1, 0, 0},  {60, 0, 0, 9},   {60, 0, 1, 40}, {61, 0, 0, 70},
                 {61, 1, 0, 50}, {61, 0, 1, 90}, {62, 0, 0, 0.3}, {62, 0, 1, 0.3}, {64, 0, 0, 40}, {65, 0, 0, 0.2}};
    // Static, because the lambdas below must convert to plain function pointers and so can't
    // capture. They read these variables when called, so each road has to be stored before the
    // helper runs.
    static intnum type, scaled, symmetric;
    static double param;
    for (const auto& r : roads) {
        type = r.type;
        scaled = r.scaled;
        symmetric = r.symmetric;
        param = r.param;
        ExpectComplexMatchesReal<double, complexnum>(
            [](double* x, int64_t n) { return DBLAllWin(x, n, type, scaled, symmetric, param); },
            [](double* x, int64_t n) {
                // The cast relies on complexnum being two adjacent doubles, real part first, which
                // is the layout the helper fills.
                return CDBAllWin(reinterpret_cast<complexnum*>(x), n, type, scaled, symmetric, param);
            },
            "CDBAllWin");
        ExpectComplexMatchesReal<float, float>(
            [](float* x, int64_t n) { return SGLAllWin(x, n, type, scaled, symmetric, static_cast<float>(param)); },
            [](float* x, int64_t n) { return CSGAllWin(x, n, type, scaled, symmetric, static_cast<float>(param)); },
            "CSGAllWin");
    }
    // The separate exports are compared too, since the loop above goes only through the AllWin
    // entry points.
    ExpectComplexMatchesReal<double, complexnum>(
        [](double* x, int64_t n) { return DBLGaussWin(x, n, 0.25); },
        [](double* x, int64_t n) { return CDBGaussWin(reinterpret_cast<complexnum*>(x), n, 0.25); }, "GaussWin");
    ExpectComplexMatchesReal<float, float>([](float* x, int64_t n) { return SGLAllCosWin(x, n, 9, 1); },
                                           [](float* x, int64_t n) { return CSGAllCosWin(x, n, 9, 1); },
                                           "AllCosWin");
}

}  // namespace
}  // namespace kozeb_test
