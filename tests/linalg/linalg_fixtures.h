// Access to the complex matrix fixtures.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "fixtures.h"
#include "ko_zeb.h"

namespace kozeb_test {

// The matrix of the given kind in linalg.txt, row-major; fails the test when
// missing.
inline std::vector<complexnum> FixtureMatrix(const std::string& kind) {
    static const std::vector<FixtureCase> cases = LoadFixtureCases("linalg.txt");
    for (const FixtureCase& c : cases) {
        if (c.kind != kind) continue;
        std::vector<complexnum> m;
        for (const auto& v : c.values) m.push_back(complexnum{v.real(), v.imag()});
        return m;
    }
    ADD_FAILURE() << "no fixture case " << kind;
    return {};
}

inline std::complex<double> Value(const complexnum& z) { return {z.re, z.im}; }

// Largest |a - b| over two matrices of equal size.
inline double MaxDifference(const std::vector<complexnum>& a, const std::vector<complexnum>& b) {
    EXPECT_EQ(a.size(), b.size());
    double worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) worst = std::max(worst, std::abs(Value(a[i]) - Value(b[i])));
    return worst;
}

}  // namespace kozeb_test
