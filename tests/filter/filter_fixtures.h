// The filter fixtures: records filtered by scipy.signal, and the parameters
// encoded in each case's name.
#pragma once

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"

namespace filter_test {

// The fields of a case name "a/b/c", split at '/'.
inline std::vector<std::string> NameFields(const std::string& name) {
    std::vector<std::string> fields;
    std::stringstream in(name);
    std::string field;
    while (std::getline(in, field, '/')) fields.push_back(field);
    return fields;
}

inline double Number(const std::string& field) { return std::strtod(field.c_str(), nullptr); }

// The fixtures' test signal, n samples.
inline std::vector<double> TestSignal(int64_t n) {
    std::vector<double> x(n);
    for (int64_t t = 0; t < n; ++t) x[t] = kozeb_test::SignalRe(t);
    return x;
}

// Largest deviation of y from the case's reference values, relative to the
// largest reference magnitude.
inline double RelativeDeviation(const kozeb_test::FixtureCase& c, const std::vector<double>& y) {
    double worst = 0.0, scale = 0.0;
    for (size_t i = 0; i < c.positions.size(); ++i) {
        worst = std::fmax(worst, std::fabs(y[c.positions[i]] - c.values[i].real()));
        scale = std::fmax(scale, std::fabs(c.values[i].real()));
    }
    return worst / scale;
}

}  // namespace filter_test
