// Magnitudes and phases of a run of spectrum bins, computed a vector of bins
// at a time.
//
// The phase is atan2(im, re) from one rational approximation: with
// t = min(|re|, |im|) / max(|re|, |im|) in [0, 1], atan t comes from
// u + u z P(z)/Q(z), z = u^2, on u = t (t <= 0.66) or u = (t - 1)/(t + 1)
// plus pi/4; the octant, the half plane and the sign of im then place it,
// with the low parts of pi/4, pi/2 and pi added after each step. The result
// stays within two units in the last place of the correctly rounded atan2.
// The coefficients are those of the classic Cephes arctangent (relative error
// below 2e-16 on [0, 0.66]).
//
// Bins whose sum of squares is not a normal number (0, subnormal, infinite or
// NaN: zero or non-finite parts, or squares out of range) take the scalar
// CxToPolar instead, which handles all of those.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/cpu_clones.h"
#include "spectrum/spectrum.h"

namespace kozeb {
namespace {

constexpr double kP[5] = {-8.750608600031904122785e-1, -1.615753718733365076637e1, -7.500855792314704667340e1,
                          -1.228866684490136173410e2, -6.485021904942025371773e1};
constexpr double kQ[5] = {2.485846490142306297962e1, 1.650270098316988542046e2, 4.328810604912902668951e2,
                          4.853903996359136964868e2, 1.945506571482613964425e2};
// pi/2 - kHalfPi; pi/4 and pi carry a half and twice this low part.
constexpr double kHalfPiLow = 6.123233995736765886130e-17;
constexpr double kReductionBound = 0.66;

// a where the condition holds, else b, by their bits: both are computed
// whatever the condition, so the loop around stays free of branches.
inline double Select(bool condition, double a, double b) {
    uint64_t bitsA, bitsB;
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    const uint64_t mask = 0 - static_cast<uint64_t>(condition);
    const uint64_t bits = (bitsA & mask) | (bitsB & ~mask);
    double result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

// atan2(im, re) for finite re and im that are not both 0.
inline double Arctangent2(double im, double re) {
    const double ax = std::fabs(re);
    const double ay = std::fabs(im);
    const bool steep = ay > ax;
    const double t = Select(steep, ax, ay) / Select(steep, ay, ax);
    const bool reduced = t > kReductionBound;
    const double u = Select(reduced, (t - 1.0) / (t + 1.0), t);
    const double z = u * u;
    const double p = (((kP[0] * z + kP[1]) * z + kP[2]) * z + kP[3]) * z + kP[4];
    const double q = ((((z + kQ[0]) * z + kQ[1]) * z + kQ[2]) * z + kQ[3]) * z + kQ[4];
    const double inner = u * (z * p / q) + u;
    const double octant = Select(reduced, kQuarterPi + (inner + 0.5 * kHalfPiLow), inner);
    const double quadrant = Select(steep, (kHalfPi - octant) + kHalfPiLow, octant);
    return std::copysign(Select(re < 0.0, (kPi - quadrant) + 2.0 * kHalfPiLow, quadrant), im);
}

// The vector pass over count bins: phases, and the sums of squares in mag;
// returns non-zero when a bin needs the scalar conversion.
KOZEB_CPU_CLONES
int PolarRun(const complexnum* spectrum, int64_t count, double s, double* mag, double* phase) {
    int special = 0;
    for (int64_t k = 0; k < count; ++k) {
        const double re = s * spectrum[k].re;
        const double im = s * spectrum[k].im;
        const double squares = re * re + im * im;
        special |= !((squares >= DBL_MIN) & (squares <= DBL_MAX));
        mag[k] = squares;
        phase[k] = Arctangent2(im, re);
    }
    return special;
}

constexpr int64_t kBlock = 1024;

}  // namespace

void PolarBins(const complexnum* spectrum, int64_t begin, int64_t end, double s, double* mag, double* phase) {
    for (int64_t first = begin; first < end; first += kBlock) {
        const int64_t count = end - first < kBlock ? end - first : kBlock;
        const int special = PolarRun(spectrum + first, count, s, mag + first, phase + first);
        for (int64_t k = first; k < first + count; ++k) {
            const double squares = mag[k];
            mag[k] = std::sqrt(squares);
            if (special && !(squares >= DBL_MIN && squares <= DBL_MAX)) {
                CxToPolar(&mag[k], &phase[k], s * spectrum[k].re, s * spectrum[k].im);
            }
        }
    }
}

}  // namespace kozeb
