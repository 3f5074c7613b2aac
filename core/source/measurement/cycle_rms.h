// Mean and RMS of a periodic two-level waveform over one chosen cycle or over
// all its whole cycles.
#pragma once

#include <cstdint>

#include "ko_zeb.h"
#include "measurement/reference_levels.h"

namespace kozeb {

struct CycleResult {
    floatnum mean = 0.0, rms = 0.0, cycleStart = 0.0, cycleEnd = 0.0;
    sizenum cycles = 0;  // whole cycles found (all-cycles form only)
};

// Over samples first .. end - 1 (end > first): mean and root mean square.
void MeanAndRMS(sizenum first, sizenum end, const floatnum* y, floatnum* rms, floatnum* mean);

// Cycle k (from 1): the period that begins with the k-th crossing pair of the
// middle reference (crossings counted once the waveform has entered a state),
// averaged over the whole samples nearest to it. The statuses of
// PulseAnalysis, and -20319 when the span holds no sample.
errnum CycleRMSOneCycle(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method,
                        intnum refUnits, floatnum t0, floatnum dt, sizenum k, ReferenceLevels* refs,
                        CycleResult* result);

// Every whole cycle from the first crossing of the middle reference: the
// statuses of the state levels, -20313, no waveform -20312, fewer than one
// whole cycle -20308, and -20319 when the span holds no sample.
errnum CycleRMSAllCycles(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, intnum method,
                         intnum refUnits, floatnum t0, floatnum dt, ReferenceLevels* refs, CycleResult* result);

}  // namespace kozeb
