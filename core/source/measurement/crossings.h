// Where a waveform crosses a level: the interpolated position of one
// crossing, the mid-level crossings with hysteresis, every crossing of one
// threshold, and the growable lists that hold them.
//
// Positions are fractional sample indices: i + f (0 <= f <= 1) lies between
// samples i and i + 1; some searches add an offset chosen by their caller.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "ko_zeb.h"

namespace kozeb {

// Lists that grow do so by this many entries at a time.
constexpr sizenum kListGrowth = 512;

// i + offset + (y[i] - level) / (y[i] - y[i + 1]): where the segment from
// sample i to sample i + 1 meets level. A flat pair (difference exactly 0)
// divides by 1, so a pair lying on the level gives i + offset; a NaN stays NaN.
inline floatnum CrossingPosition(const floatnum* y, sizenum i, floatnum level, floatnum offset) {
    double d = y[i] - y[i + 1];
    if (d == 0.0) d = 1.0;
    return static_cast<double>(i) + offset + (y[i] - level) / d;
}

// One mid-level crossing found by FindLevelCrossings.
struct LevelCrossing {
    floatnum position;  // fractional sample index plus the caller's offset
    int32_t state;      // 1: recorded in the low state (rising), 0: in the high state (falling)
    int32_t index;      // the sample after the crossing (i + 1)
};

// Crossings of level with hysteresis: after a crossing recorded in one state
// the next is recorded only once the waveform has entered the other state
// (reached level - halfWidth or below, or level + halfWidth or above; with
// halfWidth 0 it must pass the level itself, a sample on the level enters
// neither state). fromStart != 0 also counts the first crossing before the
// waveform first enters a state, and passes over a flat run lying on the
// level to take the pair that leaves it.
//
// capacity > 0: *list has room for capacity records and the search stops when
// it is full. capacity == 0: *list (NULL or from the malloc family) grows by
// 512 records whenever full and belongs to the caller, who frees it; when it
// cannot grow it is freed, set to NULL, *count = 0 and -20001 is returned.
// n < 2 or capacity < 0: *count = 0, status 0.
errnum FindLevelCrossings(const floatnum* y, sizenum n, LevelCrossing** list, sizenum capacity, sizenum* count,
                          intnum fromStart, floatnum offset, floatnum level, floatnum halfWidth);

// A growable list of positions (no offset); it owns its block.
struct ThresholdCrossingList {
    floatnum* positions = nullptr;
    sizenum count = 0;
    sizenum capacity = 0;

    ThresholdCrossingList() = default;
    ThresholdCrossingList(const ThresholdCrossingList&) = delete;
    ThresholdCrossingList& operator=(const ThresholdCrossingList&) = delete;
    ~ThresholdCrossingList() { std::free(positions); }
};

// Every crossing of level, in sample order. Each sample lies below, on, or
// above the level (a NaN counts as above). Recorded: the interpolated position
// where the waveform passes from one side to the other; the last index of a
// run on the level when the waveform leaves it (to either side); the last
// sample itself when it lies on the level. Entering the level records nothing.
// The list is emptied first. -20001 when the list cannot grow (the list is
// then empty and released); n <= 0 gives status 0 and no crossing.
errnum FindThresholdCrossings(const floatnum* y, sizenum n, ThresholdCrossingList* list, floatnum level);

// Reallocates a (then b, when given) to capacity + 512 entries; capacity rises
// only when both succeed. -20001 on a failure, the arrays grown so far kept.
errnum GrowBuffers(floatnum** a, floatnum** b, sizenum* capacity);

// Appends valueA to a (and valueB to b when b is given), growing first when
// count >= capacity.
errnum AppendValue(floatnum** a, floatnum** b, sizenum* count, sizenum* capacity, floatnum valueA,
                   floatnum valueB);

}  // namespace kozeb
