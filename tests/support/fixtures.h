// Test support: reference fixtures made by the scripts in tests/fixtures and
// the deterministic test signals those scripts share with the tests.
#pragma once

#include <complex>
#include <cstdint>
#include <string>
#include <vector>

namespace kozeb_test {

// One reference case: a kind, a precision, a length, and reference values at
// listed output positions.
struct FixtureCase {
    std::string kind;
    std::string precision;
    int64_t n = 0;
    std::vector<int64_t> positions;
    std::vector<std::complex<double>> values;
};

// The full path of a file in tests/fixtures.
std::string FixturePath(const std::string& name);

// Reads the cases of a fixture file ("case kind precision n count", then
// count lines "position re im"). Fails the calling test when it cannot.
std::vector<FixtureCase> LoadFixtureCases(const std::string& name);

// The test signals of the fixture scripts: exact doubles from integer formulas.
double SignalRe(int64_t t);
double SignalIm(int64_t t);

// The L2 norm of a sequence.
template <class T>
long double Norm2(const std::vector<std::complex<T>>& x) {
    long double s = 0;
    for (const auto& v : x) s += static_cast<long double>(std::norm(v));
    return std::sqrt(s);
}

}  // namespace kozeb_test
