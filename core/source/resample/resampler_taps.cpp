#include "resample/resampler_taps.h"

#include "common/cpu_clones.h"

namespace kozeb {

namespace {

constexpr int kLanes = 8;

// taps[k] = a[k] + (b[k] - a[k]) * f: the interpolation between two table
// phases whose entries lie a whole oversampling factor apart.
KOZEB_CPU_CLONES
void InterpolatePhases(const double* a, const double* b, double f, int32_t count, double* taps) {
    for (int32_t k = 0; k < count; ++k) taps[k] = a[k] + (b[k] - a[k]) * f;
}

void InterpolateTable(const double* table, int32_t tableLength, double first, double step, int32_t count,
                      double* taps) {
    const double last = tableLength - 1;
    for (int32_t k = 0; k < count; ++k) {
        double p = first + k * step;
        if (p < 0) p = 0;  // the first position of a stretched filter may round just below 0
        if (p >= last) {
            taps[k] = table[tableLength - 1];
            continue;
        }
        const int32_t i = static_cast<int32_t>(p);
        taps[k] = table[i] + (table[i + 1] - table[i]) * (p - i);
    }
}

}  // namespace

void ResampleFillTaps(const ResampleState& state, const TapGeometry& geometry, double* taps) {
    const int32_t count = geometry.leftTaps + geometry.rightTaps;
    const int32_t l = static_cast<int32_t>(state.oversampling);
    if (geometry.step != state.oversampling) {
        InterpolateTable(state.taps, state.tapCount, geometry.firstPosition, geometry.step, count, taps);
        return;
    }
    double p = geometry.firstPosition;
    if (p < 0) p = 0;
    int32_t phase = static_cast<int32_t>(p);
    if (phase > l - 1) phase = l - 1;
    const double* a = state.phases + static_cast<int64_t>(phase) * state.phaseLength;
    InterpolatePhases(a, a + state.phaseLength, p - phase, count, taps);
}

KOZEB_CPU_CLONES
double ResampleDotTaps(const double* taps, const double* x, int32_t count, double step) {
    double acc[kLanes] = {};
    int32_t k = 0;
    for (; k + kLanes <= count; k += kLanes) {
        for (int l = 0; l < kLanes; ++l) acc[l] += taps[k + l] * x[k + l];
    }
    for (int l = 0; k + l < count; ++l) acc[l] += taps[k + l] * x[k + l];
    const double sum = ((acc[0] + acc[4]) + (acc[1] + acc[5])) + ((acc[2] + acc[6]) + (acc[3] + acc[7]));
    return step * sum;
}

}  // namespace kozeb
