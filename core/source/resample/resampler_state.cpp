/*
 * Creates, resets and frees a stream's state. Creation checks the design before allocating, zeroes
 * the block, builds the filter and finishes with a reset, so a failed build has only the block
 * left to release. Reset replaces the held samples and pending times, while the filter tables last
 * until the state is freed.
 */
#include <cstring>

#include "common/memory.h"
#include "resample/resampler_filter.h"
#include "resample/resampler_memory.h"
#include "resample/resampler_stream.h"

namespace kozeb {

ResampleState* NewResampleState(int32_t channels, int32_t keepEarlyTimes, int32_t adaptToSpacing,
                                double attenuation, double cutoff) {
    const ResampleFilterDesign design = DesignResampleFilter(adaptToSpacing, attenuation, cutoff);
    if (!design.valid) return nullptr;
    ResampleState* state = resample::AllocResampleArray<ResampleState>(1);
    if (!state) return nullptr;
    // The reset below frees tail and pendingTimes, so neither may hold an indeterminate pointer.
    std::memset(state, 0, sizeof *state);
    if (!BuildResampleFilter(state, design)) {
        FreeBuffer(state);
        return nullptr;
    }
    state->channelCount = channels;
    state->keepEarlyTimes = keepEarlyTimes;
    state->adaptToSpacing = adaptToSpacing;
    state->filterDelay = 0;
    ResetResampleStream(state);
    return state;
}

void ResetResampleStream(ResampleState* state) {
    FreeBuffer(state->tail);
    FreeBuffer(state->pendingTimes);
    state->tail = nullptr;
    state->tailLength = 0;
    state->pendingTimes = nullptr;
    state->pendingCount = 0;
    // Provisional: with restart set, the first kept time replaces it, so time 5 with gap 1 gives
    // 4.
    state->lastTime = -1.0;
    state->consumed = 0;
    state->restart = 1;
    state->referenceGap = 1.0;
}

void FreeResampleState(ResampleState* state, double* times, double* values) {
    FreeBuffer(state->taps);
    FreeBuffer(state->phases);
    FreeBuffer(state->tail);
    FreeBuffer(state->pendingTimes);
    FreeBuffer(times);
    // One array may serve as both, and must be freed once.
    if (values != times) FreeBuffer(values);
    FreeBuffer(state);
}

bool TimesAscending(const double* t, sizenum m) {
    for (sizenum i = 0; i + 1 < m; ++i) {
        if (t[i] >= t[i + 1]) return false;
    }
    return true;
}

}  // namespace kozeb
