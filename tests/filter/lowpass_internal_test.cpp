// The elliptic functions against identities and closed forms, and the
// Butterworth and elliptic designs against their defining responses,
// evaluated in long double from the designed sections.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "filter/elliptic_functions.h"
#include "filter/lowpass_filters.h"

using namespace kozeb;

namespace {

using Cx = std::complex<long double>;
// The L suffix matters: without it the literal would be rounded to double before it reached the
// long double responses.
constexpr long double kPiL = 3.141592653589793238462643383279502884L;

// Collects a design's sections and evaluates its response at f/fs.
template <class Section>
struct Collected final : LowpassSink<Section> {
    // Sections are kept in two lists by kind; RunOneByOne later runs this list before the
    // second-order one.
    std::vector<FirstOrderSection> first;
    std::vector<Section> second;
    void FirstOrder(const FirstOrderSection& s) override { first.push_back(s); }
    // Answers true for every section, so nothing here asks the design to end early; the
    // Butterworth test counts order / 2 of them.
    bool SecondOrder(const Section& s) override {
        second.push_back(s);
        return true;
    }

    // Multiplies the section responses at z1 = 1/z on the unit circle. The feedback coefficients
    // are subtracted in the denominators, so a, a1 and a2 are the factors added in the recursion,
    // the opposite sign from the usual 1 + a1/z + a2/z^2.
    long double GainDb(long double fOverFs) const {
        const Cx z1 = std::polar(1.0L, -2 * kPiL * fOverFs);
        const Cx z2 = z1 * z1;
        Cx h = 1;
        for (const auto& s : first) h *= (Cx(s.b) * (1.0L + z1)) / (1.0L - Cx(s.a) * z1);
        for (const auto& s : second) h *= Numerator(s, z1, z2) / (1.0L - Cx(s.a1) * z1 - Cx(s.a2) * z2);
        return 20 * std::log10(std::abs(h));
    }
    // This is g (1 + z1)^2, a double zero at fs/2; at zero frequency, z1 = 1, it equals 4g.
    static Cx Numerator(const ButterworthSection& s, Cx z1, Cx z2) {
        return Cx(s.g) * (1.0L + 2.0L * z1 + z2);
    }
    // The first and last coefficients are equal, so two numbers describe the section and its zeros
    // multiply to 1, as a conjugate pair on the unit circle does.
    static Cx Numerator(const EllipticSection& s, Cx z1, Cx z2) {
        return Cx(s.b0) * (1.0L + z2) + Cx(s.b1) * z1;
    }
};

// Turns dB into the design's own parameters: a ripple of 1 dB becomes sqrt(10^0.1 - 1) = 0.509,
// while 40 dB of attenuation stays a power ratio, 10^4. The bitwise test below compares this
// design with EllipticLowpassFilter, so rewriting these expressions may change the last bits and
// fail it.
Collected<EllipticSection> Elliptic(int order, double rippleDB, double attenuationDB, double fcOverFs) {
    Collected<EllipticSection> c;
    DesignElliptic(order, std::tan(fcOverFs * 3.141592653589793), std::sqrt(std::pow(10.0, 0.1 * rippleDB) - 1.0),
                   std::pow(10.0, 0.1 * attenuationDB), &c);
    return c;
}

}  // namespace

TEST(EllipticFunctions, ClosedFormsAndIdentities) {
    // K(1/sqrt 2) = Gamma(1/4)^2 / (4 sqrt(pi)); K(0) = pi/2
    EXPECT_NEAR(EllipticK(std::sqrt(0.5)), 1.8540746773013719, 4e-16 * 1.85);
    // EllipticK takes the complementary modulus, so 1.0 here means k = 0.
    EXPECT_NEAR(EllipticK(1.0), 1.5707963267948966, 4e-16);
    EXPECT_NEAR(ModulusFromNome(1.0), std::sqrt(0.5), 1e-15);
    // The argument is the ratio K'/K; a small one puts k so near 1 that the result is held at this
    // ceiling.
    EXPECT_EQ(ModulusFromNome(0.05), 0.99999999999999);
    EXPECT_EQ(ModulusFromNome(0.001), 0.99999999999999);
    for (double k : {1e-6, 0.1, 0.5, 0.9, 0.999, 0.999999}) {
        SCOPED_TRACE(k);
        // The factored form keeps the digits that 1 - k * k would lose to rounding when k is near
        // 1.
        const double kc = std::sqrt((1 - k) * (1 + k));
        const double bigK = EllipticK(kc), bigKc = EllipticK(k);
        // the nome of k is exp(-pi K'/K)
        EXPECT_NEAR(ModulusFromNome(bigKc / bigK), k, 4e-15);
        double pk = 0, pkc = 0;
        ModulusPairFromNome(&pk, &pkc, bigKc / bigK);
        EXPECT_NEAR(pk, k, 4e-15);
        EXPECT_NEAR(pkc, kc, 2e-14 * kc);
        // F(pi/2) = K: the integral at a huge tangent
        EXPECT_NEAR(EllipticF(1e300, kc), bigK, 1e-14 * bigK);
        // t is the tangent of the amplitude. EllipticF turns it into u, and JacobiSnCnDn must lead
        // back to the sine and cosine of that same angle.
        for (double t : {1e-3, 0.3, 1.0, 4.0, 1e3}) {
            const double u = EllipticF(t, kc);
            double sn = 0, cn = 0, dn = 0;
            JacobiSnCnDn(&sn, &cn, &dn, u, kc);
            const double phi = std::atan(t);
            EXPECT_NEAR(sn, std::sin(phi), 4e-15) << t;
            EXPECT_NEAR(cn, std::cos(phi), 4e-15) << t;
            // dn^2 is taken as kc^2 + k^2 cos^2, a sum of positive terms; 1 - k^2 sin^2 would
            // cancel for k near 1.
            const long double c = std::cos(static_cast<long double>(phi));
            EXPECT_NEAR(dn, std::sqrt(static_cast<long double>(kc) * kc + static_cast<long double>(k) * k * c * c),
                        5e-14 * dn) << t;
        }
    }
    double sn = 7, cn = 7, dn = 7;
    JacobiSnCnDnAt(&sn, &cn, &dn, 0.0, 0.5);
    EXPECT_EQ(sn, 0.0);
    EXPECT_EQ(cn, 1.0);
    EXPECT_EQ(dn, 1.0);
}

TEST(EllipticFunctions, ComplementFromTheComplementaryNome) {
    // Near k = 1 the complement comes from the nome exp(-pi/a) to full precision.
    double k = 0, kc = 0;
    ModulusPairFromNome(&k, &kc, 0.1);
    // About 6.0e-7, which makes k differ from 1 by roughly 1.8e-13.
    const double expected = 4 * std::exp(-kPiL / 0.2L);  // 4 q'^(1/2) to first order, q' = e^(-10 pi)
    EXPECT_NEAR(kc, expected, 1e-12 * expected);
    EXPECT_NEAR(k, 1.0 - 0.5 * expected * expected, 2e-16);
    // the clamped modulus alone would give a complement near 1.4e-7
    EXPECT_EQ(ModulusFromNome(0.04), 0.99999999999999);
    ModulusPairFromNome(&k, &kc, 0.04);
    EXPECT_NEAR(kc, 4 * std::exp(-kPiL / 0.08L), 1e-12 * kc);
    // exp(-pi / 2e-4) underflows to zero in double, yet kc must still come back positive, while k
    // rounds to exactly 1.
    ModulusPairFromNome(&k, &kc, 1e-4);
    EXPECT_GT(kc, 0.0);
    EXPECT_EQ(k, 1.0);
}

TEST(LowpassDesigns, ButterworthIsMaximallyFlat) {
    for (int order : {1, 2, 3, 8, 13}) {
        for (double fc : {0.001, 0.1, 0.3, 0.5}) {
            SCOPED_TRACE(order);
            SCOPED_TRACE(fc);
            Collected<ButterworthSection> c;
            const double t = std::tan(fc * 3.141592653589793);
            DesignButterworth(order, t, &c);
            // An odd order has one real pole and hence one first-order section: order 13 gives 1
            // and 6.
            EXPECT_EQ(c.first.size(), order % 2u);
            EXPECT_EQ(c.second.size(), order / 2u);
            for (long double f : {0.0L, 0.3L * fc, fc * 0.999L, 1.0L * fc, 0.45L}) {
                // For fc = 0.5 the list reaches fs/2 itself, where the zeros of the sections make
                // the gain minus infinity.
                if (f >= 0.5L) continue;
                // |H|^2 = 1 / (1 + (tan(pi f/fs) / T)^(2N))
                const long double r = std::tan(kPiL * f) / t;
                // At f = fc, r is 1 and this is -3.01 dB whatever the order.
                const long double expected = -10 * std::log10(1 + std::pow(r, 2.0L * order));
                // rounding of the coefficients moves poles near z = 1 by ~1e-16/fc
                EXPECT_NEAR(c.GainDb(f), expected, 1e-11L + 2e-13L / fc) << static_cast<double>(f);
            }
        }
    }
}

TEST(LowpassDesigns, EllipticRipplesWithinItsLimits) {
    struct Case {
        int order;
        double ripple, attenuation, fc, stopEdge;
    };
    // stopband edges fs/pi*atan(T/k) from the degree equation
    const Case cases[] = {{4, 1, 40, 0.1, 0.145645}, {3, 1, 40, 0.1, 0.211857}, {6, 0.5, 60, 0.2, 0.0},
                          {7, 0.1, 80, 0.05, 0.0},   {1, 1, 30, 0.1, 0.0},       {12, 0.2, 100, 0.3, 0.0}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.order);
        const auto c = Elliptic(cs.order, cs.ripple, cs.attenuation, cs.fc);
        const long double tol = 1e-9L;
        EXPECT_NEAR(c.GainDb(cs.fc), -cs.ripple, 1e-9);
        // An even order starts at the bottom of the ripple, an odd one at its top: order 4 with 1
        // dB gives -1 dB at zero frequency, order 3 gives 0.
        EXPECT_NEAR(c.GainDb(0), cs.order % 2 ? 0.0 : -cs.ripple, 1e-9);
        long double passMax = -1e9L, passMin = 1e9L;
        for (int i = 0; i <= 2000; ++i) {
            const long double g = c.GainDb(cs.fc * i / 2000.0L);
            passMax = std::max(passMax, g);
            passMin = std::min(passMin, g);
        }
        EXPECT_LE(passMax, tol);
        EXPECT_GE(passMin, -cs.ripple - tol);
        // A stopEdge of 0 marks a case with no edge given, which skips the stopband checks.
        if (cs.stopEdge > 0) {
            EXPECT_NEAR(c.GainDb(cs.stopEdge), -cs.attenuation, 2e-3);
            long double stopMax = -1e9L;
            for (int i = 0; i <= 2000; ++i) {
                // Starts 1e-6 past the edge, since the edge is rounded to six decimals and might
                // lie just inside the transition band.
                stopMax = std::max(stopMax, c.GainDb(cs.stopEdge + 1e-6L + (0.5L - cs.stopEdge) * i / 2000.0L));
            }
            EXPECT_LE(stopMax, -cs.attenuation + tol);
        }
    }
}

namespace {

// Runs every section of a design one after another over a copy of x.
template <class Section>
std::vector<double> RunOneByOne(const Collected<Section>& design, std::vector<double> x) {
    // Each call starts from zero state and filters the whole record in place, so the output of one
    // section is the input of the next.
    auto run = [&x](auto step) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y0 = step(v, x1, x2, y1, y2);
            // The order counts: v must be saved in x1 before y0 overwrites it, and the older
            // values must move first.
            x2 = x1, x1 = v, y2 = y1, y1 = y0, v = y0;
        }
    };
    for (const auto& s : design.first) {
        run([&s](double x0, double x1, double, double y1, double) { return s.Step(x0, x1, y1); });
    }
    for (const auto& s : design.second) {
        run([&s](double x0, double x1, double x2, double y1, double y2) { return s.Step(x0, x1, x2, y1, y2); });
    }
    return x;
}

}  // namespace

// Past a few dozen sections the filters stop once the record is all +0; the
// result must be the whole cascade's, bit for bit, whether or not it settles.
TEST(LowpassFilters, HighOrdersGiveTheWholeCascade) {
    // Equal samples, or NaN in both.
    auto same = [](const std::vector<double>& a, const std::vector<double>& b) {
        // == takes +0 and -0 as equal and NaN as unequal to itself, so the sign and the NaN case
        // are tested separately.
        for (size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i] && std::signbit(a[i]) == std::signbit(b[i])) && !(std::isnan(a[i]) && std::isnan(b[i])))
                return false;
        }
        return a.size() == b.size();
    };
    for (const int n : {5, 40}) {
        for (const bool withNan : {false, true}) {
            std::vector<double> x(n);
            for (int i = 0; i < n; ++i) x[i] = 1.0 + 0.25 * i;
            // The NaN sits mid-record, so the samples before it stay ordinary numbers and must
            // match as well.
            if (withNan) x[n / 2] = std::numeric_limits<double>::quiet_NaN();
            for (const int order : {201, 1200}) {
                SCOPED_TRACE(testing::Message() << "n " << n << " order " << order << " NaN " << withNan);
                Collected<ButterworthSection> bw;
                DesignButterworth(order, std::tan(0.1 * 3.141592653589793), &bw);
                std::vector<double> y(n);
                ASSERT_EQ(ButterworthLowpassFilter(x.data(), n, order, y.data(), 1000.0, 100.0), 0);
                EXPECT_TRUE(same(y, RunOneByOne(bw, x)));
                const Collected<EllipticSection> el = Elliptic(order, 0.5, 40.0, 0.1);
                ASSERT_EQ(EllipticLowpassFilter(x.data(), n, order, y.data(), 1000.0, 100.0, 0.5, 40.0), 0);
                EXPECT_TRUE(same(y, RunOneByOne(el, x)));
            }
        }
    }
}

// The largest order on a short record ends in moments: every sample +0, or
// NaN from a NaN sample on.
TEST(LowpassFilters, LargestOrderOnAShortRecordSettles) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // INT32_MAX is odd: one first-order and 1073741823 second-order sections, so the test depends
    // on the filters stopping early.
    const std::vector<std::vector<double>> records = {{1.0, -2.0, 3.0, 0.5, 4.0, 1.0, 0.0, 2.0},
                                                      {1.0, -2.0, 3.0, nan, 4.0, 1.0, 0.0, 2.0}};
    for (auto x : records) {
        for (int kind = 0; kind < 2; ++kind) {
            std::vector<double> y(8, 7.0);
            const errnum status =
                kind == 0 ? ButterworthLowpassFilter(x.data(), 8, INT32_MAX, y.data(), 1000.0, 100.0)
                          : EllipticLowpassFilter(x.data(), 8, INT32_MAX, y.data(), 1000.0, 100.0, 0.5, 40.0);
            ASSERT_EQ(status, 0);
            for (int i = 0; i < 8; ++i) {
                // The filters are causal, so samples 0 to 2 never see the NaN at index 3 and must
                // still settle to +0, while feedback carries it through all later ones.
                if (std::isnan(x[3]) && i >= 3) {
                    EXPECT_TRUE(std::isnan(y[i])) << i;
                } else {
                    EXPECT_TRUE(y[i] == 0.0 && !std::signbit(y[i])) << i;
                }
            }
        }
    }
}
