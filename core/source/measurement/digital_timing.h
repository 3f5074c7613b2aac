// Period, frequency, high and low time and duty cycle of a stream of logic
// states with time stamps.
#pragma once

#include <cstdint>

#include "ko_zeb.h"

namespace kozeb {

// The five timing results; every one is NaN where a measurement does not give it.
struct DigitalTiming {
    floatnum period, frequency, highTime, lowTime, duty;
};

// Collects the changes 0 -> 1 (rising) and 1 -> 0 (falling) of states, at
// most 2*cycle + w + 1 (w = window, at least 1), and measures over the
// changes 2*(cycle + w/2) - 2w .. 2*(cycle + w/2), shortened to what was
// found. With exactly two changes only their distance is known: warning
// 20354 with the high or low time alone. cycle <= 0 gives -20323, too few
// changes -20310, a list that cannot be allocated -20311; every result is
// NaN then.
errnum DigitalTimingAnalysis(const uint8_t* states, sizenum len, const uint32_t* times, intnum cycle,
                             intnum window, DigitalTiming* timing);

}  // namespace kozeb
