// Where two waveforms sampled together cross each other.
#pragma once

#include <cstdint>

#include "ko_zeb.h"

namespace kozeb {

// Every crossing of a and b in sample order: times (t0 + offset) and values
// into lists of capacity entries (absent allowed when capacity <= 0). *count
// ends as the number of all crossings; -20170 when there are more than
// capacity (the first capacity are stored). Tests in this order: n <= 0
// -20312, dt <= 0 -20315 (a NaN dt passes), a or b missing -20312.
errnum FindCrossPoints(const floatnum* a, const floatnum* b, sizenum n, floatnum* times, floatnum* values,
                       intnum capacity, int32_t* count, floatnum t0, floatnum dt);

// Whether sample i completes a crossing. side: 0 before the first unequal
// sample, -1 while a < b, +1 while a > b (or either is NaN); touching: the
// waveforms were equal at the last sample seen. Both are updated.
bool DetectCrossPoint(const floatnum* a, const floatnum* b, sizenum i, floatnum* offset, floatnum* value,
                      int32_t* side, bool* touching, floatnum dt);

// The crossing between samples i - 1 and i: on sample i - 1 when the waveforms
// touched there, else where the two segments intersect. The offset is from t0.
errnum InterpolateCrossPoint(const floatnum* a, const floatnum* b, sizenum i, floatnum* offset, floatnum* value,
                             bool touchedBefore, floatnum dt);

// The entry of ascending times nearest target: ties to the later, a NaN
// target to the last. count >= 1.
errnum NearestCrossPoint(const floatnum* times, const floatnum* values, sizenum count, floatnum* time,
                         floatnum* value, floatnum target);

// The crossing of a and b nearest target: *found 1 with its time and value,
// or *found 0 and nothing else written when there is none. The statuses of
// FindCrossPoints, and -20001 when the lists cannot be allocated.
errnum NearestCrossPointSearch(const floatnum* a, const floatnum* b, sizenum n, floatnum* time, floatnum* value,
                               int32_t* found, floatnum t0, floatnum dt, floatnum target);

}  // namespace kozeb
