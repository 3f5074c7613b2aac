// The extremes of a waveform with the times of their first occurrences.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// max, min, peakToPeak = max - min, and the times index*dt + t0 of the first
// maximum and the first minimum. n <= 0: -20312 with every output 0.
errnum ExtremesWithTimes(const floatnum* y, sizenum n, floatnum* max, floatnum* min, floatnum* peakToPeak,
                         floatnum* maxTime, floatnum* minTime, floatnum t0, floatnum dt);

}  // namespace kozeb
