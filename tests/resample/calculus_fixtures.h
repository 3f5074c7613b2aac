// Access to the calculus fixtures and the test signals they were made from.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"

namespace kozeb_test {

// The case of the given kind in calculus.txt; fails the test when missing.
inline const FixtureCase& CalculusCase(const std::string& kind) {
    static const std::vector<FixtureCase> cases = LoadFixtureCases("calculus.txt");
    for (const FixtureCase& c : cases)
        if (c.kind == kind) return c;
    ADD_FAILURE() << "no fixture case " << kind;
    static const FixtureCase empty;
    return empty;
}

inline std::vector<double> SignalReSamples(int64_t n) {
    std::vector<double> x(n);
    for (int64_t t = 0; t < n; ++t) x[t] = SignalRe(t);
    return x;
}

inline std::vector<double> SignalImSamples(int64_t n) {
    std::vector<double> x(n);
    for (int64_t t = 0; t < n; ++t) x[t] = SignalIm(t);
    return x;
}

}  // namespace kozeb_test
