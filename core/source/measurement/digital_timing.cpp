/*
 * Turns a stream of logic states into a list of timed transitions, then averages period and high
 * time over a stretch of them around the requested cycle. The remaining results are derived from
 * those two. The list is bounded by what that stretch can use, so scanning stops once it is full.
 * All results start as NaN, and a path that cannot measure one simply leaves it so.
 */
#include "measurement/digital_timing.h"

#include <algorithm>
#include <limits>

#include "common/status.h"
#include "measurement/measurement_entry.h"

namespace kozeb {
namespace {

struct DigitalTransition {
    floatnum time;
    int32_t rising;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

errnum DigitalTimingAnalysis(const uint8_t* states, sizenum len, const uint32_t* times, intnum cycle,
                             intnum window, DigitalTiming* timing) {
    *timing = {kNaN, kNaN, kNaN, kNaN, kNaN};
    if (cycle <= 0) return kInvalidEdgeNumber;
    const int64_t w = window > 0 ? window : 1;
    // Leaves room for the transition at index end below. Cycle 3 with window 2 gives 9 entries,
    // and end is 8.
    const int64_t capacity = 2 * static_cast<int64_t>(cycle) + w + 1;
    // A stream of len states changes at most len - 1 times.
    const int64_t room = CapToSamplePairs(capacity, len);
    Buffer<DigitalTransition> list;
    if (MakeMeasurementList(room, &list) != kSuccess) return kNoSpace;

    int64_t found = 0;
    for (sizenum i = 1; i < len && found < room; ++i) {
        const uint8_t before = states[i - 1], after = states[i];
        // Pairs with a state other than 0 or 1 match neither branch and add no transition.
        if (before == 1 && after == 0) {
            list[found++] = {static_cast<floatnum>(times[i]), 0};
        } else if (before == 0 && after == 1) {
            list[found++] = {static_cast<floatnum>(times[i]), 1};
        }
    }
    const DigitalTransition* t = list.get();
    if (found > 2 * static_cast<int64_t>(cycle)) {
        int64_t end = 2 * (static_cast<int64_t>(cycle) + w / 2);
        // Near the start the stretch is cut at the first transition: cycle 1 with window 4 gives
        // end 6 and start -2, raised to 0.
        const int64_t start = std::max<int64_t>(end - 2 * w, 0);
        // Falls back to the last even index found, 4 for six transitions. Since start is even too,
        // the stretch keeps an even number of intervals. It is never empty, because found exceeds
        // 2 * cycle and start lies below that.
        if (end >= found) end = (found - 1) / 2 * 2;
        double high = 0.0;
        for (int64_t k = start; k < end; ++k)
            if (t[k].rising) high += t[k + 1].time - t[k].time;
        // Two intervals make one period, hence the factor 2. Rising at 0, falling at 3 and rising
        // at 10 give period 10, high time 3 and duty 0.3.
        const double span = static_cast<double>(end - start);
        timing->period = 2.0 * (t[end].time - t[start].time) / span;
        timing->highTime = 2.0 * high / span;
        timing->duty = timing->highTime / timing->period;
        timing->frequency = 1.0 / timing->period;
        timing->lowTime = timing->period - timing->highTime;
        return kSuccess;
    }
    if (found == 2) {
        const double distance = t[1].time - t[0].time;
        // The first transition tells which level was held between the two.
        if (t[0].rising) {
            timing->highTime = distance;
        } else {
            timing->lowTime = distance;
        }
        return kPartialMeasurement;
    }
    return kNotEnoughEdges;
}

}  // namespace kozeb
