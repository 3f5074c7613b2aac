// Differentiate: reference derivatives, every method with every kind of
// boundary value in place and out of place, and the small cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculus_fixtures.h"
#include "ko_zeb.h"

namespace {

struct Derivative {
    int status;
    std::vector<double> values;
};

// The derivative out of place; the same call in place must give the same
// status and, on success, the same values to the bit.
Derivative Differentiated(std::vector<double> x, int method, const std::vector<double>& init, int64_t nInit,
                          const std::vector<double>& final, int64_t nFinal, double dt) {
    Derivative d{0, std::vector<double>(x.size(), 7.0)};
    const int64_t n = static_cast<int64_t>(x.size());
    d.status = Differentiate(x.data(), n, method, init.data(), nInit, final.data(), nFinal, d.values.data(), dt);
    EXPECT_EQ(Differentiate(x.data(), n, method, init.data(), nInit, final.data(), nFinal, nullptr, dt),
              d.status);
    if (d.status == 0) {
        EXPECT_EQ(x, d.values) << "in place differs";
    }
    return d;
}

TEST(Differentiate, MatchesReferenceDerivatives) {
    struct Reference {
        const char* kind;
        int method;
        int64_t nInit;
        int64_t nFinal;
    };
    const Reference references[] = {
        {"derivative_gradient", 0, 0, 0},
        {"derivative_central_bounded", 0, 1, 1},
        {"derivative_fourpoint_bounded", 1, 2, 2},
        {"derivative_forward_bounded", 2, 0, 1},
        {"derivative_backward_bounded", 3, 1, 0},
    };
    const int n = 29;
    const std::vector<double> s = kozeb_test::SignalImSamples(n + 4);
    const std::vector<double> x(s.begin() + 2, s.begin() + 2 + n);
    for (const Reference& r : references) {
        SCOPED_TRACE(r.kind);
        // the values before x come in time order, so x[-1] is the last of them
        const std::vector<double> init = r.nInit == 2 ? std::vector<double>{s[0], s[1]} : std::vector<double>{s[1]};
        const std::vector<double> final = {s[n + 2], s[n + 3]};
        const Derivative d = Differentiated(x, r.method, init, r.nInit, final, r.nFinal, 0.05);
        ASSERT_EQ(d.status, 0);
        const auto& expected = kozeb_test::CalculusCase(r.kind);
        ASSERT_EQ(expected.values.size(), d.values.size());
        for (int i = 0; i < n; ++i) EXPECT_NEAR(d.values[i], expected.values[i].real(), 1e-12) << i;
    }
}

// With samples of a quadratic p, every formula is the exact derivative at a
// known point: a central difference at its centre, a one-sided difference
// halfway between its two samples.
long double Quadratic(long double t) { return (0.375L * t - 1.25L) * t + 0.5L; }
long double QuadraticSlope(long double t) { return 0.75L * t - 1.25L; }

// The point whose slope out[i] equals, for a signal of n samples.
long double SlopePoint(int method, int64_t nInit, int64_t nFinal, int n, int i) {
    const int reach[4][2] = {{1, 1}, {2, 2}, {0, 1}, {1, 0}};  // samples before, after
    const int before = reach[method][0], after = reach[method][1];
    if (before > 0 && nInit < before) {
        if (nInit == 1 && i == 0) return 0;             // (x1 - x[-1]) / 2dt
        if (nInit <= 0 && i == 0) return 0.5L;          // (x1 - x0) / dt
        if (nInit <= 0 && before == 2 && i == 1) return 1;  // (x2 - x0) / 2dt
    }
    if (after > 0 && nFinal < after) {
        if (nFinal == 1 && i == n - 1) return n - 1;
        if (nFinal <= 0 && i == n - 1) return n - 1.5L;
        if (nFinal <= 0 && after == 2 && i == n - 2) return n - 2;
    }
    const long double shift[4] = {0, 0, 0.5L, -0.5L};
    return i + shift[method];
}

TEST(Differentiate, EveryMethodWithEveryBoundaryCount) {
    const int n = 7;
    const double dt = 0.5;
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[i] = static_cast<double>(Quadratic(i * dt));
    const std::vector<double> init = {static_cast<double>(Quadratic(-2 * dt)), static_cast<double>(Quadratic(-dt))};
    for (int method = 0; method < 4; ++method) {
        for (int64_t nInit = -1; nInit <= 3; ++nInit) {
            for (int64_t nFinal = -1; nFinal <= 3; ++nFinal) {
                SCOPED_TRACE("method " + std::to_string(method) + " nInit " + std::to_string(nInit) +
                             " nFinal " + std::to_string(nFinal));
                // one initial value stands for x[-1]; two for x[-2], x[-1]
                const std::vector<double> before =
                    nInit == 1 || method != 1 ? std::vector<double>{init[1]} : init;
                const std::vector<double> after = {static_cast<double>(Quadratic(n * dt)),
                                                   static_cast<double>(Quadratic((n + 1) * dt))};
                const Derivative d = Differentiated(x, method, before, nInit, after, nFinal, dt);
                ASSERT_EQ(d.status, 0);
                for (int i = 0; i < n; ++i) {
                    const long double expected = QuadraticSlope(SlopePoint(method, nInit, nFinal, n, i) * dt);
                    EXPECT_NEAR(d.values[i], static_cast<double>(expected), 1e-13) << i;
                }
            }
        }
    }
}

TEST(Differentiate, ShortSignals) {
    const std::vector<double> none;
    const std::vector<double> init = {2.0}, final = {10.0};
    Derivative d = Differentiated({1, 4, 9}, 0, none, 0, none, 0, 1.0);
    ASSERT_EQ(d.status, 0);
    EXPECT_EQ(d.values, (std::vector<double>{3, 4, 5}));

    d = Differentiated({1, 4}, 0, none, 0, none, 0, 1.0);
    EXPECT_EQ(d.status, -20008);
    EXPECT_EQ(d.values, (std::vector<double>{0, 0}));

    d = Differentiated({5}, 0, init, 1, final, 1, 2.0);
    ASSERT_EQ(d.status, 0);
    EXPECT_EQ(d.values[0], 2.0);  // (10 - 2) / (2 * 2)

    // a negative count lowers the sum of samples but reads nothing
    EXPECT_EQ(Differentiated({1, 2, 4, 8}, 3, none, -3, none, 0, 1.0).status, -20008);
    d = Differentiated({1, 2, 4, 8}, 3, none, -1, none, 0, 1.0);
    ASSERT_EQ(d.status, 0);
    EXPECT_EQ(d.values, (std::vector<double>{1, 1, 2, 4}));

    // a side the method does not reach counts for nothing, negative or not
    struct UnusedSide {
        int method;
        int64_t nInit, nFinal;
        std::vector<double> expected;
    };
    const UnusedSide unused[] = {{2, -3, 0, {1, 2, 4, 4}}, {3, 0, -3, {1, 1, 2, 4}}};
    for (const auto& u : unused) {
        d = Differentiated({1, 2, 4, 8}, u.method, none, u.nInit, none, u.nFinal, 1.0);
        ASSERT_EQ(d.status, 0) << "method " << u.method;
        EXPECT_EQ(d.values, u.expected) << "method " << u.method;
    }
}

}  // namespace
