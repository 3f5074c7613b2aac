// The setup time between a data waveform and a clock waveform sampled
// together: the rising data edge nearest a reference sample and the rising
// clock edge after it.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// Low, middle and high reference levels of one waveform.
struct WaveformReferences {
    floatnum low, middle, high;
};

struct SetupTimeResult {
    floatnum dataThreshold = 0.0, clockThreshold = 0.0, dataEdgeTime = 0.0, clockEdgeTime = 0.0;
};

// With refUnits 1 the references are percentages of each waveform's own
// amplitude above its low state (r * amplitude * 0.01 + low); any other
// value takes them as absolute. The thresholds are the middle references;
// they are not compared with the others. The data edge is the rising edge
// whose threshold crossing lies nearest refIndex (the earlier of two equally
// near); the clock edge the rising clock edge after it whose threshold
// crossing lies nearest refIndex, found the same way. Statuses in order:
// n <= 0 -20312, dt <= 0 -20315, no data or clock -20312, histSize <= 0
// -20317, refIndex outside 0 .. n-1 -20017, histogram -20311, the state-level
// errors, crossing lists -20001, no threshold crossing -20308, edge list
// -20311, low reference not below high -20313, no such edge -20308. The
// state levels' warning is not passed on. On an error every result is 0.
errnum SetupTimeAnalysis(const floatnum* data, const floatnum* clock, sizenum n, intnum refUnits, intnum method,
                         sizenum histSize, floatnum t0, floatnum dt, WaveformReferences dataRefs,
                         WaveformReferences clockRefs, sizenum refIndex, SetupTimeResult* result);

}  // namespace kozeb
