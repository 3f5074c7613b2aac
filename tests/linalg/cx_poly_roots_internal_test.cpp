// Complex polynomial roots and eigenvalues against numpy, the complex scalar
// helpers and the polynomial product.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "linalg/cx_poly_roots.h"
#include "linalg/eigenvalues.h"
#include "linalg/poly_arith.h"
#include "roots_fixtures.h"

namespace kozeb_test {
namespace {

// Checks the complex root finder and the general eigenvalue routine against stored numpy results,
// compared as multisets so that order does not matter, and against small cases worked by hand. The
// square root, reciprocal and polynomial product have hand-worked cases only. Failure cases assert
// the exact status code, and several prefill the outputs to show that a refused call writes
// nothing. Polynomials are passed with the lowest power first.
TEST(CxPolyRoots, MatchesNumpyRootsAsMultisets) {
    const std::vector<std::string> names = RootCaseNames("cx_", "_coef");
    // Without this floor, an empty list of names would skip the loop and the test would pass
    // without checking a root.
    ASSERT_GE(names.size(), 8u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::vector<complexnum> coef = ComplexValues(RootCase("cx_" + name + "_coef"));
        // A polynomial with n coefficients has n - 1 roots. The NaN fill makes a slot the finder
        // never wrote show up as NaN, not as a plausible zero.
        std::vector<complexnum> roots(coef.size() - 1, complexnum{NAN, NAN});
        ASSERT_EQ(kozeb::CxPolyRoots(coef.data(), static_cast<sizenum>(coef.size()), 100, roots.data()), 0);
        ExpectSameMultiset(AsStd(roots), RootCase("cx_" + name + "_roots").values, 1e-9);
    }
}

TEST(CxPolyRoots, ClosedFormsZeroRootsAndOrder) {
    complexnum r[3] = {};
    // The constant term comes first: {2, 1} is 2 + x, with the root -2.
    const complexnum linear[2] = {{2, 0}, {1, 0}};
    ASSERT_EQ(kozeb::CxPolyRoots(linear, 2, 100, r), 0);
    EXPECT_EQ(r[0].re, -2.0);
    EXPECT_EQ(r[0].im, 0.0);

    const complexnum xSquared[3] = {{0, 0}, {0, 0}, {1, 0}};
    ASSERT_EQ(kozeb::CxPolyRoots(xSquared, 3, 100, r), 0);
    EXPECT_EQ(r[0].re, 0.0);
    EXPECT_EQ(r[1].re, 0.0);

    // 1 + x^2: -i first, then i.
    const complexnum onePlusXSquared[3] = {{1, 0}, {0, 0}, {1, 0}};
    ASSERT_EQ(kozeb::CxPolyRoots(onePlusXSquared, 3, 100, r), 0);
    EXPECT_NEAR(r[0].re, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(r[0].im, -1.0);
    EXPECT_NEAR(r[1].re, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(r[1].im, 1.0);

    // x (x - 3)(x + 1) with top zeros: the zero root first, then two more.
    const complexnum cubic[6] = {{0, 0}, {-3, 0}, {-2, 0}, {1, 0}, {0, 0}, {0, 0}};
    // The two zero top coefficients do not count towards the degree. Six coefficients therefore
    // give x^3 - 2x^2 - 3x, and the three slots of r are enough.
    ASSERT_EQ(kozeb::CxPolyRoots(cubic, 6, 100, r), 0);
    EXPECT_EQ(r[0].re, 0.0);
    ExpectSameMultiset(AsStd({r[1], r[2]}), {3.0, -1.0}, 1e-14);
}

TEST(CxPolyRoots, SameArrayForCoefficientsAndRoots) {
    const FixtureCase& c = RootCase("cx_random_8_coef");
    std::vector<complexnum> inPlace = ComplexValues(c);
    ASSERT_EQ(kozeb::CxPolyRoots(inPlace.data(), static_cast<sizenum>(inPlace.size()), 100, inPlace.data()), 0);
    // The array holds one more coefficient than there are roots, so its last slot is left over and
    // must go before the comparison.
    inPlace.pop_back();
    ExpectSameMultiset(AsStd(inPlace), RootCase("cx_random_8_roots").values, 1e-9);
}

TEST(CxPolyRoots, Statuses) {
    complexnum r[4] = {};
    const complexnum zeros[2] = {{0, 0}, {0, 0}};
    const complexnum constant[1] = {{5, 0}};
    const complexnum withNaN[3] = {{1, 0}, {0, NAN}, {1, 0}};
    // The same array gives two statuses: a count of 0 is refused as a count, while with a count of
    // 2 the all-zero content is refused.
    EXPECT_EQ(kozeb::CxPolyRoots(zeros, 0, 100, r), -20003);
    EXPECT_EQ(kozeb::CxPolyRoots(zeros, 2, 100, r), -20063);
    EXPECT_EQ(kozeb::CxPolyRoots(constant, 1, 100, r), -20063);
    EXPECT_EQ(kozeb::CxPolyRoots(withNaN, 3, 100, r), -20063);
    // A negative limit admits no trial step.
    const complexnum quartic[5] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    EXPECT_EQ(kozeb::CxPolyRoots(quartic, 5, -1, r), -20062);
}

TEST(CxPolyRoots, InfiniteCoefficientsEndWithAStatus) {
    // Also with the largest iteration limit: the search ends promptly.
    complexnum r[5] = {};
    for (intnum maxIter : {100, INT32_MAX}) {
        for (int position = 0; position < 6; ++position) {
            SCOPED_TRACE(testing::Message() << "limit " << maxIter << " position " << position);
            // Even positions get an infinite real part and odd ones an infinite imaginary part, so
            // both the constant and the leading coefficient are covered. The expected status
            // differs from the one for NaN.
            complexnum coef[6] = {{1, 0}, {-2, 1}, {3, 0}, {0.5, -1}, {1, 0}, {2, 0}};
            if (position % 2 == 0)
                coef[position].re = HUGE_VAL;
            else
                coef[position].im = -HUGE_VAL;
            EXPECT_EQ(kozeb::CxPolyRoots(coef, 6, maxIter, r), -20116);
        }
    }
}

TEST(GeneralEigenValueVector, MatchesNumpyEigvals) {
    const std::vector<std::string> names = RootCaseNames("eig_", "_matrix");
    ASSERT_GE(names.size(), 5u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const FixtureCase& matrix = RootCase("eig_" + name + "_matrix");
        const std::vector<double> a = RealParts(matrix);
        const sizenum n = static_cast<sizenum>(matrix.n);
        std::vector<complexnum> values(n);
        ASSERT_EQ(kozeb::GeneralEigenValueVector(a.data(), n, values.data()), 0);
        ExpectSameMultiset(AsStd(values), RootCase("eig_" + name + "_values").values, 1e-12);
        // Conjugate pairs adjacent, the positive imaginary part first.
        for (sizenum i = 0; i < n; ++i) {
            if (values[i].im == 0.0) continue;
            // Guards the reads of values[i + 1] below: a non-real value in the last slot has no
            // partner.
            ASSERT_LT(i + 1, n);
            EXPECT_GT(values[i].im, 0.0);
            EXPECT_EQ(values[i + 1].re, values[i].re);
            EXPECT_EQ(values[i + 1].im, -values[i].im);
            // Steps over the partner just checked. Its negative imaginary part would otherwise
            // fail the sign check on the next pass.
            ++i;
        }
    }
}

TEST(GeneralEigenValueVector, SmallClosedFormsAndStatuses) {
    complexnum values[2] = {{7, 7}, {7, 7}};
    const double scalar[1] = {-1};
    ASSERT_EQ(kozeb::GeneralEigenValueVector(scalar, 1, values), 0);
    EXPECT_EQ(values[0].re, -1.0);
    EXPECT_EQ(values[0].im, 0.0);

    // Trace -1 and determinant 1/3 give -1/2 ± sqrt(1/4 - 1/3), that is -0.5 ± i sqrt(3)/6.
    const double bessel2[4] = {-1, 1, -1.0 / 3, 0};
    ASSERT_EQ(kozeb::GeneralEigenValueVector(bessel2, 2, values), 0);
    EXPECT_NEAR(values[0].re, -0.5, 1e-15);
    EXPECT_NEAR(std::fabs(values[0].im), std::sqrt(3.0) / 6, 1e-15);

    complexnum untouched[2] = {{7, 7}, {7, 7}};
    // DBL_MAX is finite, yet it is refused with the same status as NaN and infinity.
    for (double bad : {std::nan(""), HUGE_VAL, DBL_MAX}) {
        const double m[4] = {1, bad, 0, 1};
        EXPECT_EQ(kozeb::GeneralEigenValueVector(m, 2, untouched), -20068);
    }
    EXPECT_EQ(kozeb::GeneralEigenValueVector(scalar, 0, untouched), -20003);
    EXPECT_EQ(untouched[0].re, 7.0);
}

TEST(ComplexScalars, SquareRootBranchAndReciprocal) {
    double re = 9, im = 9;
    // On the negative real axis the sign of the zero imaginary part picks the branch: +0.0 gives
    // 2i and -0.0 gives -2i.
    EXPECT_EQ(kozeb::CxSqrt(&re, &im, -4, 0.0), 0);
    EXPECT_NEAR(re, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(im, 2.0);
    kozeb::CxSqrt(&re, &im, -4, -0.0);
    EXPECT_DOUBLE_EQ(im, -2.0);
    kozeb::CxSqrt(&re, &im, 3, 4);
    EXPECT_DOUBLE_EQ(re, 2.0);
    EXPECT_DOUBLE_EQ(im, 1.0);
    kozeb::CxSqrt(&re, &im, 0, 0);
    EXPECT_EQ(re, 0.0);
    EXPECT_EQ(im, 0.0);

    re = 9;
    im = 9;
    // Zero has no reciprocal: the call returns a status and both outputs keep their 9.
    EXPECT_EQ(kozeb::CxReciprocal(&re, &im, 0, 0), -20060);
    EXPECT_EQ(re, 9.0);
    EXPECT_EQ(im, 9.0);
    EXPECT_EQ(kozeb::CxReciprocal(&re, &im, 0, 2), 0);
    EXPECT_EQ(re, 0.0);
    EXPECT_EQ(im, -0.5);
    // 1 / (3 - 4i) = (3 + 4i) / 25.
    kozeb::CxReciprocal(&re, &im, 3, -4);
    EXPECT_DOUBLE_EQ(re, 3.0 / 25);
    EXPECT_DOUBLE_EQ(im, 4.0 / 25);
}

TEST(PolyMultiply, ConvolutionAndCounts) {
    const double x[2] = {1, 1}, y[2] = {1, -1};
    double out[3] = {9, 9, 9};
    // (1 + x)(1 - x) = 1 - x^2. Counts of 2 and 2 give 2 + 2 - 1 = 3 output values.
    ASSERT_EQ(kozeb::PolyMultiply(x, 2, y, 2, out), 0);
    EXPECT_EQ(out[0], 1.0);
    EXPECT_EQ(out[1], 0.0);
    EXPECT_EQ(out[2], -1.0);

    const double a[3] = {2, -1, 0.5}, b[1] = {4};
    ASSERT_EQ(kozeb::PolyMultiply(a, 3, b, 1, out), 0);
    EXPECT_EQ(out[0], 8.0);
    EXPECT_EQ(out[2], 2.0);

    out[0] = 9;
    // Either count being zero or negative is enough for a refusal, and out[0] stays 9 through both
    // calls.
    EXPECT_EQ(kozeb::PolyMultiply(x, 0, y, 2, out), -20003);
    EXPECT_EQ(kozeb::PolyMultiply(x, 2, y, -1, out), -20003);
    EXPECT_EQ(out[0], 9.0);
}

}  // namespace
}  // namespace kozeb_test
