// Splitting the fourth-order sections of the band filters into biquads. The
// denominators arrive factored; the numerators, double roots by construction
// (k(1 - x^2)^2 for band-pass, b0(1 + cx + x^2)^2 for band-stop), are split at
// the roots that the multiplicity search finds.
#include <cstdint>

#include "common/status.h"
#include "filter/bessel_sections.h"
#include "linalg/poly_roots.h"

namespace kozeb {

namespace {

constexpr int kQuartic = 5;

// Splits one numerator into bOut (six values); one without double roots (a
// padded section's) stays whole, followed by the identity biquad.
errnum SplitNumerator(const double* b, double* bOut) {
    complexnum roots[kQuartic - 1];
    int32_t mult[kQuartic - 1];
    int32_t count = 0;
    const errnum status = PolyRoots(b, kQuartic, -1.0, roots, &count, mult);
    if (status < 0) return status;
    int32_t total = 0;
    for (int32_t i = 0; i < count; ++i) total += mult[i];
    if (count < 1 || total < 4) {
        bOut[0] = b[0];
        bOut[1] = b[1];
        bOut[2] = b[2];
        bOut[3] = 1.0;
        bOut[4] = 0.0;
        bOut[5] = 0.0;
        return kSuccess;
    }
    // Each biquad is (|r|^2 - 2 Re(r) x + x^2) for a root r: the factor of r
    // and its conjugate, or of a double real root.
    const complexnum r1 = roots[0];
    const complexnum r2 = count == 1 ? roots[0] : count == 2 ? roots[1] : roots[2];
    bOut[0] = b[0] * (r1.re * r1.re + r1.im * r1.im);
    bOut[1] = -2.0 * b[0] * r1.re;
    bOut[2] = b[0];
    bOut[3] = r2.re * r2.re + r2.im * r2.im;
    bOut[4] = -2.0 * r2.re;
    bOut[5] = 1.0;
    return kSuccess;
}

}  // namespace

errnum SplitFourthOrderSections(const double* aIn, int64_t naIn, const double* bIn, int64_t nbIn, int64_t K,
                                double* aOut, int64_t naOut, double* bOut, int64_t nbOut) {
    if (naIn < 4 * K || nbIn < 5 * K || naOut < 4 * K || nbOut < 6 * K) return kBadFilterRecord;
    for (int64_t k = 0; k < K; ++k) {
        for (int j = 0; j < 4; ++j) aOut[4 * k + j] = aIn[4 * k + j];
        const errnum status = SplitNumerator(bIn + kQuartic * k, bOut + 6 * k);
        if (status < 0) return status;
    }
    return kSuccess;
}

}  // namespace kozeb
