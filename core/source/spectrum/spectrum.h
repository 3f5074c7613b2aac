// Magnitude and phase spectra, spectral averaging and decibels.
//
// A magnitude/phase result holds the bins of the full n-point spectrum
// X[k] = sum x[t] e^(-2 pi i k t / n): all n of them two-sided, the first
// n/2 + 1 (even n) or (n + 1)/2 (odd n) one-sided. Two-sided bins are scaled
// by 1/n; one-sided bins by sqrt(2)/n, except DC and (even n) Nyquist, which
// keep 1/n, so that a sine of amplitude A on a bin reads A/sqrt(2), its RMS.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/math_constants.h"
#include "common/status.h"

namespace kozeb {

enum class PhaseUnit { kRadians, kDegrees };

constexpr double kSqrt2 = 1.4142135623730951;

// 20 log10(v): 0 gives -inf, a negative value NaN.
inline double ToDecibels(double v) { return 20.0 * std::log10(v); }

// The magnitude sqrt(re^2 + im^2) and the phase atan2(im, re) of re + i im;
// 0 and 0 when both parts are 0. Where the sum of squares overflows or falls
// below the normal range although both parts are finite, the magnitude comes
// from a scaled hypotenuse instead, so that it is not inf or 0 for a finite,
// non-zero value. Returns 0.
inline errnum CxToPolar(double* mag, double* phase, double re, double im) {
    if (re == 0.0 && im == 0.0) {
        *mag = 0.0;
        *phase = 0.0;
        return kSuccess;
    }
    const double squares = re * re + im * im;
    *mag = std::sqrt(squares);
    if (!(squares >= 0x1p-1022 && squares <= 0x1.fffffffffffffp1023) && std::isfinite(re) && std::isfinite(im)) {
        *mag = std::hypot(re, im);
    }
    *phase = std::atan2(im, re);
    return kSuccess;
}

// Bins [begin, end) of the spectrum, both parts scaled by s, as magnitudes
// and phases in radians: CxToPolar's values, except that where the sum of
// squares is a normal number the phase comes from a vectorised arctangent
// within two units in the last place of atan2.
void PolarBins(const complexnum* spectrum, int64_t begin, int64_t end, double s, double* mag, double* phase);

// The number of bins of a magnitude/phase result of n samples.
inline int64_t MagPhaseBinCount(int64_t n, bool onesided) {
    if (!onesided) return n;
    return (n + 1) / 2 + (n % 2 == 0 ? 1 : 0);
}

// Stores the bin count through count, then writes the scaled bins of the
// n-point spectrum as magnitudes (linear, or dB with dB non-zero) and phases
// (radians, or degrees with degrees non-zero), unwrapped when unwrap is
// non-zero. Returns 0, or the status of the unwrapping.
errnum SpectrumToMagPhase(const complexnum* spectrum, int64_t n, int32_t onesided, int32_t dB, int32_t degrees,
                          int32_t unwrap, double* mag, double* phase, int32_t* count);

// Moves phase[i], i = 1..count-1, by whole periods (2 pi or 360) to within
// half a period of the value before it: a jump of exactly +half a period
// becomes -half, one of exactly -half stays. count < 1: -20003.
errnum UnwrapPhase(double* phase, PhaseUnit unit, sizenum count);

// The worker of FFTSpectrumMagPhase: n < 1 gives -20003; then the scaled periodic window of
// the type in place over x, the platform FFT, then SpectrumToMagPhase. Every
// error leaves *count 0 and mag and phase untouched.
errnum FFTSpectrumMagPhaseImpl(double* x, sizenum n, intnum window, intnum onesided, intnum dB, intnum degrees,
                               intnum unwrap, double* mag, double* phase, int32_t* count, double winParam);

// The worker of SpectralAverage, once the product n * averages has passed
// the range test and the arrays are known to be there: averages < 1 or n < 1
// give -20003, a mode other than 0 and 1 -20061.
errnum SpectralAverageImpl(double* spec, sizenum n, intnum reset, intnum mode, double* history,
                           int32_t averages, int32_t* count, int32_t* index, double* out);

// x[i] = 20 log10(x[i]); n < 1 gives -20003.
errnum ConvertToLogScaleImpl(double* x, sizenum n);

}  // namespace kozeb
