// The Bessel design inside: band responses against the bilinear transform of
// the analog prototype (the fixture), every section builder against the
// analog factors it maps, the split, and the cascade record's checks.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <complex>
#include <vector>

#include "filter/bessel_filter.h"
#include "filter/bessel_sections.h"
#include "filter/iir_cascade.h"
#include "filter_fixtures.h"

using namespace kozeb;
using namespace filter_test;

namespace {

using Cx = std::complex<long double>;
constexpr long double kPiL = 3.141592653589793238462643383279502884L;

// Response of biquads a = (a1, a2), b = (b0, b1, b2) per section at f/fs.
Cx BiquadResponse(const std::vector<double>& a, const std::vector<double>& b, long double fOverFs) {
    const Cx x = std::polar(1.0L, -2 * kPiL * fOverFs);
    Cx h = 1;
    for (size_t s = 0; s < a.size() / 2; ++s) {
        h *= (Cx(b[3 * s]) + Cx(b[3 * s + 1]) * x + Cx(b[3 * s + 2]) * x * x) /
             (1.0L + Cx(a[2 * s]) * x + Cx(a[2 * s + 1]) * x * x);
    }
    return h;
}

struct Design {
    errnum status;
    std::vector<double> a, b;
};

Design Designed(FilterType type, int order, double fs, double f1, double f2) {
    const bool band = type >= kBandPass;
    const int n = band ? order / 2 : order;
    const int sections = (n + 1) / 2;
    Design d{0, std::vector<double>((band ? 4 : 2) * sections), std::vector<double>((band ? 6 : 3) * sections)};
    IIRCascade filter;
    filter.type = type;
    filter.order = n;
    filter.na = static_cast<int32_t>(d.a.size());
    filter.nb = static_cast<int32_t>(d.b.size());
    filter.a = d.a.data();
    filter.b = d.b.data();
    d.status = DesignBesselIIR(&filter, fs, f1, f2);
    return d;
}

// The analog factor g/(s - p) of each pole under the substitution of a kind,
// at f/fs, for prewarped edges wl, wh (low- and high-pass: the cut-off wl).
Cx AnalogResponse(FilterType type, const std::vector<complexnum>& poles, long double g, long double wl,
                  long double wh, long double fOverFs) {
    const Cx u(0, std::tan(kPiL * fOverFs));  // (1 - 1/z)/(1 + 1/z) on the unit circle
    Cx s;
    switch (type) {
        case kLowPass: s = u / wl; break;
        case kHighPass: s = wl / u; break;
        case kBandPass: s = (u * u + wl * wh) / ((wh - wl) * u); break;
        default: s = (wh - wl) * u / (u * u + wl * wh); break;
    }
    Cx h = 1;
    for (const complexnum& p : poles) h *= g / (s - Cx(p.re, p.im));
    return h;
}

}  // namespace

TEST(BesselDesign, BandResponsesRealiseTheTransformedPrototype) {
    // At fs = 48 kHz, and on narrow and low bands, the designed biquads must
    // give the bilinear transform of the analog prototype.
    int checked = 0;
    for (const auto& c : kozeb_test::LoadFixtureCases("filters.txt")) {
        const auto f = NameFields(c.kind);
        if (f[0] != "response") continue;
        SCOPED_TRACE(c.kind);
        const double fs = Number(f[3]);
        const Design d = Designed(f[1] == "bandpass" ? kBandPass : kBandStop, static_cast<int>(Number(f[2])), fs,
                                  Number(f[4]), Number(f[5]));
        ASSERT_EQ(d.status, 0);
        long double worst = 0;
        for (size_t i = 0; i < c.values.size(); ++i) {
            const double expected = c.values[i].real(), freq = c.values[i].imag();
            if (expected < -120) continue;  // at the zeros the dB value says nothing
            const long double got = 20 * std::log10(std::abs(BiquadResponse(d.a, d.b, freq / fs)));
            worst = std::fmax(worst, std::fabs(got - expected));
        }
        EXPECT_LT(worst, 1e-7L);
        ++checked;
    }
    EXPECT_EQ(checked, 9);
}

TEST(BesselDesign, OrderTwoLowpassFromTheKnownPoles) {
    // poles -1.1016013... +- 0.6360098...i after the -3 dB scaling by g
    const Design d = Designed(kLowPass, 2, 1000, 100, 0);
    ASSERT_EQ(d.status, 0);
    ASSERT_EQ(d.a.size(), 2u);
    const long double g = 1.2720196495140689L;
    const long double x = -std::sqrt(3.0L) / 2 * g, m = g * g;  // scaled poles -sqrt3/2 +- i/2, |p|^2 = 1
    const long double w = std::tan(kPiL / 10), den = 1 - 2 * x * w + m * w * w;
    EXPECT_NEAR(d.a[0], 2 * (m * w * w - 1) / den, 1e-14);
    EXPECT_NEAR(d.a[1], (1 + 2 * x * w + m * w * w) / den, 1e-14);
    EXPECT_NEAR(d.b[0], w * w * g * g / den, 1e-14);
    EXPECT_NEAR(d.b[1], 2 * d.b[0], 1e-15);
    EXPECT_NEAR(d.b[2], d.b[0], 1e-15);
}

TEST(BesselDesign, PaddedBandSectionStaysOneBiquad) {
    // order 2 band-pass (N = 1): the lone real pole's section, then the identity
    const Design d = Designed(kBandPass, 2, 1000, 100, 200);
    ASSERT_EQ(d.status, 0);
    ASSERT_EQ(d.a.size(), 4u);
    EXPECT_EQ(d.a[2], 0.0);
    EXPECT_EQ(d.a[3], 0.0);
    EXPECT_EQ(d.b[1], 0.0);
    EXPECT_EQ(d.b[2], -d.b[0]);
    EXPECT_EQ(d.b[3], 1.0);
    EXPECT_EQ(d.b[4], 0.0);
    EXPECT_EQ(d.b[5], 0.0);
}

TEST(BesselDesign, EveryBuilderMapsItsAnalogFactors) {
    // pole sets with a lone real pole, real pairs and complex pairs in every mix
    const std::vector<std::vector<complexnum>> sets = {
        {{-0.9, 0}},
        {{-0.7, 0.4}, {-0.7, -0.4}},
        {{-1.3, 0}, {-0.6, 0}},
        {{-0.5, 0.9}, {-0.5, -0.9}, {-1.1, 0}, {-0.8, 0.2}, {-0.8, -0.2}},
        {{-2.0, 0}, {-0.3, 0.5}, {-0.3, -0.5}, {-0.9, 0}, {-1.2, 0}},
    };
    const long double fs = 1000, fl = 90, fh = 130, g = 1.3L;
    const long double wl = std::tan(kPiL * fl / fs), wh = std::tan(kPiL * fh / fs);
    for (const FilterType type : {kLowPass, kHighPass, kBandPass, kBandStop}) {
        for (const auto& set : sets) {
            SCOPED_TRACE(type);
            SCOPED_TRACE(set.size());
            const sizenum n = static_cast<sizenum>(set.size());
            const int sections = (n + 1) / 2;
            std::vector<complexnum> poles = set;
            std::vector<double> a(4 * sections, 0.0), b(5 * sections, 0.0);
            std::vector<double> a2(4 * sections), b2(6 * sections);
            errnum status = 0;
            switch (type) {
                case kLowPass: status = PolesToLowpassSections(n, a.data(), b.data(), poles.data(), fs, fl, g); break;
                case kHighPass:
                    status = PolesToHighpassSections(n, a.data(), b.data(), poles.data(), fs, fl, g);
                    break;
                case kBandPass:
                    status = PolesToBandpassSections(n, a.data(), b.data(), poles.data(), fs, fl, fh, g);
                    break;
                default: status = PolesToBandstopSections(n, a.data(), b.data(), poles.data(), fs, fl, fh, g); break;
            }
            ASSERT_EQ(status, 0);
            if (type >= kBandPass) {
                ASSERT_EQ(SplitFourthOrderSections(a.data(), 4 * sections, b.data(), 5 * sections, sections,
                                                   a2.data(), 4 * sections, b2.data(), 6 * sections),
                          0);
            } else {
                a2.assign(a.begin(), a.begin() + 2 * sections);
                b2.assign(b.begin(), b.begin() + 3 * sections);
            }
            for (long double f : {0.01L, 0.08L, 0.1L, 0.11L, 0.125L, 0.2L, 0.37L}) {
                const Cx want = AnalogResponse(type, set, g, wl, wh, f);
                const Cx got = BiquadResponse(a2, b2, f);
                EXPECT_LT(std::abs(got - want), 1e-12L * (1 + std::abs(want))) << static_cast<double>(f);
            }
        }
    }
}

TEST(BesselDesign, OrdersBeyondThePrototypeOrTheRecord) {
    EXPECT_EQ(CheckBesselDesign(kLowPass, 149, 1000, 100, 0), 0);
    EXPECT_EQ(CheckBesselDesign(kLowPass, 151, 1000, 100, 0), -20063);
    EXPECT_EQ(CheckBesselDesign(kLowPass, INT_MAX, 1000, 600, 0), -20023) << "frequencies come first";
    const std::vector<double> x(8, 1.0);
    std::vector<double> y(8, 7.0);
    for (int order : {302, 1 << 20, INT_MAX - 1}) {
        EXPECT_EQ(BandPassBesselFilter(x.data(), 8, order, y.data(), 1000, 100, 200),
                  order == INT_MAX - 1 ? -20046 : -20063);
    }
    EXPECT_EQ(LowPassBesselFilter(x.data(), 8, INT_MAX, y.data(), 1000, 100), -20046);
    EXPECT_EQ(LowPassBesselFilter(x.data(), 8, 1 << 30, y.data(), 1000, 100), -20063);
    EXPECT_EQ(y, std::vector<double>(8, 7.0));
}

TEST(IIRCascade, RecordChecksResetAndFourthOrderSections) {
    // two biquads, and the same filter as one fourth-order section
    double a2[] = {-0.5, 0.06, 0.3, 0.02}, b2[] = {1, 0.5, 0.25, 2, -1, 0.5};
    double a4[] = {-0.2, -0.07, 0.008, 0.0012}, b4[] = {2, 0, 0.5, 0, 0.125};
    // (1 - 0.5x + 0.06x^2)(1 + 0.3x + 0.02x^2), (1 + 0.5x + 0.25x^2)(2 - x + 0.5x^2)
    std::vector<double> x(50), y2(50), y4(50);
    for (int t = 0; t < 50; ++t) x[t] = std::sin(0.3 * t) + (t == 0);
    double s2[4] = {9, 9, 9, 9}, s4[4] = {9, 9, 9, 9};
    IIRCascade biquads{0, 4, 1, 4, a2, 6, b2, 4, s2, 0};
    IIRCascade quartic{0, 1, 1, 4, a4, 5, b4, 4, s4, 0};
    ASSERT_EQ(IIRCascadeFilter(x.data(), 50, &biquads, y2.data()), 0);
    ASSERT_EQ(IIRCascadeFilter(x.data(), 50, &quartic, y4.data()), 0);
    for (int t = 0; t < 50; ++t) EXPECT_NEAR(y4[t], y2[t], 1e-13) << t;
    EXPECT_EQ(biquads.reset, 0);

    // the state carries over without a reset; n <= 0 still resets first
    IIRCascade again{0, 4, 0, 4, a2, 6, b2, 4, s2, 0};
    std::vector<double> y(50);
    ASSERT_EQ(IIRCascadeFilter(x.data(), 50, &again, y.data()), 0);
    EXPECT_NE(y, y2);
    again.reset = 1;
    EXPECT_EQ(IIRCascadeFilter(x.data(), 0, &again, y.data()), -20003);
    for (double v : s2) EXPECT_EQ(v, 0.0);

    const IIRCascade bad[] = {
        {0, 0, 1, 4, a2, 6, b2, 4, s2, 0},  // no order
        {0, 4, 1, 6, a2, 6, b2, 4, s2, 0},  // p = 3
        {0, 4, 1, 4, a2, 5, b2, 4, s2, 0},  // nb short
        {0, 4, 1, 4, a2, 6, b2, 3, s2, 0},  // state short
        {0, 1, 1, 4, a4, 4, b4, 4, s4, 0},  // fourth order with four numerator values
    };
    for (IIRCascade record : bad) EXPECT_EQ(IIRCascadeFilter(x.data(), 50, &record, y.data()), -20066);
}

TEST(IIRCascade, BitForBitTheDirectFormTwoRecursion) {
    // The recursion as written out: u = v - a1 w1 - ... - ap wp,
    // out = b0 u + b1 w1 + ... + bp wp, w1 = u or +0 when |u| <= DBL_MIN.
    auto reference = [](const std::vector<double>& x, int p, const std::vector<double>& a,
                        const std::vector<double>& b) {
        const size_t sections = a.size() / p;
        std::vector<double> w(a.size(), 0.0), y(x.size());
        for (size_t t = 0; t < x.size(); ++t) {
            double v = x[t];
            for (size_t s = 0; s < sections; ++s) {
                double* ws = &w[s * p];
                double u = v;
                for (int j = 0; j < p; ++j) u = u - a[s * p + j] * ws[j];
                double out = b[s * (p + 1)] * u;
                for (int j = 0; j < p; ++j) out = out + b[s * (p + 1) + j + 1] * ws[j];
                for (int j = p - 1; j > 0; --j) ws[j] = ws[j - 1];
                ws[0] = std::fabs(u) <= DBL_MIN ? 0.0 : u;
                v = out;
            }
            y[t] = std::fabs(v) <= DBL_MIN ? 0.0 : v;
        }
        return y;
    };
    // values near and below DBL_MIN, of both signs, between ordinary ones, so
    // that flushed and unflushed states alternate; six sections run in two passes
    std::vector<double> x;
    for (int t = 0; t < 400; ++t) {
        const double tiny[] = {DBL_MIN, -DBL_MIN, 3 * DBL_MIN, -0.5 * DBL_MIN, 0.0, -0.0, 1e-300};
        x.push_back(t % 50 < 25 ? tiny[t % 7] * (1 + t % 3) : std::sin(0.7 * t));
    }
    for (int p : {2, 4}) {
        SCOPED_TRACE(p);
        const int sections = p == 2 ? 6 : 3;
        std::vector<double> a(sections * p), b(sections * (p + 1)), state(sections * p), y(x.size());
        for (size_t i = 0; i < a.size(); ++i) a[i] = (i % 2 ? 0.21 : -0.43) / (1 + i % 3);
        for (size_t i = 0; i < b.size(); ++i) b[i] = (i % 3 ? -0.6 : 1.3) * (1 + 0.1 * i);
        IIRCascade record{0, p == 2 ? 2 * sections : sections, 1, static_cast<int32_t>(a.size()), a.data(),
                          static_cast<int32_t>(b.size()), b.data(), static_cast<int32_t>(state.size()),
                          state.data(), 0};
        if (p == 4) record.order = 2 * sections - 1;  // K = (order + 1)/2 sections of order na/K = 4
        ASSERT_EQ(IIRCascadeFilter(x.data(), static_cast<sizenum>(x.size()), &record, y.data()), 0);
        const std::vector<double> expected = reference(x, p, a, b);
        for (size_t t = 0; t < x.size(); ++t) {
            EXPECT_EQ(y[t], expected[t]) << t;
            EXPECT_EQ(std::signbit(y[t]), std::signbit(expected[t])) << t;
        }
    }
}

TEST(IIRCascade, SplitRefusesShortArrays) {
    double a[8] = {}, b[10] = {}, out[12] = {};
    EXPECT_EQ(SplitFourthOrderSections(a, 7, b, 10, 2, out, 8, out, 12), -20066);
    EXPECT_EQ(SplitFourthOrderSections(a, 8, b, 9, 2, out, 8, out, 12), -20066);
    EXPECT_EQ(SplitFourthOrderSections(a, 8, b, 10, 2, out, 8, out, 11), -20066);
    EXPECT_EQ(SplitFourthOrderSections(a, 8, b, 10, 0, out, 8, out, 12), 0);
}
