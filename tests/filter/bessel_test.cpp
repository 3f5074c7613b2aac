// The Bessel filters through the library's interface: scipy's sosfilt of the
// same designs (narrow and low bands at 48 kHz among them), the gains that
// define each kind, filtering in place, and the flush of tiny outputs.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <complex>
#include <thread>
#include <vector>

#include "filter_fixtures.h"
#include "ko_zeb.h"

using namespace filter_test;

namespace {

using BesselExport = errnum (*)(const floatnum*, int64_t, intnum, floatnum*, floatnum, floatnum, floatnum);

errnum LowPass(const floatnum* x, int64_t n, intnum order, floatnum* y, floatnum fs, floatnum fc, floatnum) {
    return LowPassBesselFilter(x, n, order, y, fs, fc);
}
errnum HighPass(const floatnum* x, int64_t n, intnum order, floatnum* y, floatnum fs, floatnum fc, floatnum) {
    return HighPassBesselFilter(x, n, order, y, fs, fc);
}

BesselExport ExportOf(const std::string& kind) {
    if (kind == "low") return LowPass;
    if (kind == "high") return HighPass;
    if (kind == "bandpass") return BandPassBesselFilter;
    return BandStopBesselFilter;
}

// The gain in dB at f of the filter, from its impulse response (long enough
// for the response to have died away).
double GainDbAt(BesselExport filter, int order, double fs, double f1, double f2, double f, int64_t length) {
    std::vector<double> impulse(length, 0.0), h(length);
    impulse[0] = 1.0;
    EXPECT_EQ(filter(impulse.data(), length, order, h.data(), fs, f1, f2), 0);
    std::complex<long double> sum = 0;
    const long double w = -2 * 3.141592653589793238462643383279502884L * f / fs;
    for (int64_t t = 0; t < length; ++t) sum += static_cast<long double>(h[t]) * std::polar(1.0L, w * t);
    return static_cast<double>(20 * std::log10(std::abs(sum)));
}

}  // namespace

TEST(BesselFilters, MatchScipySosfilt) {
    int checked = 0;
    for (const auto& c : kozeb_test::LoadFixtureCases("filters.txt")) {
        const auto f = NameFields(c.kind);
        if (f[0] != "filter") continue;
        SCOPED_TRACE(c.kind);
        const std::vector<double> x = TestSignal(c.n);
        std::vector<double> y(c.n, 7.0);
        ASSERT_EQ(ExportOf(f[1])(x.data(), c.n, static_cast<int>(Number(f[2])), y.data(), Number(f[3]),
                                 Number(f[4]), Number(f[5])),
                  0);
        EXPECT_LT(RelativeDeviation(c, y), 1e-9);
        ++checked;
    }
    EXPECT_EQ(checked, 17);
}

TEST(BesselFilters, GainsThatDefineEachKind) {
    const double fs = 1000;
    for (int order : {1, 2, 3, 6, 10}) {
        SCOPED_TRACE(order);
        EXPECT_NEAR(GainDbAt(LowPass, order, fs, 100, 0, 0, 4000), 0.0, 1e-9);
        EXPECT_NEAR(GainDbAt(LowPass, order, fs, 100, 0, 100, 4000), -3.0102999566398121, 1e-9);
        EXPECT_NEAR(GainDbAt(HighPass, order, fs, 100, 0, 500, 4000), 0.0, 1e-9);
        EXPECT_NEAR(GainDbAt(HighPass, order, fs, 100, 0, 100, 4000), -3.0102999566398121, 1e-9);
    }
    for (int order : {2, 4, 8}) {
        SCOPED_TRACE(order);
        const double centre = fs / 3.141592653589793 *
                              std::atan(std::sqrt(std::tan(3.141592653589793 * 80 / fs) *
                                                  std::tan(3.141592653589793 * 200 / fs)));
        EXPECT_NEAR(GainDbAt(BandPassBesselFilter, order, fs, 80, 200, centre, 6000), 0.0, 1e-9);
        EXPECT_NEAR(GainDbAt(BandStopBesselFilter, order, fs, 80, 200, 0, 6000), 0.0, 1e-9);
        EXPECT_NEAR(GainDbAt(BandStopBesselFilter, order, fs, 80, 200, 500, 6000), 0.0, 1e-9);
        // with the upper edge at fs/2 the centre of the band moves to fs/2
        EXPECT_NEAR(GainDbAt(BandPassBesselFilter, order, fs, 200, 500, 500, 6000), 0.0, 1e-8);
    }
}

TEST(BesselFilters, InPlaceEqualsOutOfPlace) {
    const std::vector<double> signal = TestSignal(2000);
    for (const char* kind : {"low", "high", "bandpass", "bandstop"}) {
        SCOPED_TRACE(kind);
        std::vector<double> y(2000), inPlace = signal;
        ASSERT_EQ(ExportOf(kind)(signal.data(), 2000, 12, y.data(), 1000, 50, 150), 0);
        ASSERT_EQ(ExportOf(kind)(inPlace.data(), 2000, 12, inPlace.data(), 1000, 50, 150), 0);
        EXPECT_EQ(inPlace, y);
    }
}

TEST(BesselFilters, TinyOutputsArePositiveZero) {
    // An impulse of DBL_MIN decays into values at or below DBL_MIN at once;
    // a negative one would leave -0 without the flush.
    std::vector<double> x(64, 0.0), y(64, 7.0);
    x[0] = -DBL_MIN;
    ASSERT_EQ(LowPassBesselFilter(x.data(), 64, 4, y.data(), 1000, 100), 0);
    for (double v : y) {
        EXPECT_EQ(v, 0.0);
        EXPECT_FALSE(std::signbit(v));
    }
    // Outputs above DBL_MIN stay as they are.
    x[0] = -1e-300;
    ASSERT_EQ(LowPassBesselFilter(x.data(), 64, 4, y.data(), 1000, 100), 0);
    EXPECT_LT(y[0], 0.0);
}

TEST(BesselFilters, ThreadsDesignAndFilterIndependently) {
    const std::vector<double> signal = TestSignal(5000);
    std::vector<std::vector<double>> serial(4, std::vector<double>(5000)), parallel = serial;
    const char* kinds[] = {"low", "high", "bandpass", "bandstop"};
    for (int k = 0; k < 4; ++k) ExportOf(kinds[k])(signal.data(), 5000, 8, serial[k].data(), 48000, 60, 62);
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k) {
        threads.emplace_back([&, k] {
            for (int round = 0; round < 20; ++round) {
                ExportOf(kinds[k])(signal.data(), 5000, 8, parallel[k].data(), 48000, 60, 62);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(parallel, serial);
}
