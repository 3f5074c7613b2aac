// Exports of the variable-rate resampler: argument checks in the documented
// order, then the worker.
#include "common/status.h"
#include "resample/resampler_stream.h"

using namespace kozeb;

ResampleState* CreateResampleState(int64_t channels, intnum keepEarlyTimes, intnum adaptToSpacing,
                                   floatnum attenuation, floatnum cutoff) {
    // The count is tested while still 64 bits wide, since the cast below narrows it; zero and
    // negative counts give null.
    if (!CountsFit(channels) || channels < 1) return nullptr;
    return NewResampleState(static_cast<int32_t>(channels), keepEarlyTimes, adaptToSpacing, attenuation, cutoff);
}

void ResetResampleState(ResampleState* state) {
    if (state) ResetResampleStream(state);
}

errnum ResampleVariable(const floatnum* y, int64_t n, const floatnum* t, int64_t m, floatnum** xOut,
                        floatnum** yOut, int64_t* count, ResampleState* state) {
    // A null y or t passes as long as its own count is not positive.
    if ((!y && n > 0) || (!t && m > 0) || !xOut || !yOut || !count || !state) return kNullReferences;
    if (n < 0 || m < 0) return kSamplesNegative;
    // count brings the array size in and takes the output count back, so it is read before being
    // zeroed. The returns above leave it untouched; overflow and unsorted times report 0.
    const int64_t arraysSize = *count;
    *count = 0;
    if (!CountsFit(n, m)) return kOverflow;
    if (!TimesAscending(t, static_cast<sizenum>(m))) return kTimesNotAscending;
    return ResampleStream(state, y, static_cast<sizenum>(n), t, static_cast<sizenum>(m), xOut, yOut, arraysSize,
                          count);
}

void DestroyResampleState(ResampleState* state, floatnum* xArr, floatnum* yArr) {
    if (state) FreeResampleState(state, xArr, yArr);
}
