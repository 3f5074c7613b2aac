// The real root finder with multiplicities: numpy.roots as the reference
// multiset, the multiplicity structure by construction, closed forms for
// small degrees, and the statuses.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "linalg/poly_roots.h"
#include "roots_fixtures.h"

namespace kozeb_test {
namespace {

constexpr int32_t kSentinel = -777;

struct Result {
    errnum status = 0;
    int32_t count = kSentinel;
    std::vector<complexnum> roots;
    std::vector<int32_t> mult;

    // Every distinct root repeated by its multiplicity.
    std::vector<Cx> Expanded() const {
        std::vector<Cx> out;
        for (int32_t i = 0; i < count; ++i)
            for (int32_t k = 0; k < mult[i]; ++k) out.emplace_back(roots[i].re, roots[i].im);
        return out;
    }
};

Result Roots(const std::vector<double>& c, double tol = -1.0) {
    Result r;
    const size_t room = c.empty() ? 1 : c.size();
    r.roots.assign(room, complexnum{-7.0, -7.0});
    r.mult.assign(room, kSentinel);
    r.status = kozeb::PolyRoots(c.data(), static_cast<sizenum>(c.size()), tol, r.roots.data(), &r.count,
                                r.mult.data());
    return r;
}

// Complex-conjugate roots adjacent with equal multiplicities.
void ExpectConjugatesAdjacent(const Result& r) {
    for (int32_t i = 0; i < r.count; ++i) {
        if (r.roots[i].im == 0.0) continue;
        ASSERT_LT(i + 1, r.count) << "non-real root without a partner";
        EXPECT_EQ(r.roots[i + 1].re, r.roots[i].re);
        EXPECT_EQ(r.roots[i + 1].im, -r.roots[i].im);
        EXPECT_EQ(r.mult[i + 1], r.mult[i]);
        ++i;
    }
}

TEST(PolyRoots, MatchesNumpyAsMultisetsWithTheConstructedMultiplicities) {
    const std::vector<std::string> names = RootCaseNames("real_", "_coef");
    ASSERT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Result r = Roots(RealParts(RootCase("real_" + name + "_coef")));
        ASSERT_EQ(r.status, 0);
        std::vector<int32_t> mult(r.mult.begin(), r.mult.begin() + r.count);
        std::sort(mult.begin(), mult.end());
        std::vector<int32_t> expectedMult;
        for (double m : RealParts(RootCase("real_" + name + "_mult"))) expectedMult.push_back(static_cast<int32_t>(m));
        EXPECT_EQ(mult, expectedMult);
        ExpectConjugatesAdjacent(r);
        const double tol = RealParts(RootCase("real_" + name + "_tol"))[0];
        ExpectSameMultiset(r.Expanded(), RootCase("real_" + name + "_roots").values, tol);
    }
}

TEST(PolyRoots, SmallDegreesInClosedForm) {
    // (1 + x)^2: both roots -1, each with multiplicity 1.
    Result r = Roots({1, 2, 1});
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.roots[0].re, -1.0);
    EXPECT_EQ(r.roots[1].re, -1.0);
    EXPECT_EQ(r.mult[0], 1);
    EXPECT_EQ(r.mult[1], 1);

    // x^2 (3 + x): the root -3, then 0 twice.
    r = Roots({0, 0, 3, 1});
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.roots[0].re, -3.0);
    EXPECT_EQ(r.mult[0], 1);
    EXPECT_EQ(r.roots[1].re, 0.0);
    EXPECT_EQ(r.roots[1].im, 0.0);
    EXPECT_EQ(r.mult[1], 2);

    // 5 x^3 only: the root 0 three times; top zeros are dropped.
    r = Roots({0, 0, 0, 5, 0, 0});
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.mult[0], 3);

    // 2 + x^2: the root with the positive imaginary part first.
    r = Roots({2, 0, 1});
    ASSERT_EQ(r.count, 2);
    EXPECT_DOUBLE_EQ(r.roots[0].im, std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(r.roots[1].im, -std::sqrt(2.0));
}

TEST(PolyRoots, QuadraticsOfExtremeScaleKeepTheirRoots) {
    // The discriminant of the raw coefficients overflows or underflows.
    struct Case {
        double scale;
        std::vector<double> coef;
        Cx first, second;
    };
    const double h = std::sqrt(3.0) / 2;
    for (const Case& c : {Case{1e300, {2, 3, 1}, {-2, 0}, {-1, 0}}, Case{1e-300, {1, 1, 1}, {-0.5, h}, {-0.5, -h}},
                          Case{1e-310, {2, 3, 1}, {-2, 0}, {-1, 0}}}) {
        std::vector<double> coef = c.coef;
        for (double& v : coef) v *= c.scale;
        const Result r = Roots(coef);
        ASSERT_EQ(r.status, 0);
        ExpectSameMultiset(r.Expanded(), {c.first, c.second}, 1e-15);
    }
}

TEST(PolyRoots, GenuineMultipleRootsOfAHigherLevelAreFound) {
    // (x^2 - 1)^2: the second level has two distinct roots of its own, so its
    // search runs to the full degree. Scaled numerators of band-pass sections
    // have the same shape.
    for (double k : {1.0, 3.7e-3, 1e-9, 2.5e6}) {
        SCOPED_TRACE(k);
        const Result r = Roots({k, 0, -2 * k, 0, k});
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.count, 2);
        EXPECT_EQ(r.mult[0], 2);
        EXPECT_EQ(r.mult[1], 2);
        ExpectSameMultiset(r.Expanded(), {1.0, 1.0, -1.0, -1.0}, 1e-12);
    }
}

TEST(PolyRoots, CloseDistinctPairsResolvedAtTheRoundingLevelStayDistinct) {
    // Two conjugate pairs near x = 1 that a backward error of 1e-10 lumps
    // together: they differ in radius by d, far more than the rounding level
    // can move them.
    const double angle = 2 * M_PI * 60 / 48000;
    for (double d : {1e-2, 3e-3, 1.5e-3}) {
        SCOPED_TRACE(d);
        const Cx a = std::polar(0.9995, angle), b = std::polar(0.9995 - d, angle);
        std::vector<Cx> p{1.0};
        for (Cx r : {a, std::conj(a), b, std::conj(b)}) {
            std::vector<Cx> q(p.size() + 1, 0.0);
            for (size_t i = 0; i < p.size(); ++i) {
                q[i + 1] += p[i];
                q[i] -= p[i] * r;
            }
            p = q;
        }
        std::vector<double> coef;
        for (const Cx& v : p) coef.push_back(v.real());
        const Result r = Roots(coef);
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.count, 4);
        ExpectConjugatesAdjacent(r);
        ExpectSameMultiset(r.Expanded(), {a, std::conj(a), b, std::conj(b)}, 1e-7);
    }
}

TEST(PolyRoots, ToleranceSelection) {
    // tol <= 0 and a NaN tol select the default; results are then identical.
    const std::vector<double> c{1, 2, 3, 2, 1};
    const Result byDefault = Roots(c, -1.0);
    for (double tol : {0.0, -5.0, std::nan("")}) {
        const Result r = Roots(c, tol);
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.count, byDefault.count);
        for (int32_t i = 0; i < r.count; ++i) {
            EXPECT_EQ(r.roots[i].re, byDefault.roots[i].re);
            EXPECT_EQ(r.mult[i], byDefault.mult[i]);
        }
    }
}

TEST(PolyRoots, StatusesLeaveTheOutputsUntouched) {
    struct Case {
        std::vector<double> coef;
        errnum status;
    };
    const double inf = INFINITY;
    for (const Case& c : {Case{{}, -20003}, Case{{0, 0, 0}, -20111}, Case{{4, 0}, -20021}, Case{{1, NAN, 1}, -20063},
                          Case{{1, 2, inf, 1, 1}, -20063}, Case{{DBL_MAX, 1, 1}, -20063}, Case{{-inf, 1}, -20063}}) {
        const Result r = Roots(c.coef);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.count, kSentinel);
        EXPECT_EQ(r.mult[0], kSentinel);
        EXPECT_EQ(r.roots[0].re, -7.0);
    }
}

TEST(PolyRoots, ExtremeButValidCoefficientsGiveAStatusOrRoots) {
    // Coefficients whose monic form overflows end with a status, not a crash.
    const std::vector<double> c{1e300, 1, 1, 1, 1e-300};
    const Result r = Roots(c);
    if (r.status == 0) {
        EXPECT_GE(r.count, 1);
    } else {
        EXPECT_LT(r.status, 0);
        EXPECT_EQ(r.count, kSentinel);
    }
}

TEST(CompanionMatrix, FirstRowAndSubdiagonal) {
    double M[4] = {9, 9, 9, 9};
    const double c[3] = {1, -3, 2};
    ASSERT_EQ(kozeb::CompanionMatrix(c, 3, M), 0);
    EXPECT_EQ(M[0], 3.0);
    EXPECT_EQ(M[1], -2.0);
    EXPECT_EQ(M[2], 1.0);
    EXPECT_EQ(M[3], 0.0);
    EXPECT_EQ(kozeb::CompanionMatrix(c, 1, M), -20006);

    complexnum roots[2];
    double work[4];
    ASSERT_EQ(kozeb::PolyRootsCompanion(c, 3, roots, work), 0);
    ExpectSameMultiset(AsStd({roots[0], roots[1]}), {1.0, 2.0}, 1e-15);
}

}  // namespace
}  // namespace kozeb_test
