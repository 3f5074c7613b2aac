// Internal routines of the spectrum family: phase unwrapping against numpy,
// the polar conversion at the ends of the double range, the tone kernels
// against a direct sum, the search band of the tone peak, and the plan that
// every single-tone call requests and releases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdint>
#include <iostream>
#include <limits>
#include <vector>

#include "fft/engine/engine_memory.h"
#include "fft/engine/fft_plan.h"
#include "fft/engine/plan_cache.h"
#include "fft/own_fft.h"
#include "fixtures.h"
#include "spectrum/single_tone.h"
#include "spectrum/spectrum.h"

namespace kozeb_test {
namespace {

using kozeb::PhaseUnit;
using kozeb::TonePeakBins;

TEST(UnwrapPhase, MatchesNumpyAwayFromHalfPeriodJumps) {
    int checked = 0;
    for (const auto& c : LoadFixtureCases("spectrum.txt")) {
        if (c.kind.rfind("unwrap/", 0) != 0) continue;
        const bool degrees = c.kind == "unwrap/degrees";
        std::vector<double> phase;
        for (const auto& v : c.values) phase.push_back(v.real());
        ASSERT_EQ(kozeb::UnwrapPhase(phase.data(), degrees ? PhaseUnit::kDegrees : PhaseUnit::kRadians,
                                     static_cast<sizenum>(phase.size())),
                  0);
        for (size_t i = 0; i < phase.size(); ++i) {
            EXPECT_NEAR(phase[i], c.values[i].imag(), (degrees ? 360 : 2 * M_PI) * 1e-13) << c.kind << " " << i;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

TEST(UnwrapPhase, HalfPeriodJumpsAndCounts) {
    struct Case {
        std::vector<double> raw, unwrapped;
    };
    const Case cases[] = {
        {{170, -170}, {170, 190}},
        {{0, 180}, {0, -180}},  // +half a period becomes -half
        {{0, -180}, {0, -180}},  // -half stays
        {{-170, 170, -170}, {-170, -190, -170}},
        {{10}, {10}},
    };
    for (const auto& c : cases) {
        auto phase = c.raw;
        ASSERT_EQ(kozeb::UnwrapPhase(phase.data(), PhaseUnit::kDegrees, static_cast<sizenum>(phase.size())),
                  0);
        EXPECT_EQ(phase, c.unwrapped);
    }
    std::vector<double> radians = {3.0, -3.0};
    ASSERT_EQ(kozeb::UnwrapPhase(radians.data(), PhaseUnit::kRadians, 2), 0);
    EXPECT_DOUBLE_EQ(radians[1], 2 * M_PI - 3.0);
    double untouched = 5;
    EXPECT_EQ(kozeb::UnwrapPhase(&untouched, PhaseUnit::kRadians, 0), -20003);
    EXPECT_EQ(kozeb::UnwrapPhase(&untouched, PhaseUnit::kRadians, -4), -20003);
    EXPECT_EQ(untouched, 5);
}

TEST(CxToPolar, MagnitudeStaysFiniteAndNonZeroAcrossTheDoubleRange) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double re, im, mag, phase;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {-0.0, 0, 0, 0},  // both parts 0: phase 0, not pi
        {3, 4, 5, std::atan2(4.0, 3.0)},
        {-1, 0, 1, M_PI},
        {3e200, 4e200, 5e200, std::atan2(4.0, 3.0)},       // the squares overflow
        {3e-170, -4e-170, 5e-170, std::atan2(-4.0, 3.0)},  // the squares underflow
        {std::numeric_limits<double>::max(), 0, std::numeric_limits<double>::max(), 0},
        {std::numeric_limits<double>::denorm_min(), 0, std::numeric_limits<double>::denorm_min(), 0},
        {inf, 1, inf, 0},
    };
    for (const auto& c : cases) {
        double mag = -1, phase = -1;
        ASSERT_EQ(kozeb::CxToPolar(&mag, &phase, c.re, c.im), 0);
        EXPECT_DOUBLE_EQ(mag, c.mag) << c.re << " " << c.im;
        EXPECT_DOUBLE_EQ(phase, c.phase) << c.re << " " << c.im;
    }
    double mag, phase;
    kozeb::CxToPolar(&mag, &phase, inf, NAN);
    EXPECT_TRUE(std::isnan(mag));  // the sum of squares, as for every non-finite part
}

// Units in the last place of the double nearest to the exact value.
double UlpsFrom(double got, long double exact) {
    const double nearest = static_cast<double>(exact);
    const double ulp = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
    return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / ulp);
}

// The vectorised phases over the whole plane (every octant and both signs of
// zero parts, ratios from 1e-300 to 1e300, points next to the axes and the
// diagonals) against atan2 in long double; magnitudes are the sums of squares'
// square roots exactly; bins with zero, non-finite or out-of-range parts take
// CxToPolar's values.
TEST(PolarBins, PhasesWithinTwoUlpsAndSpecialBinsAsCxToPolar) {
    std::vector<complexnum> bins;
    uint64_t state = 88172645463325252ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) * 0x1p-53;
    };
    for (int i = 0; i < 50000; ++i) {
        const double re = (next() - 0.5) * std::pow(10.0, 40 * next() - 20);
        const double im = (next() - 0.5) * std::pow(10.0, 40 * next() - 20);
        bins.push_back({re, im});
        bins.push_back({re, re * (1 + (next() - 0.5) * 1e-6)});  // next to the diagonals
        bins.push_back({re, re * 0.66 * (1 + (next() - 0.5) * 1e-9)});  // next to the reduction bound
        bins.push_back({re, im * 1e-12});                                // next to the axes
    }
    const double inf = INFINITY, big = 1e300, tiny = 1e-300;
    const std::vector<complexnum> special = {{0, 0},    {-0.0, 0},   {0, -0.0}, {-0.0, -0.0}, {1, 0},     {-1, 0},
                                             {-1, -0.0}, {0, 1},     {-0.0, -1}, {inf, 1},    {1, -inf},  {inf, inf},
                                             {NAN, 1},  {1, NAN},   {big, big}, {tiny, -tiny}, {-big, tiny}};
    bins.insert(bins.begin() + 500, special.begin(), special.end());
    const double s = 0.75;
    std::vector<double> mag(bins.size()), phase(bins.size());
    kozeb::PolarBins(bins.data(), 0, static_cast<int64_t>(bins.size()), s, mag.data(), phase.data());
    double worst = 0;
    for (size_t k = 0; k < bins.size(); ++k) {
        const double re = s * bins[k].re, im = s * bins[k].im;
        const double squares = re * re + im * im;
        if (!(squares >= DBL_MIN && squares <= DBL_MAX)) {
            double m, p;
            kozeb::CxToPolar(&m, &p, re, im);
            EXPECT_TRUE(m == mag[k] || (std::isnan(m) && std::isnan(mag[k]))) << re << " " << im;
            EXPECT_TRUE(p == phase[k] || (std::isnan(p) && std::isnan(phase[k]))) << re << " " << im;
            continue;
        }
        EXPECT_EQ(mag[k], std::sqrt(squares)) << re << " " << im;
        worst = std::max(worst, UlpsFrom(phase[k], std::atan2(static_cast<long double>(im),
                                                              static_cast<long double>(re))));
    }
    std::cout << "[ ATAN2    ] largest phase error: " << worst << " ulp\n";
    EXPECT_LE(worst, 2.0);
}

// K(nu) = (1/n) sum (1 - cos(2 pi t / n)) e^(-2 pi i nu t), in long double.
std::complex<long double> DirectHannKernel(int n, long double nu) {
    const long double twoPi = 6.283185307179586476925286766559L;
    std::complex<long double> sum = 0;
    for (int t = 0; t < n; ++t) {
        const long double w = 1 - std::cos(twoPi * t / n);
        sum += w * std::complex<long double>(std::cos(twoPi * nu * t), -std::sin(twoPi * nu * t));
    }
    return sum / static_cast<long double>(n);
}

// Over the frequencies at which the fit evaluates it: within a bin or two of
// the fitted bins, and their mirror images up to just below 1.
TEST(ToneKernels, HannKernelIsTheWindowsSpectrumOfAUnitTone) {
    for (int n : {5, 64, 255}) {
        for (double bins : {0.0, 0.3, 1.0, -1.0, 1.5, 2.0, 7.25, -3.6, static_cast<double>(n) - 2.5}) {
            const double nu = bins / n;
            complexnum k;
            kozeb::HannToneKernel(n, &k, nu);
            const auto ref = DirectHannKernel(n, nu);
            EXPECT_NEAR(k.re, static_cast<double>(ref.real()), 1e-13) << n << " " << bins;
            EXPECT_NEAR(k.im, static_cast<double>(ref.imag()), 1e-13) << n << " " << bins;
        }
    }
}

TEST(FindTonePeak, SearchBandAndFittedBins) {
    const int n = 16;
    std::vector<complexnum> spectrum(n, complexnum{0, 0});
    auto put = [&](int k, double v) { spectrum[k] = {v, -v}; };
    put(0, 0.5);
    put(3, 2);
    put(6, 2);  // equal to bin 3: the first maximum wins
    put(8, 9);  // the Nyquist bin, outside the default band
    put(7, 1);
    struct Case {
        const char* what;
        ToneSearchRange range;
        bool useRange;
        double binWidthHz, sampleRate;
        int firstBin;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const Case cases[] = {
        {"default band", {}, false, 1.0 / n, 1, 2},
        {"band of bins 6 and 7", {6.9 / n, 4}, true, 1.0 / n, 1, 5},
        {"band reaching half the rate", {0.45, 10}, true, 1.0 / n, 1, 7},
        {"band with no power", {4.5 / n, 2}, true, 1.0 / n, 1, 0},
        {"NaN approximate frequency", {NAN, 10}, true, 1.0 / n, 1, 2},
        {"infinite width", {0.2, inf}, true, 1.0 / n, 1, 7},
        {"infinite rate: bounds at 0 and the top", {1e300, 5}, true, 1 / (n * tiny), 1 / tiny, 7},
        {"zero bin width", {0, 50}, true, 0.0, 1e-307, 7},
    };
    for (const auto& c : cases) {
        TonePeakBins peak{};
        ASSERT_EQ(kozeb::FindTonePeak(spectrum.data(), n, c.useRange ? &c.range : nullptr, &peak, c.binWidthHz,
                                      c.sampleRate),
                  0);
        EXPECT_EQ(peak.firstBin, c.firstBin) << c.what;
        EXPECT_EQ(peak.firstBinFrequency, static_cast<double>(c.firstBin) / n) << c.what;
        EXPECT_EQ(peak.binWidth, 1.0 / n) << c.what;
        for (int j = 0; j < 3; ++j) EXPECT_EQ(peak.bin[j].re, spectrum[c.firstBin + j].re) << c.what;
    }
}

TEST(FindTonePeak, BinsMeetTheirMirrorAtTheTopOfTheSpectrum) {
    struct Case {
        int n, firstBin;
        bool meets;
    };
    const Case cases[] = {
        {256, 125, false}, {256, 126, true}, {256, 127, true},  // even: the Nyquist bin 128
        {255, 125, false}, {255, 126, true},                    // odd: bin 128 mirrors 127
        {5, 0, false},     {5, 1, true},     {6, 0, false}, {6, 1, true},
        {3, 1, false},     {4, 1, false},  // no three bins free of mirror images at all
    };
    for (const auto& c : cases) {
        TonePeakBins peak{};
        peak.firstBin = c.firstBin;
        EXPECT_EQ(kozeb::ToneBinsMeetTheirMirror(peak, c.n), c.meets) << c.n << " " << c.firstBin;
    }
}

// The plan count of the cache, and a held plan's use count, are what they
// were after every call: successful, refused, or failing for memory.
TEST(SingleToneAnalysis, ReleasesItsPlanOnEveryPath) {
    const int before = kozeb::fft::CountListedFFTTables();
    std::vector<double> x(53);
    for (size_t t = 0; t < x.size(); ++t) x[t] = std::sin(0.7 * t);
    double f = -1, a = -1, p = -1;
    EXPECT_EQ(kozeb::SingleToneAnalysis(x.data(), 53, nullptr, &f, &a, &p, 1.0), 0);
    EXPECT_NEAR(f, 0.7 / (2 * M_PI), 1e-6);
    EXPECT_EQ(kozeb::fft::CountListedFFTTables(), before);

    for (double dt : {0.0, -1.0}) {
        EXPECT_EQ(kozeb::SingleToneAnalysis(x.data(), 53, nullptr, &f, &a, &p, dt), -20016);
        EXPECT_EQ(f + a + p, 0.0);
    }
    EXPECT_EQ(kozeb::SingleToneAnalysis(x.data(), 2, nullptr, &f, &a, &p, 1.0), -20007);
    EXPECT_EQ(kozeb::fft::CountListedFFTTables(), before);

    // no plan can be built
    kozeb::fft::FailAllocationsAfter(0);
    f = a = p = -1;
    EXPECT_EQ(kozeb::SingleToneAnalysis(x.data(), 53, nullptr, &f, &a, &p, 1.0), -20001);
    kozeb::fft::StopFailingAllocations();
    EXPECT_EQ(f + a + p, 0.0);
    EXPECT_EQ(kozeb::fft::CountListedFFTTables(), before);

    // a held plan: the Rader pass of the transform cannot get its scratch
    FFTTable* held = kozeb::AcquireFFTTable(53);
    ASSERT_NE(held, nullptr);
    kozeb::fft::FailAllocationsAfter(0);
    f = a = p = -1;
    EXPECT_EQ(kozeb::SingleToneAnalysis(x.data(), 53, nullptr, &f, &a, &p, 1.0), -20001);
    kozeb::fft::StopFailingAllocations();
    EXPECT_EQ(f + a + p, 0.0);
    EXPECT_EQ(held->refCount, 1);
    EXPECT_EQ(kozeb::SingleToneAnalysis(x.data(), 53, nullptr, &f, &a, &p, 1.0), 0);
    EXPECT_EQ(held->refCount, 1);
    kozeb::ReleaseFFTTable(held);
    EXPECT_EQ(kozeb::fft::CountListedFFTTables(), before);
}

}  // namespace
}  // namespace kozeb_test
