// Peaks (or valleys) that rise above (or fall below) their surroundings by
// more than a given excursion.
#pragma once

#include <cstdint>

#include "ko_zeb.h"

namespace kozeb {

// Scans y once. A sample is a candidate when it lies more than `excursion`
// beyond the lowest (valleys: highest) value since the last peak and, with
// useThreshold, beyond threshold + excursion; it becomes a peak when the
// waveform comes back by more than the excursion before it goes beyond the
// candidate. polarity: 0 peaks, 1 valleys. The first `capacity` peaks are
// stored; *count is the number of all of them, with -20170 when that is more
// than capacity. n < 3 gives -20008, a polarity other than 0 or 1 -20061.
errnum ExcursionPeakAnalysis(const floatnum* y, sizenum n, uint8_t useThreshold, intnum polarity,
                             int32_t* indices, floatnum* values, intnum capacity, int32_t* count,
                             floatnum threshold, floatnum excursion);

}  // namespace kozeb
