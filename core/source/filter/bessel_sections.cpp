// The section builders of the Bessel design: the bilinear transform, after a
// low-pass, high-pass, band-pass or band-stop substitution, of each first-
// order factor g/(s - p) and each pole pair g^2/(s^2 - 2xs + m) of the
// prototype, normalised so that the constant term of the denominator is 1.
#include "filter/bessel_sections.h"

#include <cmath>
#include <complex>

#include "common/memory.h"
#include "common/status.h"
#include "filter/filter_constants.h"

namespace kozeb {

namespace {

// Poles whose imaginary part is below this in magnitude are real.
constexpr double kRealPoleBelow = 1e-8;

using Complex = std::complex<double>;

// Sorts the poles and hands them to the section formulas of F in emission
// order; F::kA and F::kB are the coefficients per section.
template <class F>
errnum EmitSections(sizenum N, double* a, double* b, complexnum* poles, const F& formulas) {
    Buffer<double> real;
    if (MakeBuffer(&real, N) != kSuccess) return kNoMemory;
    sizenum realCount = 0, complexCount = 0;
    for (sizenum i = 0; i < N; ++i) {
        if (std::fabs(poles[i].im) < kRealPoleBelow) {
            real[realCount++] = poles[i].re;
        } else {
            poles[complexCount++] = poles[i];
        }
    }
    // Conjugate pairs leave as many real poles as the order has parity.
    if (realCount % 2 != N % 2) return kAlgorithmFailure;
    int64_t section = 0;
    sizenum next = 0;
    if (realCount % 2 != 0) {
        formulas.First(real[0], a, b);
        ++section;
        next = 1;
    }
    for (; next + 1 < realCount; next += 2, ++section) {
        formulas.RealPair(real[next], real[next + 1], a + section * F::kA, b + section * F::kB);
    }
    for (sizenum pair = 0; pair < N / 2 - realCount / 2; ++pair, ++section) {
        formulas.ComplexPair(poles[2 * pair], a + section * F::kA, b + section * F::kB);
    }
    return kSuccess;
}

// s = (1/W)(1 - x)/(1 + x), W = tan(pi*fc/fs).
struct LowpassFormulas {
    static constexpr int kA = 2, kB = 3;
    double w, g;
    void First(double p, double* a, double* b) const {
        const double c = p * w;
        a[0] = (c + 1.0) / (c - 1.0);
        a[1] = 0.0;
        b[0] = w * g / (1.0 - c);
        b[1] = b[0];
        b[2] = 0.0;
    }
    void RealPair(double p1, double p2, double* a, double* b) const {
        const double c1 = p1 * w, c2 = p2 * w;
        const double d1 = (c1 + 1.0) / (c1 - 1.0), d2 = (c2 + 1.0) / (c2 - 1.0);
        a[0] = d1 + d2;
        a[1] = d1 * d2;
        const double k = w * w * g * g / ((1.0 - c1) * (1.0 - c2));
        b[0] = k;
        b[1] = 2.0 * k;
        b[2] = k;
    }
    void ComplexPair(complexnum p, double* a, double* b) const {
        const double m = p.re * p.re + p.im * p.im;
        const double d = m * (w * w);
        const double den = 1.0 - 2.0 * p.re * w + d;
        a[0] = 2.0 * (d - 1.0) / den;
        a[1] = (1.0 + 2.0 * p.re * w + d) / den;
        const double k = w * w * g * g;
        b[0] = k / den;
        b[1] = 2.0 * k / den;
        b[2] = k / den;
    }
};

// s = W(1 + x)/(1 - x).
struct HighpassFormulas {
    static constexpr int kA = 2, kB = 3;
    double w, g;
    void First(double p, double* a, double* b) const {
        a[0] = (p + w) / (w - p);
        a[1] = 0.0;
        b[0] = g / (w - p);
        b[1] = -g / (w - p);
        b[2] = 0.0;
    }
    void RealPair(double p1, double p2, double* a, double* b) const {
        const double d1 = (p1 + w) / (w - p1), d2 = (p2 + w) / (w - p2);
        a[0] = d1 + d2;
        a[1] = d1 * d2;
        const double k = g * g / ((w - p1) * (w - p2));
        b[0] = k;
        b[1] = -2.0 * k;
        b[2] = k;
    }
    void ComplexPair(complexnum p, double* a, double* b) const {
        const double m = p.re * p.re + p.im * p.im;
        const double den = w * w - 2.0 * p.re * w + m;
        a[0] = 2.0 * (w * w - m) / den;
        a[1] = (w * w + 2.0 * p.re * w + m) / den;
        b[0] = g * g / den;
        b[1] = -2.0 * g * g / den;
        b[2] = g * g / den;
    }
};

// The two denominator factors of a band section built from one complex pole
// pair: the band substitution turns the pole into the two roots of
// u^2 - beta*u + P = 0 (u = (1 - x)/(1 + x)), each of which, with its
// conjugate, is one quadratic (1 - z x)(1 - conj(z) x), z = (1 + u)/(1 - u).
// Forming the factors from the roots themselves keeps poles that lie close
// together apart, which no refactoring of the multiplied-out quartic can.
void BandPoleFactors(Complex beta, double product, double* a) {
    const Complex root = std::sqrt(beta * beta - 4.0 * product);
    const Complex sum = std::norm(beta + root) >= std::norm(beta - root) ? beta + root : beta - root;
    const Complex u1 = 0.5 * sum;
    const Complex u2 = product / u1;
    for (const Complex& u : {u1, u2}) {
        const Complex z = (1.0 + u) / (1.0 - u);
        a[0] = -2.0 * z.real();
        a[1] = std::norm(z);
        a += 2;
    }
}

struct BandEdges {
    double bw, product;  // WH - WL and WL*WH, W = tan(pi*f/fs)
};

// s = (u^2 + P)/(Bw u).
struct BandpassFormulas {
    static constexpr int kA = 4, kB = 5;
    BandEdges e;
    double g;
    void Factor(double p, double* q) const {
        const double den = 1.0 + e.product - p * e.bw;
        q[0] = 2.0 * (e.product - 1.0) / den;
        q[1] = (1.0 + e.product + p * e.bw) / den;
    }
    void First(double p, double* a, double* b) const {
        Factor(p, a);
        const double den = 1.0 + e.product - p * e.bw;
        b[0] = e.bw * g / den;
        b[2] = -e.bw * g / den;
    }
    void RealPair(double p1, double p2, double* a, double* b) const {
        Factor(p1, a);
        Factor(p2, a + 2);
        const double d1 = 1.0 + e.product - p1 * e.bw, d2 = 1.0 + e.product - p2 * e.bw;
        const double k = e.bw * e.bw * g * g / (d1 * d2);
        b[0] = k;
        b[2] = -2.0 * k;
        b[4] = k;
    }
    void ComplexPair(complexnum p, double* a, double* b) const {
        BandPoleFactors(Complex(p.re, p.im) * e.bw, e.product, a);
        const double m = p.re * p.re + p.im * p.im;
        const double onePlusP = 1.0 + e.product;
        const double den = e.bw * e.bw * m + onePlusP * onePlusP - 2.0 * p.re * e.bw * onePlusP;
        const double k = g * g * e.bw * e.bw / den;
        b[0] = k;
        b[2] = -2.0 * k;
        b[4] = k;
    }
};

// s = Bw u/(u^2 + P).
struct BandstopFormulas {
    static constexpr int kA = 4, kB = 5;
    BandEdges e;
    double g;
    void Factor(double p, double* q, double* numerator) const {
        const double onePlusP = 1.0 + e.product;
        const double den = e.bw - p * onePlusP;
        q[0] = 2.0 * p * (1.0 - e.product) / den;
        q[1] = -(p * onePlusP + e.bw) / den;
        numerator[0] = g * onePlusP / den;
        numerator[1] = 2.0 * g * (e.product - 1.0) / den;
    }
    void First(double p, double* a, double* b) const {
        double e01[2];
        Factor(p, a, e01);
        b[0] = e01[0];
        b[1] = e01[1];
        b[2] = e01[0];
    }
    void RealPair(double p1, double p2, double* a, double* b) const {
        double e01[2], f01[2];
        Factor(p1, a, e01);
        Factor(p2, a + 2, f01);
        b[0] = e01[0] * f01[0];
        b[1] = e01[0] * f01[1] + e01[1] * f01[0];
        b[2] = 2.0 * e01[0] * f01[0] + e01[1] * f01[1];
        b[3] = e01[1] * f01[0] + e01[0] * f01[1];
        b[4] = e01[0] * f01[0];
    }
    void ComplexPair(complexnum p, double* a, double* b) const {
        BandPoleFactors(e.bw / Complex(p.re, p.im), e.product, a);
        const double m = p.re * p.re + p.im * p.im;
        const double onePlusP = 1.0 + e.product;
        const double den = m * onePlusP * onePlusP + e.bw * e.bw - 2.0 * p.re * e.bw * onePlusP;
        const double g2 = g * g;
        const double pp = e.product * e.product;
        b[0] = g2 * onePlusP * onePlusP / den;
        b[1] = 4.0 * (pp - 1.0) * g2 / den;
        b[2] = g2 * (6.0 * pp - 4.0 * e.product + 6.0) / den;
        b[3] = b[1];
        b[4] = b[0];
    }
};

double Prewarped(double f, double fs) { return std::tan(kPi * f / fs); }

BandEdges Edges(double fs, double fLow, double fHigh) {
    const double wl = Prewarped(fLow, fs), wh = Prewarped(fHigh, fs);
    return {wh - wl, wl * wh};
}

}  // namespace

errnum PolesToLowpassSections(sizenum N, double* a, double* b, complexnum* poles, double fs, double fc, double g) {
    return EmitSections(N, a, b, poles, LowpassFormulas{Prewarped(fc, fs), g});
}

errnum PolesToHighpassSections(sizenum N, double* a, double* b, complexnum* poles, double fs, double fc,
                               double g) {
    return EmitSections(N, a, b, poles, HighpassFormulas{Prewarped(fc, fs), g});
}

errnum PolesToBandpassSections(sizenum N, double* a, double* b, complexnum* poles, double fs, double fLow,
                               double fHigh, double g) {
    return EmitSections(N, a, b, poles, BandpassFormulas{Edges(fs, fLow, fHigh), g});
}

errnum PolesToBandstopSections(sizenum N, double* a, double* b, complexnum* poles, double fs, double fLow,
                               double fHigh, double g) {
    return EmitSections(N, a, b, poles, BandstopFormulas{Edges(fs, fLow, fHigh), g});
}

}  // namespace kozeb
