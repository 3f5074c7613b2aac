// Magnitude and phase spectra: window, platform FFT, scaled polar bins and
// phase unwrapping; and the decibel conversion.
#include <cmath>

#include "common/memory.h"
#include "fft/platform_fft_bridge.h"
#include "spectrum/spectrum.h"
#include "window/window_dispatch.h"

namespace kozeb {

errnum SpectrumToMagPhase(const complexnum* spectrum, int64_t n, int32_t onesided, int32_t dB, int32_t degrees,
                          int32_t unwrap, double* mag, double* phase, int32_t* count) {
    const int64_t bins = MagPhaseBinCount(n, onesided != 0);
    *count = static_cast<int32_t>(bins);
    const double edgeScale = 1.0 / static_cast<double>(n);
    if (!onesided) {
        PolarBins(spectrum, 0, bins, edgeScale, mag, phase);
    } else {
        // DC, and for even n the Nyquist bin, keep 1/n.
        const int64_t innerEnd = n % 2 == 0 ? bins - 1 : bins;
        PolarBins(spectrum, 0, 1, edgeScale, mag, phase);
        // The inner bins stand for their negative-frequency twins too. A sine of amplitude A on
        // such a bin has modulus A n/2, which this factor turns into its RMS value A/sqrt(2). For
        // odd n, innerEnd equals bins and the last call below covers nothing.
        PolarBins(spectrum, 1, innerEnd, kSqrt2 / static_cast<double>(n), mag, phase);
        PolarBins(spectrum, innerEnd, bins, edgeScale, mag, phase);
    }
    if (dB) {
        for (int64_t k = 0; k < bins; ++k) mag[k] = ToDecibels(mag[k]);
    }
    if (degrees) {
        for (int64_t k = 0; k < bins; ++k) phase[k] = phase[k] * kDegreesPerRadian;
    }
    if (!unwrap) return kSuccess;
    // Unwrapping comes after the conversion to degrees, so the unit passed must match what phase
    // now holds.
    return UnwrapPhase(phase, degrees ? PhaseUnit::kDegrees : PhaseUnit::kRadians, static_cast<sizenum>(bins));
}

errnum UnwrapPhase(double* phase, PhaseUnit unit, sizenum count) {
    if (count < 1) return kSamplesNotPositive;
    const double period = unit == PhaseUnit::kDegrees ? 360.0 : kTwoPi;
    for (sizenum i = 1; i < count; ++i) {
        // This is the value already corrected, so one shift carries on through all later bins.
        const double before = phase[i - 1];
        const double raw = phase[i];
        // Takes off the whole number of periods that brings the step from the previous bin into
        // [-period/2, period/2). In degrees, 170 then -170 gives floor(-340/360 + 0.5) = -1, so
        // -170 becomes 190. A rise of exactly 180 turns into a fall of 180.
        phase[i] = raw - std::floor((raw - before) / period + 0.5) * period;
    }
    return kSuccess;
}

errnum FFTSpectrumMagPhaseImpl(double* x, sizenum n, intnum window, intnum onesided, intnum dB, intnum degrees,
                               intnum unwrap, double* mag, double* phase, int32_t* count, double winParam) {
    *count = 0;
    if (n < 1) return kSamplesNotPositive;
    // The window is applied in x itself, which the transform then reads, so the caller's samples
    // do not survive. Only negative statuses stop the work.
    errnum status = AllWinImpl(x, n, window, 1, 0, winParam);
    if (status < 0) return status;
    // 32-byte aligned, so that the transform can store whole vectors
    AlignedBuffer<complexnum> spectrum;
    if (MakeAlignedBuffer(&spectrum, n) != kSuccess) return kNoMemory;
    status = DBLFFTImpl(x, n, spectrum.get());
    if (status < 0) return status;
    status = SpectrumToMagPhase(spectrum.get(), n, onesided, dB, degrees, unwrap, mag, phase, count);
    // The count was stored before unwrapping could fail, so it is cleared again to keep it 0 on
    // every error.
    if (status < 0) *count = 0;
    return status;
}

errnum ConvertToLogScaleImpl(double* x, sizenum n) {
    if (n < 1) return kSamplesNotPositive;
    // Converts in place; a second call would take the decibels of decibels.
    for (sizenum i = 0; i < n; ++i) x[i] = ToDecibels(x[i]);
    return kSuccess;
}

}  // namespace kozeb
