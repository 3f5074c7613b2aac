// Single-tone analysis: the windowed spectrum of the record, the peak of the
// searched band, and the worker that runs the fit on it.
#include <cmath>

#include "common/memory.h"
#include "fft/own_fft.h"
#include "spectrum/single_tone.h"
#include "spectrum/spectrum.h"
#include "window/window_dispatch.h"

namespace kozeb {
namespace {

constexpr double kTwoSqrt2 = 2.8284271247461903;

// max(0, v) and min(v, limit) that keep a NaN v, so that the band tests
// after them fail on it.
inline double NotBelowZero(double v) { return v < 0.0 ? 0.0 : v; }
inline double NotAbove(double v, double limit) { return v > limit ? limit : v; }

// The bin of a band bound: its position truncated and clamped to [0, half].
// A position that is not a number (a bound divided by an infinite or zero bin
// width) takes the end of the band that the bound stands for.
sizenum BandBin(double position, sizenum half, sizenum ifNotANumber) {
    if (std::isnan(position)) return ifNotANumber;
    if (position <= 0.0) return 0;
    if (position >= static_cast<double>(half)) return half;
    return static_cast<sizenum>(position);
}

}  // namespace

errnum ToneSpectrum(const FFTTable* plan, const double* x, sizenum n, complexnum* spectrum, int32_t alternate) {
    Buffer<double> scaled;
    if (MakeBuffer(&scaled, n) != kSuccess) return kNoMemory;
    const double s = kTwoSqrt2 / static_cast<double>(n);
    if (alternate) {
        for (sizenum t = 0; t < n; ++t) scaled[t] = x[t] * (t % 2 ? -s : s);
    } else {
        for (sizenum t = 0; t < n; ++t) scaled[t] = x[t] * s;
    }
    errnum status = AllCosWinImpl(scaled.get(), n, 1, 0);
    if (status < 0) return status;
    return RealFFTSpectrum(plan, scaled.get(), reinterpret_cast<double*>(spectrum), n, 0);
}

errnum FindTonePeak(const complexnum* spectrum, sizenum n, const ToneSearchRange* range, TonePeakBins* peak,
                    double binWidthHz, double sampleRate) {
    const sizenum half = n / 2;
    sizenum first = 0;
    sizenum last = (n + 1) / 2 - 1;
    if (range) {
        const double nyquist = sampleRate * 0.5;
        const double e = std::fabs(range->searchWidthPercent) * 0.01 * sampleRate;
        const double lower = NotBelowZero(range->approxFrequency - e);
        const double upper = NotAbove(range->approxFrequency + e, nyquist);
        if (nyquist > lower && range->searchWidthPercent != 0.0 && upper > 0.0) {
            first = BandBin(lower / binWidthHz, half, 0);
            last = BandBin(upper / binWidthHz, half, half);
        }
    }
    sizenum peakBin = 0;
    double peakPower = 0.0;
    for (sizenum k = first; k <= last; ++k) {
        const double power = spectrum[k].re * spectrum[k].re + spectrum[k].im * spectrum[k].im;
        if (power > peakPower) {
            peakPower = power;
            peakBin = k;
        }
    }
    FillTonePeakBins(spectrum, n, peakBin > 0 ? peakBin - 1 : 0, peak);
    return kSuccess;
}

void FillTonePeakBins(const complexnum* spectrum, sizenum n, sizenum h, TonePeakBins* peak) {
    peak->firstBin = h;
    peak->firstBinFrequency = static_cast<double>(h) / static_cast<double>(n);
    peak->binWidth = 1.0 / static_cast<double>(n);
    for (int j = 0; j < 3; ++j) peak->bin[j] = spectrum[h + j];
}

bool ToneBinsMeetTheirMirror(const TonePeakBins& peak, sizenum n) {
    return n >= 5 && peak.firstBin + 2 >= (n + 1) / 2;
}

errnum SingleToneAnalysis(const double* x, sizenum n, const ToneSearchRange* range, double* frequency,
                          double* amplitude, double* phase, double dt) {
    // Every error leaves the three outputs 0; a success overwrites them.
    *frequency = 0.0;
    *amplitude = 0.0;
    *phase = 0.0;
    if (n < 3) return kSamplesBelowThree;
    if (dt <= 0.0) return kDtNotPositive;
    const HeldFFTTable plan(AcquireFFTTable(n));
    if (!plan) return kNoMemory;
    Buffer<complexnum> spectrum;
    if (MakeBuffer(&spectrum, n) != kSuccess) return kNoMemory;
    errnum status = ToneSpectrum(plan.get(), x, n, spectrum.get(), 0);
    if (status < 0) return status;

    TonePeakBins peak;
    const double length = static_cast<double>(n);
    FindTonePeak(spectrum.get(), n, range, &peak, 1.0 / (length * dt), 1.0 / dt);
    // A peak at the top of the spectrum is fitted at the bottom of the
    // spectrum of (-1)^t x[t]: a tone A sin(2 pi nu t + phi) becomes
    // A sin(2 pi (1/2 - nu) t + 180 - phi) there.
    const bool alternate = ToneBinsMeetTheirMirror(peak, n);
    if (alternate) {
        status = ToneSpectrum(plan.get(), x, n, spectrum.get(), 1);
        if (status < 0) return status;
        FillTonePeakBins(spectrum.get(), n, 0, &peak);
    }
    double nu, a, phi;
    ToneRefineFrequency(peak, n, &nu, &a, &phi);
    if (alternate) {
        nu = 0.5 - nu;
        phi = -phi;
    }
    *frequency = nu / dt;
    *amplitude = kSqrt2 * a;
    *phase = phi + 90.0;
    return kSuccess;
}

}  // namespace kozeb
