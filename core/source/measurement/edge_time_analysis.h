// Reference-level crossing times of two chosen edges of one polarity.
#pragma once

#include <cstdint>

#include "ko_zeb.h"
#include "measurement/reference_levels.h"

namespace kozeb {

// Times of one edge: where it crosses the reference it passes first (rising:
// low), the other one, and the middle one.
struct EdgeCrossingTimes {
    floatnum first = 0.0, second = 0.0, middle = 0.0;
};

struct EdgeTimeResult {
    floatnum lowState = 0.0, highState = 0.0;
    EdgeCrossingTimes a, b;
};

// Edges a and b (from 1 among the edges of the polarity, 1 rising or 0
// falling; 0 skips one). The references are percentages of the amplitude
// above the low state with non-zero refUnits (r * amplitude * 0.01 + low) and
// are converted in place; the state levels reported are histogram levels.
// Statuses in order: n <= 0 -20312, dt <= 0 -20315, no waveform -20312, a or
// b negative -20323, the state-level errors, middle reference outside low ..
// high -20313, peak amplitude 0 -20309, edge list -20311, low reference not
// below high -20313, no such edge -20323; 20021 for a sparse state bin. On an
// error every result and reference is 0.
errnum EdgeTimeAnalysis(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method,
                        intnum refUnits, floatnum t0, floatnum dt, sizenum a, sizenum b, intnum polarity,
                        ReferenceLevels* refs, EdgeTimeResult* result);

}  // namespace kozeb
