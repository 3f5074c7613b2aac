// Where an edge crosses a level between its two reference crossings; shared
// by the edge-time and setup-time measurements.
#pragma once

#include "ko_zeb.h"
#include "measurement/crossings.h"
#include "measurement/edges.h"

namespace kozeb {

// The first sample pair (j, j + 1), j from edge.firstIndex - 1 up to
// edge.secondIndex - 1, that meets level, and the interpolated position there
// (no offset). False when no pair meets it, which only samples that are not
// finite, or a level outside the edge's span, can cause.
inline bool EdgeLevelCrossing(const floatnum* y, const nEdge& edge, floatnum level, floatnum* position) {
    for (sizenum j = edge.firstIndex - 1; j < edge.secondIndex; ++j) {
        if ((y[j] - level) * (y[j + 1] - level) <= 0.0) {
            *position = CrossingPosition(y, j, level, 0.0);
            return true;
        }
    }
    return false;
}

}  // namespace kozeb
