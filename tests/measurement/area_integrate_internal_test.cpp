// The definite integrals behind Area: every rule is exact for polynomials up
// to its degree on any number of samples it accepts, the argument checks
// come in their order, and the span between two crossings adds its partial
// intervals and lowers the rule to what the whole samples allow.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "measurement/area_integrate.h"

namespace {

using kozeb::AreaBetweenCrossings;
using kozeb::IntegrateRule;

// Degree up to which each rule (with its opening formula) is exact.
constexpr int kExactDegree[] = {1, 2, 3, 4, 0, 0};

// p(x) = sum c[j] x^j and its integral from a to b, in long double.
long double Poly(const std::vector<long double>& c, long double x) {
    long double v = 0;
    for (size_t j = c.size(); j-- > 0;) v = v * x + c[j];
    return v;
}
long double PolyIntegral(const std::vector<long double>& c, long double a, long double b) {
    long double v = 0;
    for (size_t j = 0; j < c.size(); ++j) v += c[j] * (std::pow(b, j + 1) - std::pow(a, j + 1)) / (j + 1);
    return v;
}

TEST(IntegrateRule, ExactToEachRulesDegreeForEveryLength) {
    const long double a = -1.25L, h = 0.375L;
    for (int rule = 0; rule <= 5; ++rule) {
        std::vector<long double> c;
        for (int j = 0; j <= kExactDegree[rule]; ++j) c.push_back(0.5L + 0.75L * j * (j % 2 ? -1 : 1));
        for (int k = rule <= 3 ? rule + 2 : 2; k <= 23; ++k) {
            SCOPED_TRACE(testing::Message() << "rule " << rule << " k " << k);
            std::vector<double> x(k);
            for (int i = 0; i < k; ++i) x[i] = static_cast<double>(Poly(c, a + i * h));
            double out = -1;
            ASSERT_EQ(IntegrateRule(x.data(), k, rule, &out, static_cast<double>(h)), 0);
            const long double exact = PolyIntegral(c, a, a + (k - 1) * h);
            EXPECT_NEAR(out, static_cast<double>(exact), 1e-13 * (1 + std::fabs(static_cast<double>(exact))));
        }
    }
}

TEST(IntegrateRule, SmallRunByHand) {
    const double x[] = {0, 1, 2, 3};
    const double expected[] = {4.5, 4.5, 4.5, 0, 3, 6};
    for (int rule = 0; rule <= 5; ++rule) {
        double out = -1;
        EXPECT_EQ(IntegrateRule(x, 4, rule, &out, 1.0), rule == 3 ? -20008 : 0) << rule;
        EXPECT_EQ(out, expected[rule]) << rule;
    }
    double out = -1;
    EXPECT_EQ(IntegrateRule(x, 4, 0, &out, -2.0), 0);  // the spacing is |dt|
    EXPECT_EQ(out, 9.0);
}

TEST(IntegrateRule, ArgumentOrder) {
    std::vector<double> x(12, 1.0);
    struct Case {
        int k, rule;
        int status;
    };
    const Case cases[] = {{1, 4, -20008}, {1, 0, -20008}, {4, 3, -20008}, {8, 7, -20008}, {12, 7, -20061},
                          {12, 6, -20061}, {5, -1, -20061}, {5, INT_MIN, -20061}, {5, INT_MAX, -20008}};
    for (const Case& c : cases) {
        double out = -1;
        EXPECT_EQ(IntegrateRule(x.data(), c.k, c.rule, &out, 1.0), c.status) << c.k << " " << c.rule;
        EXPECT_EQ(out, 0.0);
    }
}

// A long constant run: pairwise sums keep the result within a few ulps,
// where a running sum would be off in the tenth digit.
TEST(IntegrateRule, LongRunsStayAccurate) {
    const int k = 4000001;
    std::vector<double> x(k, 0.1);
    const double exact = static_cast<double>(static_cast<long double>(0.1) * (k - 1) * static_cast<long double>(0.001));
    for (int rule = 0; rule <= 5; ++rule) {
        double out = 0;
        ASSERT_EQ(IntegrateRule(x.data(), k, rule, &out, 0.001), 0);
        EXPECT_NEAR(out, exact, 8 * exact * 2.2e-16) << rule;
    }
}

TEST(AreaBetweenCrossings, PartialIntervalsAndWholeSamples) {
    const double y[] = {-1, 3, 1, -1, 1};
    // head (1 - 0.25) * 3 / 2 = 1.125, whole samples 1..3, tail 0.5 * -1 / 2 = -0.25
    for (int rule = 0; rule <= 5; ++rule) {
        double area = -1;
        EXPECT_EQ(AreaBetweenCrossings(y, rule, &area, 1.0, 0.0, 0.25, 3.5), 0) << rule;
        EXPECT_EQ(area, 2.875) << rule;
    }
    double area = -1;
    EXPECT_EQ(AreaBetweenCrossings(y, 0, &area, 2.0, 0.0, 0.25, 3.5), 0);
    EXPECT_EQ(area, 5.75);
    // Both ends in the same interval, or one whole sample: no rule at all.
    EXPECT_EQ(AreaBetweenCrossings(y, -7, &area, 1.0, 0.0, 0.25, 0.75), 0);
    EXPECT_EQ(area, (0.75 * 3 + 0.75 * -1) * 0.5);
    EXPECT_EQ(AreaBetweenCrossings(y, 99, &area, 1.0, 0.0, 0.5, 1.5), 0);
    EXPECT_EQ(area, 0.5 * 3 * 0.5 + 0.5 * 3 * 0.5);
}

TEST(AreaBetweenCrossings, RuleLoweredToTheWholeSamples) {
    std::vector<double> y(16, 1.0);
    struct Case {
        double end;  // crossings from 0.5; whole samples 1 .. floor(end)
        int rule, status;
    };
    const Case cases[] = {{2.5, 7, 0},      {2.5, -1, 0},     {3.5, 7, 0},      {3.5, -1, -20061},
                          {4.5, 7, 0},      {5.5, 7, -20008}, {8.5, 7, -20008}, {9.5, 7, -20061},
                          {13.5, 3, 0}};
    for (const Case& c : cases) {
        double area = -1;
        EXPECT_EQ(AreaBetweenCrossings(y.data(), c.rule, &area, 1.0, 1.0, 0.5, c.end), c.status)
            << c.end << " " << c.rule;
        EXPECT_EQ(area, c.status == 0 ? c.end - 0.5 : 0.0);
    }
}

}  // namespace
