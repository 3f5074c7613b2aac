// The resampler's prototype filter and the geometry of its taps.
#pragma once

#include <cstdint>

#include "ko_zeb.h"
#include "resample/resampler_state.h"

namespace kozeb {

// The design of a prototype table from the caller's attenuation (dB) and
// cutoff (cycles per input sample). valid is false for a cutoff that is not a
// number and for an oversampling factor or table length outside the 32-bit
// range.
struct ResampleFilterDesign {
    bool valid;
    int32_t tapCount;      // N, odd
    int32_t oversampling;  // L
    double beta;           // Kaiser parameter
    double cutoff;         // fc of the sinc, in table units with fs = L
};
ResampleFilterDesign DesignResampleFilter(int32_t adaptToSpacing, double attenuation, double cutoff);

// The truncated ideal low-pass of n taps: h[k] = sin(w (k - M/2)) / (pi (k - M/2)),
// M = n - 1, w = 2 pi fc / fs, the centre of an odd length w / pi.
// -20021 for n <= 0, -20020 for fc > fs/2, -20023 for fs <= 0 or fc <= 0.
errnum DesignWindowedSincFIR(sizenum n, double* h, double fs, double fc);

// Where the taps of one output fall: for an output at b + fraction (b whole,
// 0 <= fraction < 1) the input samples b - leftTaps + 1 ... b + rightTaps
// contribute, sample j with the table value at position
// (tapCount - 1)/2 + step (j - b - fraction); firstPosition is that of the
// first. ratio is the output spacing (values up to 1, and NaN, count as 1).
struct TapGeometry {
    int32_t leftTaps;
    int32_t rightTaps;
    double step;
    double firstPosition;
};
TapGeometry ResampleTapGeometry(int32_t tapCount, int32_t oversampling, double ratio, double fraction);

// Builds the table and its phase layout into a fresh state; false when memory
// runs out or the window cannot be applied (nothing is left allocated).
bool BuildResampleFilter(ResampleState* state, const ResampleFilterDesign& design);

}  // namespace kozeb
