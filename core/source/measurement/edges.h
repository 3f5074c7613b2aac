// The edges of a two-level waveform between a low and a high reference level:
// each edge runs from one state to the other and records where it crossed
// both levels. Shared by the transition, edge-time and setup-time
// measurements.
#pragma once

#include <cstdint>

#include "ko_zeb.h"

namespace kozeb {

// One detected edge. first/second name the level passed first and second:
// low then high for a rising edge, high then low for a falling one. Indices
// are i + 1 for a crossing between samples i and i + 1; positions are
// fractional sample indices plus the detector's offset.
// firstIndex <= secondIndex holds for every stored edge.
struct nEdge {
    int32_t lowIndex;
    int32_t highIndex;
    int32_t firstIndex;
    int32_t secondIndex;
    floatnum lowCross;
    floatnum highCross;
    floatnum firstCross;
    floatnum secondCross;
    int32_t slope;  // 1 rising (began in the low state), 0 falling
};

constexpr int32_t kFallingEdge = 0;
constexpr int32_t kRisingEdge = 1;

// Lists the edges of y in order, at most maxEdges of them, into edges (room
// for maxEdges records). The waveform is in the low state once a sample lies
// at or below low, in the high state once one lies at or above high; each
// change of state starts an edge, which completes when it has crossed both
// levels (the last crossing of each level counts). A transition that has not
// crossed both levels by the end is not reported. An edge whose crossings come
// out of order, which only samples that are not finite can cause, is dropped.
// -20313 when low >= high (*count not written; NaN levels go on); maxEdges <= 0
// or n < 2 give *count = 0, status 0.
errnum EdgeTimes(floatnum offset, const floatnum* y, sizenum n, floatnum low, floatnum high, nEdge* edges,
                 int64_t maxEdges, sizenum* count);

}  // namespace kozeb
