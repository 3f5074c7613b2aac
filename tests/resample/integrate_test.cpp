// Integrate: every rule against reference running integrals, exactness on
// polynomials, and working in place.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calculus_fixtures.h"
#include "ko_zeb.h"

namespace {

constexpr int kRules = 6;

// Running integral of x computed out of place and in place; both must agree
// to the bit.
std::vector<double> Integrated(std::vector<double> x, int rule, double dt) {
    std::vector<double> out(x.size(), 7.0);
    EXPECT_EQ(Integrate(x.data(), static_cast<int64_t>(x.size()), rule, out.data(), dt), 0);
    EXPECT_EQ(Integrate(x.data(), static_cast<int64_t>(x.size()), rule, nullptr, dt), 0);
    EXPECT_EQ(x, out) << "in place differs, rule " << rule;
    return out;
}

TEST(Integrate, EveryRuleMatchesTheReferenceRunningIntegral) {
    const std::vector<double> x = kozeb_test::SignalReSamples(37);
    for (int rule = 0; rule < kRules; ++rule) {
        SCOPED_TRACE(rule);
        const std::vector<double> out = Integrated(x, rule, 0.1);
        const auto& reference = kozeb_test::CalculusCase("integrate_rule" + std::to_string(rule));
        ASSERT_EQ(reference.values.size(), out.size());
        EXPECT_EQ(out[0], 0.0);
        for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], reference.values[i].real(), 1e-14) << i;
    }
}

// A rule integrates polynomials up to its degree exactly, from the first
// output on (the start values included).
TEST(Integrate, RulesAreExactOnPolynomialsOfTheirDegree) {
    struct Exactness {
        int rule;
        int degree;
    };
    const Exactness cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {5, 0}};
    const long double coefficients[] = {0.5L, -1.25L, 0.75L, -0.125L, 0.03125L};
    const double dt = 0.25;
    for (const Exactness& c : cases) {
        SCOPED_TRACE(c.rule);
        std::vector<double> x(23);
        for (size_t i = 0; i < x.size(); ++i) {
            long double t = i * dt, value = 0;
            for (int p = c.degree; p >= 0; --p) value = value * t + coefficients[p];
            x[i] = static_cast<double>(value);
        }
        const std::vector<double> out = Integrated(x, c.rule, dt);
        for (size_t i = 0; i < x.size(); ++i) {
            long double t = i * dt, integral = 0;
            for (int p = c.degree; p >= 0; --p) integral = integral * t + coefficients[p] / (p + 1);
            integral *= t;
            EXPECT_NEAR(out[i], static_cast<double>(integral), 1e-13) << i;
        }
    }
}

TEST(Integrate, ConstantSamples) {
    for (int rule : {0, 1}) {
        std::vector<double> ones = {1, 1, 1};
        EXPECT_EQ(Integrated(ones, rule, 1.0), (std::vector<double>{0, 1, 2})) << rule;
    }
}

// A start value reads only the samples of its own formula: the second start
// value of Simpson 3/8, dt (x0 + 4 x1 + x2) / 3, stays finite however large x3.
TEST(Integrate, StartValuesReadOnlyTheirOwnSamples) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double x3 : {inf, std::nan("")}) {
        std::vector<double> x = {1, 1, 1, x3};
        std::vector<double> out(4, 7.0);
        ASSERT_EQ(Integrate(x.data(), 4, 2, out.data(), 1.0), 0);
        EXPECT_EQ(out[0], 0.0);
        EXPECT_EQ(out[2], 2.0) << x3;
    }
}

}  // namespace
