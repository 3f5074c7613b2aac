// The area of a waveform over one or all of its whole cycles between
// crossings of a reference level.
#pragma once

#include <cstdint>

#include "ko_zeb.h"

namespace kozeb {

struct AreaResult {
    floatnum level;      // the absolute reference level
    floatnum area;
    floatnum startTime;  // the crossing the span starts at, as a time
    floatnum endTime;
    int32_t cycles;      // whole cycles: (crossings - 1) / 2
};

// Tests in order: n <= 0 (-20312), dt <= 0 (-20315), no waveform (-20312),
// histSize <= 0 (-20317). With refUnits 1 the level (result->level on entry)
// is a percentage of the state-level amplitude above the low state; any other
// refUnits takes it as absolute. Crossings that are not finite numbers (from
// samples that are not) are left out; with fewer than 3 crossings, or cycle
// above the whole cycles there are, -20308. cycle <= 0 integrates over every
// whole cycle.
errnum AreaAnalysis(const floatnum* y, sizenum n, intnum cycle, intnum refUnits, intnum method, sizenum histSize,
                    intnum rule, AreaResult* result, floatnum t0, floatnum dt);

}  // namespace kozeb
