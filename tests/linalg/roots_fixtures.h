// Access to the polynomial root and eigenvalue fixtures (roots.txt), and
// comparison of root lists as multisets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include "fixtures.h"
#include "ko_zeb.h"

namespace kozeb_test {

using Cx = std::complex<double>;

inline const std::vector<FixtureCase>& RootCases() {
    static const std::vector<FixtureCase> cases = LoadFixtureCases("roots.txt");
    return cases;
}

// The case of the given kind; fails the test when missing.
inline const FixtureCase& RootCase(const std::string& kind) {
    for (const FixtureCase& c : RootCases())
        if (c.kind == kind) return c;
    ADD_FAILURE() << "no fixture case " << kind;
    static const FixtureCase empty;
    return empty;
}

// The names <name> of the cases <prefix><name><suffix>, in file order.
inline std::vector<std::string> RootCaseNames(const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> names;
    for (const FixtureCase& c : RootCases()) {
        const std::string& k = c.kind;
        if (k.size() > prefix.size() + suffix.size() && k.compare(0, prefix.size(), prefix) == 0 &&
            k.compare(k.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(k.substr(prefix.size(), k.size() - prefix.size() - suffix.size()));
    }
    return names;
}

inline std::vector<double> RealParts(const FixtureCase& c) {
    std::vector<double> out;
    for (const Cx& v : c.values) out.push_back(v.real());
    return out;
}

inline std::vector<complexnum> ComplexValues(const FixtureCase& c) {
    std::vector<complexnum> out;
    for (const Cx& v : c.values) out.push_back(complexnum{v.real(), v.imag()});
    return out;
}

// Expects that `actual` and `expected` hold the same values as multisets:
// each expected value is matched to the nearest unmatched actual one, within
// tol * max(1, |expected|).
inline void ExpectSameMultiset(const std::vector<Cx>& actual, const std::vector<Cx>& expected, double tol) {
    ASSERT_EQ(actual.size(), expected.size());
    std::vector<bool> used(actual.size(), false);
    for (const Cx& e : expected) {
        size_t best = actual.size();
        double bestDistance = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < actual.size(); ++i) {
            if (used[i] || !(std::abs(actual[i] - e) < bestDistance)) continue;
            bestDistance = std::abs(actual[i] - e);
            best = i;
        }
        ASSERT_LT(best, actual.size()) << "no match for " << e;
        used[best] = true;
        EXPECT_LE(bestDistance, tol * std::max(1.0, std::abs(e))) << "expected " << e << ", nearest " << actual[best];
    }
}

inline std::vector<Cx> AsStd(const std::vector<complexnum>& v) {
    std::vector<Cx> out;
    for (const complexnum& z : v) out.emplace_back(z.re, z.im);
    return out;
}

}  // namespace kozeb_test
