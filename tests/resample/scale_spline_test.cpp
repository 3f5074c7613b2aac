// QScale1D, Spline and SpInterp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calculus_fixtures.h"
#include "ko_zeb.h"

using kozeb_test::CalculusCase;

namespace {

// Checks scaling by the largest magnitude, then cubic splines in their two-call form: Spline fills
// y2 with second derivatives from the points and two end slopes, and SpInterp evaluates at one
// abscissa from the same x, y, y2 and count. Spline must therefore run on the same points before a
// value is asked for. Expected values come from stored reference cases, from a cubic the spline
// has to reproduce, and from small hand-worked inputs.
TEST(QScale1D, DividesByTheLargestMagnitude) {
    std::vector<double> x = {1, -3, 2};
    std::vector<double> y(3);
    double scale = 0;
    ASSERT_EQ(QScale1D(x.data(), 3, y.data(), &scale), 0);
    EXPECT_EQ(scale, 3.0);
    const double third = 1.0 / 3.0;
    EXPECT_EQ(y, (std::vector<double>{1 * third, -3 * third, 2 * third}));
    EXPECT_EQ(x, (std::vector<double>{1, -3, 2}));

    ASSERT_EQ(QScale1D(x.data(), 3, nullptr, &scale), 0);  // in place
    EXPECT_EQ(x, y);
}

TEST(QScale1D, AllZerosAreCopiedAndNaNIsSkipped) {
    std::vector<double> zeros = {0, -0.0, 0};
    std::vector<double> y(3, 5.0);
    double scale = 1;
    ASSERT_EQ(QScale1D(zeros.data(), 3, y.data(), &scale), 0);
    // A largest magnitude of 0 gives no usable divisor, so the input is copied as it stands. The
    // sign bit of -0.0 surviving shows this, and the 5.0 fill shows that y was written.
    EXPECT_EQ(scale, 0.0);
    EXPECT_TRUE(std::signbit(y[1]));
    EXPECT_EQ(y[0], 0.0);

    std::vector<double> withNaN = {NAN, 2};
    ASSERT_EQ(QScale1D(withNaN.data(), 2, y.data(), &scale), 0);
    // The leading NaN is not taken as the maximum, so the scale is 2. It still passes through to
    // its own output, while 2 becomes 2 / 2 = 1.
    EXPECT_EQ(scale, 2.0);
    EXPECT_TRUE(std::isnan(y[0]));
    EXPECT_EQ(y[1], 1.0);
}

struct SplineEnds {
    const char* name;
    double first;  // slope at the array's first point
    double last;
};

// Any end slope above 9.9e29 is a switch, not a slope: it asks for a zero second derivative at
// that end.
constexpr double kNatural = 1e30;
constexpr SplineEnds kEnds[] = {
    {"natural", kNatural, kNatural},
    {"clamped", 0.7, -1.2},
    {"naturalstart", kNatural, -1.2},
    {"naturalend", 0.7, kNatural},
};

TEST(Spline, MatchesScipyCubicSplineForEveryEndAndOrder) {
    const int n = 12;
    std::vector<double> x(n), y(n);
    for (int k = 0; k < n; ++k) {
        // The offset makes the spacing depend on the signal. Order holds as long as 1 + 0.3 *
        // (change in SignalRe) stays positive between neighbours.
        x[k] = k + 0.3 * kozeb_test::SignalRe(k);
        y[k] = kozeb_test::SignalIm(k);
    }
    for (const SplineEnds& ends : kEnds) {
        for (bool descending : {false, true}) {
            SCOPED_TRACE(std::string(ends.name) + (descending ? " descending" : " ascending"));
            std::vector<double> xs = x, ys = y;
            // The points are reversed but the end slopes are not swapped: ends.first goes with
            // array index 0, which is now the largest x. Each direction therefore has its own
            // reference case.
            if (descending) {
                std::reverse(xs.begin(), xs.end());
                std::reverse(ys.begin(), ys.end());
            }
            const std::string kind = std::string("spline_") + ends.name + (descending ? "_descending" : "_ascending");
            std::vector<double> y2(n);
            ASSERT_EQ(Spline(xs.data(), ys.data(), n, y2.data(), ends.first, ends.last), 0);
            const auto& second = CalculusCase(kind + "_y2");
            ASSERT_EQ(second.values.size(), static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) EXPECT_NEAR(y2[k], second.values[k].real(), 1e-12) << k;

            // Each stored complex number packs one query: the abscissa in the real part, the
            // expected value in the imaginary part.
            for (const auto& query : CalculusCase(kind + "_eval").values) {
                double value = 0;
                ASSERT_EQ(SpInterp(xs.data(), ys.data(), y2.data(), n, &value, query.real()), 0);
                EXPECT_NEAR(value, query.imag(), 1e-12) << "at " << query.real();
            }
        }
    }
}

TEST(Spline, ClampedSplineReproducesACubic) {
    auto cubic = [](double t) { return ((0.25 * t - 1.5) * t + 2.0) * t - 0.75; };
    auto slope = [](double t) { return (0.75 * t - 3.0) * t + 2.0; };
    const std::vector<double> x = {-2.0, -1.25, 0.0, 0.5, 1.75, 3.0, 3.25, 5.0};
    const int n = static_cast<int>(x.size());
    std::vector<double> y(n), y2(n);
    for (int k = 0; k < n; ++k) y[k] = cubic(x[k]);
    // With the true end slopes, 11 at x = -2 and 5.75 at x = 5, the clamped spline is unique and
    // is the cubic itself, however uneven the points.
    ASSERT_EQ(Spline(x.data(), y.data(), n, y2.data(), slope(x.front()), slope(x.back())), 0);
    // The range passes both end points by 0.5, so the first and last pieces must also extend
    // outwards.
    for (double t = -2.5; t <= 5.5; t += 0.125) {
        double value = 0;
        ASSERT_EQ(SpInterp(x.data(), y.data(), y2.data(), n, &value, t), 0);
        EXPECT_NEAR(value, cubic(t), 1e-12) << t;
    }
}

TEST(Spline, NaturalThresholdIsStrictlyAbove9_9e29) {
    const std::vector<double> x = {0, 1, 2}, y = {0, 1, 0};
    std::vector<double> y2(3);
    ASSERT_EQ(Spline(x.data(), y.data(), 3, y2.data(), 1e30, 1e30), 0);
    EXPECT_EQ(y2[0], 0.0);
    EXPECT_EQ(y2[2], 0.0);
    ASSERT_EQ(Spline(x.data(), y.data(), 3, y2.data(), 9.9e29, 1e30), 0);
    // The exact result is near -3.4e30, so the bound leaves ample room.
    EXPECT_LT(y2[0], -1e29);  // the slope 9.9e29 is taken as given
}

TEST(Spline, TwoNaturalPointsGiveAStraightLine) {
    const std::vector<double> x = {1, 3}, y = {2, 6};
    std::vector<double> y2 = {7, 7};
    ASSERT_EQ(Spline(x.data(), y.data(), 2, y2.data(), kNatural, kNatural), 0);
    EXPECT_EQ(y2, (std::vector<double>{0, 0}));
    double value = 0;
    // x = 0 lies left of the first point, so the line y = 2x is extended down to 0.
    ASSERT_EQ(SpInterp(x.data(), y.data(), y2.data(), 2, &value, 0.0), 0);
    EXPECT_DOUBLE_EQ(value, 0.0);
}

TEST(Spline, SinglePointReadsOnlyThatPoint) {
    // Exactly sized heap arrays: a read past them is caught under the sanitizers.
    std::vector<double> x = {2.0}, y = {5.0}, y2 = {9.0};
    for (double d1 : {kNatural, 1.0}) {
        ASSERT_EQ(Spline(x.data(), y.data(), 1, y2.data(), d1, d1), 0);
        EXPECT_EQ(y2[0], 0.0);
    }
    double value = 0;
    // One point forms no interval, so evaluation fails even at that point's own x.
    EXPECT_EQ(SpInterp(x.data(), y.data(), y2.data(), 1, &value, 2.0), -20049);
}

TEST(Spline, RepeatedAbscissaeAreRefused) {
    const std::vector<double> x = {0, 1, 1}, y = {0, 1, 2};
    std::vector<double> y2(3, 7.0);
    // Index 1 is the only inner point here, and its right neighbour has the same x.
    EXPECT_EQ(Spline(x.data(), y.data(), 3, y2.data(), kNatural, kNatural), -20049);
    // only inner points are checked: two equal points alone are not an error,
    // but they leave no interval to evaluate
    const std::vector<double> flat = {1, 1};
    EXPECT_EQ(Spline(flat.data(), y.data(), 2, y2.data(), kNatural, kNatural), 0);
    double value = 0;
    EXPECT_EQ(SpInterp(flat.data(), y.data(), y2.data(), 2, &value, 1.0), -20049);
}

}  // namespace
