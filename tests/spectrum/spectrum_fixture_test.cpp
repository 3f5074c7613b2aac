// FFTSpectrumMagPhase and SpectralAverage against the numpy references of
// tests/fixtures/spectrum.txt (made by make_spectrum_fixtures.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "ko_zeb.h"

namespace kozeb_test {
namespace {

// Replays reference cases against the exports: the file is loaded once, on first use, and both
// tests filter the same list by the kind string, whose parts separated by slashes also carry the
// call's parameters. Inputs are not read from the cases but regenerated by SharedSignal, so they
// must match the signal the references were computed from. The values are complex numbers:
// magnitude and phase in the first test, while the averaging test reads the real part alone.
const std::vector<FixtureCase>& SpectrumCases() {
    static const std::vector<FixtureCase> cases = LoadFixtureCases("spectrum.txt");
    return cases;
}

// "a/b" gives two parts and an empty string none, so callers that index the result need a kind
// with enough parts.
std::vector<std::string> Split(const std::string& kind) {
    std::vector<std::string> parts;
    std::stringstream in(kind);
    for (std::string part; std::getline(in, part, '/');) parts.push_back(part);
    return parts;
}

// Samples first to first + n - 1 of one continuous signal, so successive values of first give
// adjoining blocks.
std::vector<double> SharedSignal(int64_t first, int64_t n, double offset) {
    std::vector<double> x(static_cast<size_t>(n));
    for (int64_t t = 0; t < n; ++t) x[t] = SignalRe(first + t) + offset;
    return x;
}

TEST(SpectrumFixture, MagnitudeAndPhaseMatchNumpyForEveryWindow) {
    int checked = 0;
    for (const auto& c : SpectrumCases()) {
        const auto parts = Split(c.kind);
        if (parts[0] != "magphase") continue;
        const intnum window = std::stoi(parts[1]);
        const double param = std::stod(parts[2]);
        const intnum onesided = parts[3] == "onesided";
        auto x = SharedSignal(0, c.n, 0.25);
        std::vector<double> mag(c.n, -1), phase(c.n, -1);
        int32_t count = -1;
        ASSERT_EQ(FFTSpectrumMagPhase(x.data(), c.n, window, onesided, 0, 0, 0, mag.data(), phase.data(), &count,
                                      param), 0)
            << c.kind;
        // Stops here on a mismatch, because the loops below index by the reference's length.
        ASSERT_EQ(count, static_cast<int32_t>(c.values.size())) << c.kind;
        double largest = 0;
        for (const auto& v : c.values) largest = std::max(largest, v.real());
        for (size_t k = 0; k < c.values.size(); ++k) {
            const double refMag = c.values[k].real();
            const double refPhase = c.values[k].imag();
            // The tolerance is relative to the largest bin, since rounding error in a transform
            // spreads over all bins.
            EXPECT_NEAR(mag[k], refMag, 1e-13 * largest) << c.kind << " n " << c.n << " bin " << k;
            // a phase is as precise as its bin is large against the spectrum
            if (refMag > 1e-9 * largest) {
                // A bin at 1e-3 of the largest is allowed about 1e-10 radians.
                const double tolerance = 1e-13 * largest / refMag + 1e-15;
                // The remainder folds whole turns away, so phases just either side of pi still
                // agree.
                EXPECT_NEAR(std::remainder(phase[k] - refPhase, 2 * M_PI), 0.0, tolerance)
                    << c.kind << " n " << c.n << " bin " << k;
            }
        }
        ++checked;
    }
    // Keeps the test from passing when the filter matches too few cases.
    EXPECT_EQ(checked, 36);
}

// The history after a reset with spectrum 0, then calls 1..6: each result
// against numpy's model of the average or of the maximum of the last N.
TEST(SpectrumFixture, AverageAndPeakHoldFollowNumpysModel) {
    for (const intnum mode : {0, 1}) {
        const std::string kind = mode == 0 ? "average/exponential/" : "average/peak/";
        std::vector<const FixtureCase*> calls;
        for (const auto& c : SpectrumCases()) {
            // True just when the kind starts with this prefix. File order is taken as call order.
            if (c.kind.rfind(kind, 0) == 0) calls.push_back(&c);
        }
        ASSERT_EQ(calls.size(), 6u) << kind;
        const int64_t n = calls[0]->n;
        const int32_t averages = std::stoi(Split(calls[0]->kind)[2]);
        // Filled with -7 so that rows not yet written would spoil a result that used them.
        std::vector<double> history(static_cast<size_t>(n * averages), -7.0);
        int32_t count = -1, index = -1;
        auto spec = SharedSignal(0, n, 0);
        ASSERT_EQ(SpectralAverage(spec.data(), n, 1, mode, history.data(), averages, &count, &index, nullptr), 0);
        for (size_t call = 0; call < calls.size(); ++call) {
            // The reset took block 0, so call 0 takes block 1, samples n to 2n - 1.
            spec = SharedSignal(static_cast<int64_t>(call + 1) * n, n, 0);
            std::vector<double> out(n, -9.0);
            ASSERT_EQ(SpectralAverage(spec.data(), n, 0, mode, history.data(), averages, &count, &index,
                                      out.data()),
                      0);
            // The reset leaves one row. With N = 4 the counts would run 2, 3, 4, 4, 4, 4.
            EXPECT_EQ(count, std::min<int32_t>(static_cast<int32_t>(call) + 2, averages)) << kind << call;
            if (mode == 1) {
                // The index wraps around the history: with N = 4 it would run 1, 2, 3, 0, 1, 2.
                EXPECT_EQ(index, static_cast<int32_t>((call + 1) % averages)) << kind << call;
            }
            // the spectra are of order 0.5: a few rounding steps per call
            for (int64_t i = 0; i < n; ++i) {
                EXPECT_NEAR(out[i], calls[call]->values[i].real(), 1e-15) << kind << " call " << call + 1 << " i " << i;
            }
        }
    }
}

}  // namespace
}  // namespace kozeb_test
