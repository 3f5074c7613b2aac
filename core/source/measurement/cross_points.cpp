// Cross points of two waveforms: all of them into the caller's lists, or the
// one nearest a given time.
#include "measurement/cross_points.h"

#include <cmath>
#include <cstdint>

#include "common/memory.h"
#include "common/status.h"
#include "measurement/result_sink.h"

namespace kozeb {

// Called by DetectCrossPoint once two samples are known to lie on opposite sides. It reads samples
// i - 1 and i, so i must be at least 1.
errnum InterpolateCrossPoint(const floatnum* a, const floatnum* b, sizenum i, floatnum* offset, floatnum* value,
                             bool touchedBefore, floatnum dt) {
    // Sample i - 1 is itself the crossing here. Taking it directly gives its exact time and value,
    // which the general formulas would reach only up to rounding.
    if (touchedBefore) {
        *offset = dt * (i - 1);
        *value = a[i - 1];
        return kSuccess;
    }
    // The change of b - a over the interval. Its ends have opposite signs here, so it is not zero.
    // With a going 0 to 4 and b going 3 to 1, d is -6, the offset is dt * (i - 0.5) and the value
    // is (0 * 1 - 4 * 3) / -6 = 2.
    const double d = (b[i] - b[i - 1]) - (a[i] - a[i - 1]);
    *offset = dt * (i - (b[i] - a[i]) / d);
    *value = (a[i - 1] * b[i] - a[i] * b[i - 1]) / d;
    return kSuccess;
}

// Works as a small state machine: the caller starts side at 0 and touching at false, then passes
// every sample in order. A crossing is reported on the first unequal sample after it, never on an
// equal one.
bool DetectCrossPoint(const floatnum* a, const floatnum* b, sizenum i, floatnum* offset, floatnum* value,
                      int32_t* side, bool* touching, floatnum dt) {
    // An equal sample leaves side alone, so the side held before a run of equal samples is still
    // there to compare when the run ends.
    if (a[i] == b[i]) {
        *touching = true;
        return false;
    }
    const int32_t previousSide = *side;
    const bool touchedBefore = *touching;
    *touching = false;
    *side = a[i] < b[i] ? -1 : 1;
    // For a - b of -1, 0, 0, 2 the crossing is reported at i = 3 and placed on sample 2. For -1,
    // 0, -2 the side is unchanged, so a mere touch is no crossing.
    if (i == 0 || previousSide == 0 || previousSide == *side) return false;
    InterpolateCrossPoint(a, b, i, offset, value, touchedBefore, dt);
    return true;
}

errnum FindCrossPoints(const floatnum* a, const floatnum* b, sizenum n, floatnum* times, floatnum* values,
                       intnum capacity, int32_t* count, floatnum t0, floatnum dt) {
    *count = 0;
    if (n <= 0) return kNoWaveform;
    if (dt <= 0.0) return kWaveformDtNotPositive;
    if (!a || !b) return kNoWaveform;
    ResultSink<floatnum, floatnum> sink(times, values, capacity);
    int32_t side = 0;
    bool touching = false;
    // The loop runs to the last sample even when the lists are full, because
    // NearestCrossPointSearch sizes its second attempt from the full count.
    for (sizenum i = 0; i < n; ++i) {
        double offset = 0.0, value = 0.0;
        if (DetectCrossPoint(a, b, i, &offset, &value, &side, &touching, dt)) sink.Add(t0 + offset, value);
    }
    *count = sink.Count();
    return sink.Status();
}

errnum NearestCrossPoint(const floatnum* times, const floatnum* values, sizenum count, floatnum* time,
                         floatnum* value, floatnum target) {
    // If the target is outside the times or NaN, the bisection is skipped and these two ends go
    // straight to the final comparison, which then picks the right one.
    sizenum lo = 0, hi = count - 1;
    if (!(target <= times[0] || std::isnan(target) || times[hi] <= target)) {
        // Keeps times[lo] <= target < times[hi] and halves the gap until the two are neighbours.
        while (hi > lo + 1) {
            const sizenum mid = lo + (hi - lo) / 2;
            if (times[mid] == target) {
                lo = mid;
                break;
            }
            if (times[mid] > target) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
    }
    // The differences are signed, so a target before the first time selects lo and one past the
    // last selects hi. Between times 1 and 4, target 2.5 compares 1.5 > 1.5, which is false, so
    // the tie goes to hi.
    const sizenum chosen = times[hi] - target > target - times[lo] ? lo : hi;
    *time = times[chosen];
    *value = values[chosen];
    return kSuccess;
}

errnum NearestCrossPointSearch(const floatnum* a, const floatnum* b, sizenum n, floatnum* time, floatnum* value,
                               int32_t* found, floatnum t0, floatnum dt, floatnum target) {
    // A first guess at the room the crossings need; one more search at the
    // exact count when it was too small.
    int32_t capacity = n <= 99 ? 10 : n <= 1009 ? static_cast<int32_t>(n / 10) : 100;
    Buffer<floatnum> times, values;
    if (MakeBuffer(&times, capacity) != kSuccess || MakeBuffer(&values, capacity) != kSuccess) return kNoMemory;
    int32_t count = 0;
    errnum search = FindCrossPoints(a, b, n, times.get(), values.get(), capacity, &count, t0, dt);
    // The failed search still left the full number of crossings in count, so the repeat over the
    // same samples has exactly the room it needs.
    if (search == kListTooShort) {
        capacity = count;
        if (MakeBuffer(&times, capacity) != kSuccess || MakeBuffer(&values, capacity) != kSuccess) {
            return kNoMemory;
        }
        search = FindCrossPoints(a, b, n, times.get(), values.get(), capacity, &count, t0, dt);
    }
    if (search < 0) return search;
    if (count >= 1) {
        *found = 1;
        // The crossings were found in sample order and dt <= 0 was refused, which gives the
        // ascending times that the bisection relies on.
        NearestCrossPoint(times.get(), values.get(), count, time, value, target);
    }
    return kSuccess;
}

}  // namespace kozeb

using namespace kozeb;

errnum CrossPointAll(const floatnum* a, const floatnum* b, int64_t n, floatnum* times, floatnum* values,
                     intnum capacity, int32_t* count, floatnum t0, floatnum dt) {
    // Tested before n is narrowed to sizenum. It also precedes the test for missing outputs, hence
    // the check on each pointer before it is cleared.
    if (!CountsFit(n)) {
        if (count) *count = 0;
        return kOverflow;
    }
    if (!count) return kMissingArray;
    // With no capacity the lists may be absent, which lets a caller ask for the count alone.
    if (capacity > 0 && (!times || !values)) {
        *count = 0;
        return kMissingArray;
    }
    const errnum status = FindCrossPoints(a, b, static_cast<sizenum>(n), times, values, capacity, count, t0, dt);
    // A list that is too short keeps its count, so the caller can learn the room needed; other
    // errors report none.
    if (status < 0 && status != kListTooShort) *count = 0;
    return status;
}

errnum CrossPoint(const floatnum* a, const floatnum* b, int64_t n, floatnum* time, floatnum* value, int32_t* found,
                  floatnum t0, floatnum dt, floatnum target) {
    if (!CountsFit(n)) {
        if (time) *time = 0.0;
        if (value) *value = 0.0;
        if (found) *found = 0;
        return kOverflow;
    }
    if (!time || !value || !found) return kMissingArray;
    *found = 0;
    const errnum status = NoThrow(
        [&] { return NearestCrossPointSearch(a, b, static_cast<sizenum>(n), time, value, found, t0, dt, target); });
    // Errors clear all three outputs, whereas a successful search without a crossing leaves time
    // and value as the caller had them.
    if (status < 0) {
        *time = *value = 0.0;
        *found = 0;
    }
    return status;
}
