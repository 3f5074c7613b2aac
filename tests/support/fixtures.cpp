#include "fixtures.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kozeb_test {

std::string FixturePath(const std::string& name) {
    const char* dir = std::getenv("KOZEB_FIXTURES");
    return std::string(dir ? dir : "tests/fixtures") + "/" + name;
}

std::vector<FixtureCase> LoadFixtureCases(const std::string& name) {
    std::ifstream in(FixturePath(name));
    if (!in) throw std::runtime_error("cannot open fixture " + FixturePath(name));
    std::vector<FixtureCase> cases;
    std::string word;
    while (in >> word) {
        if (word != "case") throw std::runtime_error("bad fixture line in " + name);
        FixtureCase c;
        size_t count = 0;
        in >> c.kind >> c.precision >> c.n >> count;
        for (size_t i = 0; i < count; ++i) {
            int64_t k;
            double re, im;
            in >> k >> re >> im;
            c.positions.push_back(k);
            c.values.emplace_back(re, im);
        }
        if (!in) throw std::runtime_error("truncated fixture " + name);
        cases.push_back(std::move(c));
    }
    return cases;
}

double SignalRe(int64_t t) { return static_cast<double>((t * t * 7 + t * 13 + 5) % 1021) / 1021.0 - 0.5; }

double SignalIm(int64_t t) { return static_cast<double>((t * t * 3 + t * 29 + 11) % 1019) / 1019.0 - 0.5; }

std::vector<std::complex<long double>> UnitRoots(int64_t n, int sign) {
    const long double twoPi = 6.283185307179586476925286766559L;
    std::vector<std::complex<long double>> roots(n);
    for (int64_t q = 0; q < n; ++q) {
        const long double angle = twoPi * static_cast<long double>(q) / static_cast<long double>(n);
        roots[q] = std::complex<long double>(std::cos(angle), sign * std::sin(angle));
    }
    return roots;
}

std::complex<long double> DirectBin(const std::vector<std::complex<long double>>& x,
                                    const std::vector<std::complex<long double>>& roots, int64_t k) {
    const int64_t n = static_cast<int64_t>(x.size());
    std::complex<long double> sum = 0;
    int64_t q = 0;  // k t mod n, kept exact
    for (int64_t t = 0; t < n; ++t) {
        sum += x[t] * roots[q];
        q += k;
        if (q >= n) q %= n;
    }
    return sum;
}

std::vector<std::complex<long double>> DirectDft(const std::vector<std::complex<long double>>& x, int sign) {
    const auto roots = UnitRoots(static_cast<int64_t>(x.size()), sign);
    std::vector<std::complex<long double>> out(x.size());
    for (size_t k = 0; k < x.size(); ++k) out[k] = DirectBin(x, roots, static_cast<int64_t>(k));
    return out;
}

}  // namespace kozeb_test
