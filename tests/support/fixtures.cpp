/*
 * Locates a fixture file, parses its whitespace-separated text into cases, and computes the
 * deterministic test signals. Loading is all or nothing: a file that cannot be opened, a wrong
 * keyword or a short record throws, and no partial list is returned.
 */
#include "fixtures.h"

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
        // One check covers the header and all value lines, because a failed read leaves the stream
        // failed. It must come before the case is stored.
        if (!in) throw std::runtime_error("truncated fixture " + name);
        cases.push_back(std::move(c));
    }
    return cases;
}

// For t = 10: 700 + 130 + 5 = 835, and 835 / 1021 - 0.5 is about 0.318.
double SignalRe(int64_t t) { return static_cast<double>((t * t * 7 + t * 13 + 5) % 1021) / 1021.0 - 0.5; }

double SignalIm(int64_t t) { return static_cast<double>((t * t * 3 + t * 29 + 11) % 1019) / 1019.0 - 0.5; }

}  // namespace kozeb_test
