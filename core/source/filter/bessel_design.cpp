// The Bessel design: the reverse Bessel polynomial of order N scaled to a
// monic polynomial with constant term 1, its poles as eigenvalues of a
// tridiagonal matrix, the gain that puts the -3 dB point at 1 rad/s, and the
// sections of the requested kind.
#include <cmath>

#include "common/arrays.h"
#include "common/memory.h"
#include "common/status.h"
#include "common/validity.h"
#include "filter/bessel_filter.h"
#include "filter/bessel_sections.h"
#include "linalg/cx_poly_roots.h"
#include "linalg/eigenvalues.h"
#include "linalg/poly_arith.h"
#include "statistics/statistics.h"

namespace kozeb {

namespace {

// Roots whose imaginary part is below this in magnitude are real.
constexpr double kRealRootBelow = 1e-8;
constexpr intnum kRootIterations = 100;

// c0 = (2N)!/(2^N N!), the constant term of the reverse Bessel polynomial.
// It overflows from N = 151 on: the scaled polynomial is then not a number,
// so such orders are refused before any N-sized work.
double ReverseBesselConstant(sizenum N) {
    double c0 = 1.0;
    for (sizenum i = 0; i < N && std::isfinite(c0); ++i) c0 *= N - i / 2.0;
    return c0;
}

// The reverse Bessel polynomial of order N (N + 1 ascending coefficients),
// scaled to B(s) = theta_N(v s)/v^N; returns v.
double ScaledReverseBessel(sizenum N, double c0, double* c) {
    c[0] = c0;
    for (sizenum j = 1; j < N; ++j) {
        c[j] = c[j - 1] * 2.0 * (N + 1 - j);
        c[j] = c[j] / (2 * N + 1 - j);
        c[j] = c[j] / j;
    }
    c[N] = 1.0;
    const double v = std::pow(c0, 1.0 / N);
    double divisor = v;
    for (sizenum j = N - 1; j >= 1; --j) {
        c[j] /= divisor;
        divisor *= v;
    }
    c[0] = 1.0;
    return v;
}

// The zeros of the Bessel polynomial y_N: eigenvalues of a tridiagonal matrix.
errnum BesselZeros(sizenum N, complexnum* zeros) {
    AlignedBuffer<double> m;
    if (MakeAlignedBuffer(&m, static_cast<int64_t>(N) * N) != kSuccess) return kNoMemory;
    for (int64_t i = 0; i < static_cast<int64_t>(N) * N; ++i) m[i] = 0.0;
    m[0] = -1.0;
    if (N >= 2) {
        m[1] = 1.0;
        for (sizenum k = 1; k <= N - 2; ++k) {
            m[static_cast<int64_t>(k) * N + k - 1] = -1.0 / (2 * k + 1);
            m[static_cast<int64_t>(k) * N + k + 1] = 1.0 / (2 * k + 1);
        }
        m[static_cast<int64_t>(N - 1) * N + N - 2] = -1.0 / (2 * N - 1);
    }
    return GeneralEigenValueVector(m.get(), N, zeros);
}

// The gain g with |B(j/g)|^2 = 2: the largest real root 1/omega of
// |B(j omega)|^2 - 2 (ascending in omega, reversed).
errnum MinusThreeDbGain(sizenum N, const double* c, double* g) {
    const sizenum terms = N + 1, squares = 2 * N + 1;
    Buffer<double> re, im, re2, im2, values;
    Buffer<complexnum> roots;
    if (MakeBuffer(&re, terms) != kSuccess || MakeBuffer(&im, terms) != kSuccess ||
        MakeBuffer(&re2, squares) != kSuccess || MakeBuffer(&im2, squares) != kSuccess ||
        MakeBuffer(&values, squares) != kSuccess || MakeBuffer(&roots, squares) != kSuccess) {
        return kNoMemory;
    }
    // B(j w) = R(w) + j I(w)
    for (sizenum k = 0; k < terms; ++k) {
        const double sign = (k / 2) % 2 == 0 ? 1.0 : -1.0;
        re[k] = k % 2 == 0 ? sign * c[k] : 0.0;
        im[k] = k % 2 == 0 ? 0.0 : ((k - 1) / 2) % 2 == 0 ? c[k] : -c[k];
    }
    errnum status = PolyMultiply(re.get(), terms, re.get(), terms, re2.get());
    if (status == kSuccess) status = PolyMultiply(im.get(), terms, im.get(), terms, im2.get());
    if (status != kSuccess) return status;
    for (sizenum k = 0; k < squares; ++k) values[k] = re2[k] + im2[k];
    values[0] -= 2.0;
    ReverseArray(values.get(), squares, nullptr);
    for (sizenum k = 0; k < squares; ++k) roots[k] = {values[k], 0.0};
    status = CxPolyRoots(roots.get(), squares, kRootIterations, roots.get());
    if (status != kSuccess) return status;
    for (sizenum k = 0; k < squares - 1; ++k) {
        values[k] = std::fabs(roots[k].im) < kRealRootBelow ? roots[k].re : 0.0;
    }
    double smallest = 0.0;
    int32_t at = 0, smallestAt = 0;
    return FindMaxMin(values.get(), squares - 1, g, &at, &smallest, &smallestAt);
}

errnum BuildSections(IIRCascade* filter, complexnum* poles, double fs, double fLow, double fHigh, double g) {
    const sizenum N = filter->order;
    switch (filter->type) {
        case kLowPass: return PolesToLowpassSections(N, filter->a, filter->b, poles, fs, fLow, g);
        case kHighPass: return PolesToHighpassSections(N, filter->a, filter->b, poles, fs, fLow, g);
        default: break;
    }
    const int64_t sections = (static_cast<int64_t>(N) + 1) / 2;
    Buffer<double> a4, b5;
    if (MakeBuffer(&a4, 4 * sections) != kSuccess || MakeBuffer(&b5, 5 * sections) != kSuccess) return kNoMemory;
    for (int64_t i = 0; i < 4 * sections; ++i) a4[i] = 0.0;
    for (int64_t i = 0; i < 5 * sections; ++i) b5[i] = 0.0;
    const errnum status = filter->type == kBandPass
                              ? PolesToBandpassSections(N, a4.get(), b5.get(), poles, fs, fLow, fHigh, g)
                              : PolesToBandstopSections(N, a4.get(), b5.get(), poles, fs, fLow, fHigh, g);
    if (status != kSuccess) return status;
    return SplitFourthOrderSections(a4.get(), 4 * sections, b5.get(), 5 * sections, sections, filter->a,
                                    filter->na, filter->b, filter->nb);
}

}  // namespace

errnum CheckBesselDesign(int32_t type, sizenum N, double fs, double fLow, double fHigh) {
    if (N < 1) return kOrderNotPositive;
    const bool band = type == kBandPass || type == kBandStop;
    if (!band) fHigh = (fs * 0.5 + fLow) * 0.5;
    // Written so that NaN frequencies fail; an infinite fs leaves no band.
    if (!(fLow > 0.0) || !(fHigh > 0.0) || !(fLow < fHigh) || !(fs > 0.0) || !std::isfinite(fs)) {
        return kBandEdgesInvalid;
    }
    if (fHigh > fs / 2 || fLow > fs / 2) return kCutoffOutOfRange;
    if (type < kLowPass || type > kBandStop) return kInvalidSelection;
    if (!std::isfinite(ReverseBesselConstant(N))) return kInvalidPolynomial;
    return kSuccess;
}

errnum DesignBesselIIR(IIRCascade* filter, double fs, double fLow, double fHigh) {
    const sizenum N = filter->order;
    const errnum checked = CheckBesselDesign(filter->type, N, fs, fLow, fHigh);
    if (checked != kSuccess) return checked;
    const bool band = filter->type == kBandPass || filter->type == kBandStop;
    if (!band) fHigh = (fs * 0.5 + fLow) * 0.5;
    const int64_t sections = (static_cast<int64_t>(N) + 1) / 2;
    if (filter->na < (band ? 4 : 2) * sections || filter->nb < (band ? 6 : 3) * sections) return kBadFilterRecord;

    const double c0 = ReverseBesselConstant(N);
    Buffer<double> c;
    Buffer<complexnum> poles;
    if (MakeBuffer(&c, N + 1) != kSuccess || MakeBuffer(&poles, N) != kSuccess) return kNoMemory;
    const double v = ScaledReverseBessel(N, c0, c.get());
    if (HasInvalidReal(c.get(), N + 1)) return kInvalidPolynomial;

    errnum status = BesselZeros(N, poles.get());
    if (status < 0) return status;
    for (sizenum k = 0; k < N; ++k) {
        status = CxReciprocal(&poles[k].re, &poles[k].im, v * poles[k].re, v * poles[k].im);
        if (status < 0) return status;
    }
    double g = 0.0;
    status = MinusThreeDbGain(N, c.get(), &g);
    if (status < 0) return status;
    for (sizenum k = 0; k < N; ++k) {
        poles[k].re *= g;
        poles[k].im *= g;
    }
    return BuildSections(filter, poles.get(), fs, fLow, fHigh, g);
}

}  // namespace kozeb
