// Sine, triangle and square waves whose phase the caller carries between calls.
#include <cmath>

#include "common/status.h"
#include "signalgen/waveforms.h"

namespace kozeb {

double ReducePhase(double theta) {
    double r = theta - std::floor(theta / 360.0) * 360.0;
    if (r < 0.0) r += 360.0;
    return r == 360.0 ? 0.0 : r;
}

errnum SineWaveGen(sizenum n, floatnum* phase, floatnum* out, floatnum amplitude, floatnum frequency) {
    if (n <= 0) return kSamplesNotPositive;
    const double phi = *phase * kRadiansPerDegree;
    const double w = kTwoPi * frequency;
    const double twoSinW = 2.0 * std::sin(w);
    const double bound = std::fabs(amplitude);
    out[0] = amplitude * std::sin(phi);
    // The cosine track of the recurrence: t0 for sample k-2, t1 for k-1.
    double t0 = amplitude * std::cos(phi);
    double t1 = 0.0;
    if (n >= 2) {
        out[1] = amplitude * std::sin(phi + w);
        t1 = amplitude * std::cos(phi + w);
    }
    // sin(x + w) = sin(x - w) + 2 sin(w) cos(x); cos(x + w) = cos(x - w) - 2 sin(w) sin(x).
    for (int64_t k = 2; k < n; ++k) {
        double s = out[k - 2] + twoSinW * t1;
        if (s > bound) {
            s = bound;
        } else if (s < -bound) {
            s = -bound;
        }
        out[k] = s;
        const double t = t0 - twoSinW * out[k - 1];
        t0 = t1;
        t1 = t;
    }
    *phase = ReducePhase(frequency * 360.0 * n + *phase);
    return kSuccess;
}

errnum SinePatternGen(sizenum n, floatnum* out, floatnum amplitude, floatnum phase, floatnum cycles) {
    if (n <= 0) return kSamplesNotPositive;
    double localPhase = phase;
    return SineWaveGen(n, &localPhase, out, amplitude, cycles / n);
}

namespace {

// The phase of sample k, computed afresh from the phase on entry.
inline double SamplePhase(int64_t k, double frequency, double phi0) {
    return (static_cast<double>(k) * 360.0) * frequency + phi0;
}

// One period of the unit triangle: 0 at 0 degrees, 1 at 90, -1 at 270.
inline double UnitTriangle(double theta) {
    double r = theta - std::floor(theta / 360.0) * 360.0;
    if (r < 0.0) r += 360.0;
    if (r == 360.0) return 0.0;
    const double p = r * 0.005555555555555556;
    if (p < 0.5) return 2.0 * p;
    if (p < 1.5) return 2.0 * (1.0 - p);
    return 2.0 * (p - 2.0);  // also carries a NaN
}

}  // namespace

errnum TriangleWaveGen(sizenum n, floatnum* phase, floatnum* out, floatnum amplitude, floatnum frequency) {
    if (n <= 0) return kSamplesNotPositive;
    const double phi0 = *phase;
    for (int64_t k = 0; k < n; ++k) out[k] = UnitTriangle(SamplePhase(k, frequency, phi0)) * amplitude;
    *phase = ReducePhase(SamplePhase(n, frequency, phi0));
    return kSuccess;
}

errnum SquareWaveGen(sizenum n, floatnum* phase, floatnum* out, floatnum amplitude, floatnum frequency,
                     floatnum duty) {
    if (n <= 0) return kSamplesNotPositive;
    // Degrees of each period spent at +amplitude; a NaN duty takes the last branch.
    const double high = duty < 0.0 ? 0.0 : duty > 100.0 ? 360.0 : duty * 3.6;
    const double phi0 = *phase;
    for (int64_t k = 0; k < n; ++k) {
        out[k] = ReducePhase(SamplePhase(k, frequency, phi0)) < high ? amplitude : -amplitude;
    }
    *phase = ReducePhase(SamplePhase(n, frequency, phi0));
    return kSuccess;
}

}  // namespace kozeb
