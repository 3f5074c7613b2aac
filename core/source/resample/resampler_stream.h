// The life of a resampling stream: creation, reset, one call, the end.
#pragma once

#include <cstdint>

#include "ko_zeb.h"
#include "resample/resampler_state.h"

namespace kozeb {

// A new state with its filter, reset and ready for a first call; NULL when the
// design is invalid or memory runs out.
ResampleState* NewResampleState(int32_t channels, int32_t keepEarlyTimes, int32_t adaptToSpacing,
                                double attenuation, double cutoff);

// Starts a new stream on the same filter: held samples and pending times go,
// positions count from 0 again; the filter and filterDelay stay.
void ResetResampleStream(ResampleState* state);

// Releases the state with everything it owns, and the caller's two arrays.
void FreeResampleState(ResampleState* state, double* times, double* values);

// False when some t[i] >= t[i + 1] (a comparison with NaN never fails).
bool TimesAscending(const double* t, sizenum m);

// One call: appends n samples per channel (channel c at y + c n) and answers,
// in request order, the pending times and then the m new ones as far as the
// samples so far allow. *xOut and *yOut are the caller's arrays, sized for
// arraysSize outputs: reused when the number of outputs equals it, else
// replaced by new ones from malloc. Everything is allocated before anything
// changes: on -20001 the state and the caller's arrays are as they were and
// *count stays 0.
errnum ResampleStream(ResampleState* state, const double* y, sizenum n, const double* t, sizenum m,
                      double** xOut, double** yOut, int64_t arraysSize, int64_t* count);

}  // namespace kozeb
