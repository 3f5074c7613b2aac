// The state of one variable-rate resampling stream, and the filter it carries.
//
// Times are stream positions in input samples. Inside the state a time is held
// relative to the first held sample (stream position minus `consumed`), which is
// its index in the block of a call: the held samples of a channel followed by
// the samples of the call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ko_zeb.h"

struct ResampleState {
    int32_t restart;         // the next kept time sets the spacing reference
    int32_t channelCount;    // at least 1
    int32_t keepEarlyTimes;  // 0: times whose filter reaches before position 0 are dropped
    int32_t filterDelay;     // samples the filter reaches back, fixed by the first call with times
    double* taps;            // the prototype: a symmetric Kaiser-windowed sinc, tapCount entries
    int32_t tapCount;        // odd
    double oversampling;     // L, a whole number >= 128: table entries per input sample
    int32_t adaptToSpacing;  // non-zero: the filter stretches with the spacing of the output times
    double lastTime;         // the previous output (or the reference for the first), relative
    int64_t consumed;        // stream position of the first held sample
    double* tail;            // held samples, channel-major, tailLength per channel
    size_t tailLength;
    double* pendingTimes;    // requested times not answered yet, relative, in request order
    size_t pendingCount;
    double referenceGap;     // with restart set: the first kept time minus its reference
    // The prototype by phase, for outputs whose taps lie a whole L apart:
    // phases[j * phaseLength + k] = taps[min(j + k*L, tapCount - 1)], j = 0..L.
    double* phases;
    int32_t phaseLength;
};
