// The three-bin fit of a real sinusoid seen through the Hann window, and the
// Newton refinement of its frequency.
//
// For a trial frequency nu, M_j = K(c_j - nu) and P_j = K(c_j + nu) are the
// Hann kernels of the tone's positive- and negative-frequency images at the
// fitted bins; a pure tone gives B_j = alpha M_j + conj(alpha) P_j with
// alpha = (A/sqrt(2)) e^(i theta). Then <M, B> - <B, P> = alpha (<M, M> - <P, P>)
// over any subset of the bins, <u, v> = sum conj(u_j) v_j, and the frequency
// is the one at which the subsets of three and of two bins agree.
#include <cmath>

#include "common/complex_arith.h"
#include "common/platform_math.h"
#include "spectrum/single_tone.h"
#include "spectrum/spectrum.h"

namespace kozeb {
namespace {

constexpr double kSlopeStep = 9.313225746154785e-10;  // 2^-30
constexpr double kSlopeScale = 536870912.0;           // 2^29 = 1 / (2 step)
constexpr int kMaxNewtonSteps = 100;

inline double Modulus(double re, double im) { return std::sqrt(re * re + im * im); }
inline double Modulus(const complexnum& z) { return Modulus(z.re, z.im); }

inline double BinFrequency(const TonePeakBins& peak, int j) { return peak.firstBinFrequency + j * peak.binWidth; }

// <M, B> - <B, P> and <M, M> - <P, P> over the first `bins` fitted bins.
void ProjectedAmplitude(const complexnum* M, const complexnum* P, const complexnum* B, int32_t bins,
                        complexnum* a, complexnum* g, complexnum* mb, complexnum* mm) {
    complexnum bp, pp;
    platform::Zdotc(bins, M, B, mb);
    platform::Zdotc(bins, B, P, &bp);
    platform::Zdotc(bins, M, M, mm);
    platform::Zdotc(bins, P, P, &pp);
    CxSubtract(&a->re, &a->im, mb->re, mb->im, bp.re, bp.im);
    CxSubtract(&g->re, &g->im, mm->re, mm->im, pp.re, pp.im);
}

}  // namespace

void RectToneKernel(sizenum n, complexnum* out, double nu) {
    const double a = kPi * nu;
    const double length = static_cast<double>(n);
    const double r = a == 0.0 ? 1.0 : std::sin(a * length) / (std::sin(a) * length);
    const double turn = (1.0 - length) * a;
    out->re = r * std::cos(turn);
    out->im = r * std::sin(turn);
}

void HannToneKernel(sizenum n, complexnum* out, double nu) {
    const double bin = 1.0 / static_cast<double>(n);
    complexnum centre, below, above;
    RectToneKernel(n, &centre, nu);
    RectToneKernel(n, &below, nu - bin);
    RectToneKernel(n, &above, nu + bin);
    out->re = centre.re - 0.5 * (below.re + above.re);
    out->im = centre.im - 0.5 * (below.im + above.im);
}

void ToneFit(const TonePeakBins& peak, sizenum n, double* amplitude, double* phase, double* error, double nu) {
    complexnum M[3], P[3];
    for (int j = 0; j < 3; ++j) {
        const double c = BinFrequency(peak, j);
        HannToneKernel(n, &M[j], c - nu);
        HannToneKernel(n, &P[j], c + nu);
    }
    complexnum a3, g3, mb3, mm3, a2, g2, mb2, mm2;
    ProjectedAmplitude(M, P, peak.bin, 3, &a3, &g3, &mb3, &mm3);
    ProjectedAmplitude(M, P, peak.bin, 2, &a2, &g2, &mb2, &mm2);

    complexnum threeByTwo, twoByThree;
    CxMultiply(&threeByTwo.re, &threeByTwo.im, a3.re, a3.im, g2.re, g2.im);
    CxMultiply(&twoByThree.re, &twoByThree.im, a2.re, a2.im, g3.re, g3.im);
    *error = Modulus(threeByTwo) - Modulus(twoByThree);

    // On the first or the third bin the two images cannot be told apart by
    // the difference of projections; the positive image alone gives alpha.
    const double c0 = peak.firstBinFrequency;
    const double onBin = 1e-6 * peak.binWidth;
    complexnum alpha;
    if (std::fabs(c0 - nu) <= onBin || std::fabs(nu - c0 - 2.0 * peak.binWidth) <= onBin) {
        CxDivide(&alpha.re, &alpha.im, 0.5 * mb3.re, 0.5 * mb3.im, mm3.re, mm3.im);
    } else {
        CxDivide(&alpha.re, &alpha.im, a3.re, a3.im, g3.re, g3.im);
    }
    *amplitude = Modulus(alpha);
    *phase = std::atan2(alpha.im, alpha.re) * 180.0 / kPi;
}

void ToneFitSlope(const TonePeakBins& peak, sizenum n, double* slope, double nu) {
    double amplitude, phase, above, below;
    ToneFit(peak, n, &amplitude, &phase, &above, nu + kSlopeStep);
    ToneFit(peak, n, &amplitude, &phase, &below, nu - kSlopeStep);
    *slope = (above - below) * kSlopeScale;
}

void ToneRatioError(const TonePeakBins& peak, sizenum n, double* error, double nu) {
    const double b0 = Modulus(peak.bin[0]);
    const double b1 = Modulus(peak.bin[1]);
    const double b2 = Modulus(peak.bin[2]);
    double k[3];
    for (int j = 0; j < 3; ++j) {
        complexnum kernel;
        HannToneKernel(n, &kernel, BinFrequency(peak, j) - nu);
        k[j] = Modulus(kernel);
    }
    const double s3 = b0 + b1 + b2;
    const double s2 = b0 + b1;
    const double k3 = k[0] + k[1] + k[2];
    const double k2 = k[0] + k[1];
    *error = std::fabs(s3 * k2) - std::fabs(s2 * k3);
}

void ToneRatioSlope(const TonePeakBins& peak, sizenum n, double* slope, double nu) {
    double above, below;
    ToneRatioError(peak, n, &above, nu + kSlopeStep);
    ToneRatioError(peak, n, &below, nu - kSlopeStep);
    *slope = (above - below) * kSlopeScale;
}

void ToneStartFrequency(const TonePeakBins& peak, sizenum n, double* start, double* high, double* low) {
    const double c0 = peak.firstBinFrequency;
    const double width = peak.binWidth;
    *low = c0;
    *high = (c0 + width) + width;
    double s1, s2;
    ToneRatioSlope(peak, n, &s1, c0 + width);
    ToneRatioSlope(peak, n, &s2, c0 + 0.75 * width);
    // The secant runs over [0.75, 1] bin past c0 when the two slopes agree in
    // sign, else (also for a NaN) over [1, 1.25].
    double u, v;
    if (s1 * s2 >= 0.0) {
        u = c0 + 0.75 * width;
        v = c0 + width;
    } else {
        u = c0 + width;
        v = c0 + 1.25 * width;
    }
    double eu, ev;
    ToneRatioError(peak, n, &eu, u);
    ToneRatioError(peak, n, &ev, v);
    *start = u + (eu / (eu - ev)) * (v - u);
    if (*start > *high || *start < *low) *start = (*high + *low) * 0.5;
}

void ToneRefineFrequency(const TonePeakBins& peak, sizenum n, double* frequency, double* amplitude,
                         double* phase) {
    double nu, high, low;
    ToneStartFrequency(peak, n, &nu, &high, &low);
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        *frequency = nu;
        double error, slope;
        ToneFit(peak, n, amplitude, phase, &error, nu);
        ToneFitSlope(peak, n, &slope, nu);
        const double change = error / slope;
        const double next = nu - change;
        // The last step is not applied: the outputs stay those of the last fit.
        // A step that is not a number (the error and its slope both 0, as on a
        // tone at 0 once the steps have shrunk below the slope's difference
        // step) ends the refinement too, rather than carrying NaN on.
        if (std::fabs(next) * 1e-7 >= std::fabs(change) || next > high || next < low || std::isnan(next)) break;
        nu = next;
    }
}

}  // namespace kozeb
