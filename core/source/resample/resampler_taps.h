// The taps of one output and its value.
#pragma once

#include <cstdint>

#include "resample/resampler_filter.h"
#include "resample/resampler_state.h"

namespace kozeb {

// Fills leftTaps + rightTaps taps: the table interpolated linearly at
// firstPosition, firstPosition + step, ...; a position past the last entry
// takes the last entry, and one that rounds below 0 reads entry 0.
void ResampleFillTaps(const ResampleState& state, const TapGeometry& geometry, double* taps);

// step * sum of taps[k] * x[k] over k < count, in a fixed order of partial
// sums, so the same taps and samples give the same value bit for bit.
double ResampleDotTaps(const double* taps, const double* x, int32_t count, double step);

// The value of one output of a single channel: ResampleDotTaps of the taps
// ResampleFillTaps gives, bit for bit, without storing the taps where it can.
// taps is scratch of leftTaps + rightTaps doubles.
double ResampleOneOutput(const ResampleState& state, const TapGeometry& geometry, const double* x, double* taps);

}  // namespace kozeb
