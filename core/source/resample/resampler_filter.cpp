/*
 * Turns an attenuation and a cutoff into a Kaiser-windowed sinc low-pass filter, sampled many
 * times per input sample, and lays it out for the resampler. DesignResampleFilter works out the
 * numbers only; BuildResampleFilter expects a design marked valid, computes the taps and stores
 * them in the state, both in order and grouped by phase. ResampleTapGeometry tells which taps one
 * output at a fractional position uses.
 */
#include "resample/resampler_filter.h"

#include <algorithm>
#include <cmath>

#include "common/math_constants.h"
#include "common/status.h"
#include "resample/resampler_memory.h"
#include "window/kaiser_window.h"

namespace kozeb {

namespace {

constexpr double kDefaultCutoff = 0.4536;
constexpr int32_t kMinOversampling = 128;

// The attenuation in force and the exponent of the oversampling factor.
void AttenuationAndExponent(double requested, double* attenuation, double* exponent) {
    if (requested <= 0) {
        *attenuation = 120;
        *exponent = 3;
    } else if (requested > 48) {
        *attenuation = requested;
        *exponent = requested / 40;
    } else {  // (0, 48], or not a number
        *attenuation = 48;
        *exponent = 1.2;
    }
}

// The argument is 1.02 times at least 48, so it stays above 21 and pow never sees a negative base.
double KaiserBeta(double attenuation) {
    if (attenuation <= 50) {
        return 0.5842 * std::pow(attenuation - 21, 0.4) + 0.07886 * (attenuation - 21);
    }
    return 0.1102 * (attenuation - 8.7);
}

}  // namespace

ResampleFilterDesign DesignResampleFilter(int32_t adaptToSpacing, double attenuation, double cutoff) {
    ResampleFilterDesign design{};
    double c = cutoff;
    if (c >= 0.49 || c <= 0) c = kDefaultCutoff;
    // NaN fails both comparisons above, so it is caught here and leaves the design invalid.
    if (std::isnan(c)) return design;
    double a = 0, exponent = 0;
    AttenuationAndExponent(attenuation, &a, &exponent);
    const double oversampling = std::ceil(std::pow(10.0, exponent));
    if (!(oversampling <= INT32_MAX)) return design;
    // An attenuation of 80 gives 10^2 = 100, raised to 128; the default of 120 gives 1000.
    const int32_t l = std::max(kMinOversampling, static_cast<int32_t>(oversampling));
    const double margined = 1.02 * a;
    const double stopEdge = adaptToSpacing ? 0.5 : 1 - c;
    const double transition = (stopEdge - c) / l;
    const double d = (margined - 7.95) / 14.36;
    // A quotient of 10.2 gives 2 * ceil(4.6) + 1 = 11.
    const double length = 2 * std::ceil((d / transition - 1) / 2) + 1;  // the smallest odd >= d / transition
    if (!(length <= INT32_MAX)) return design;
    design.valid = true;
    design.tapCount = static_cast<int32_t>(length);
    design.oversampling = l;
    design.beta = KaiserBeta(margined);
    design.cutoff = (stopEdge + c) / 2;
    return design;
}

errnum DesignWindowedSincFIR(sizenum n, double* h, double fs, double fc) {
    if (n <= 0) return kOrderNotPositive;
    if (fc > fs / 2) return kCutoffOutOfRange;
    if (fs <= 0 || fc <= 0) return kBandEdgesInvalid;
    const double w = 2 * kPi * fc / fs;
    const double half = (n - 1) / 2.0;
    for (sizenum k = 0; k < n / 2; ++k) {
        const double m = k - half;
        h[k] = h[n - 1 - k] = std::sin(w * m) / (kPi * m);
    }
    // The centre tap is the limit of the quotient at m = 0; for even n, m is never 0.
    if (n % 2 == 1) h[n / 2] = w / kPi;
    return kSuccess;
}

TapGeometry ResampleTapGeometry(int32_t tapCount, int32_t oversampling, double ratio, double fraction) {
    const double l = oversampling;
    const double stretch = ratio > 1 ? std::min(ratio, l) : 1.0;  // NaN counts as 1
    // The cap on stretch keeps this step at 1 or more. With 9 taps, L = 4, ratio 1 and fraction
    // 0.25, centre and step are both 4, giving one tap on each side, at positions 3 and 7.
    const double s = l / stretch;
    const double centre = (tapCount - 1) / 2;
    TapGeometry g;
    g.step = s;
    g.leftTaps = static_cast<int32_t>(std::floor((centre - fraction * s) / s)) + 1;
    g.rightTaps = static_cast<int32_t>(std::floor((fraction * s + centre) / s));
    g.firstPosition = centre - fraction * s - s * (g.leftTaps - 1);
    return g;
}

bool BuildResampleFilter(ResampleState* state, const ResampleFilterDesign& design) {
    const int32_t n = design.tapCount;
    const int32_t l = design.oversampling;
    double* taps = resample::AllocResampleArray<double>(n);
    if (!taps) return false;
    DesignWindowedSincFIR(n, taps, l, design.cutoff);
    if (ApplyPeriodicKaiserWindow(taps, n - 1, design.beta) != kSuccess) {
        FreeBuffer(taps);
        return false;
    }
    // The window spans n - 1 taps, so the last one is copied from its mirror image to keep the
    // filter symmetric.
    taps[n - 1] = taps[0];

    // Taps a whole L apart, by phase: at most 2 floor(centre / L) + 2 of them
    // per output, and the next phase of the last (phase L) for interpolation.
    const int64_t centre = (n - 1) / 2;
    const int32_t phaseLength = static_cast<int32_t>(2 * (centre / l) + 3);
    double* phases = resample::AllocResampleArray<double>(int64_t{l + 1} * phaseLength);
    if (!phases) {
        FreeBuffer(taps);
        return false;
    }
    for (int64_t j = 0; j <= l; ++j) {
        for (int64_t k = 0; k < phaseLength; ++k) {
            // With 9 taps and L = 4, phase 1 holds taps 1, 5, 8, 8, 8: indices past the end repeat
            // the last tap.
            phases[j * phaseLength + k] = taps[std::min<int64_t>(j + k * l, n - 1)];
        }
    }
    // Nothing is stored before both allocations have succeeded, so a false return leaves the state
    // as it was.
    state->taps = taps;
    state->tapCount = n;
    state->oversampling = l;
    state->phases = phases;
    state->phaseLength = phaseLength;
    return true;
}

}  // namespace kozeb
