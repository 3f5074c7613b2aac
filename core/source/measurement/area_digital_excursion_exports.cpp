// Exports of the area between level crossings, the timing of logic streams
// and the excursion peak search: range test, pointer checks, one worker.
#include "common/status.h"
#include "measurement/area_analysis.h"
#include "measurement/digital_timing.h"
#include "measurement/excursion_peaks.h"

using namespace kozeb;

errnum Area(const floatnum* y, int64_t n, intnum cycle, intnum refUnits, intnum method, int64_t histSize,
            intnum rule, floatnum* levelOut, floatnum* area, floatnum* startTime, floatnum* endTime,
            int32_t* cycles, floatnum t0, floatnum dt, floatnum level) {
    // Without all five outputs nothing is written, but counts out of range still take precedence
    // in the status.
    if (levelOut == nullptr || area == nullptr || startTime == nullptr || endTime == nullptr || cycles == nullptr)
        return CountsFit(n, histSize) ? kSamplesNotPositive : kOverflow;
    // The level travels in and out through the same field: the caller's value enters here and the
    // absolute level returns.
    AreaResult result{level, 0.0, 0.0, 0.0, 0};
    errnum status = kOverflow;
    if (CountsFit(n, histSize)) {
        status = NoThrow([&] {
            return AreaAnalysis(y, static_cast<sizenum>(n), cycle, refUnits, method, static_cast<sizenum>(histSize),
                                rule, &result, t0, dt);
        });
    }
    // A failure can come after the worker has stored a level or a cycle count, for example when
    // cycle exceeds the cycles found, so all outputs are reset to zero together.
    if (status < 0) result = AreaResult{};
    *levelOut = result.level;
    *area = result.area;
    *startTime = result.startTime;
    *endTime = result.endTime;
    *cycles = result.cycles;
    return status;
}

errnum DigitalMeas(const uint8_t* states, int64_t len, const uint32_t* times, intnum cycle, intnum window,
                   floatnum* period, floatnum* frequency, floatnum* highTime, floatnum* lowTime, floatnum* duty) {
    // The range test precedes the pointer tests, so a bad length reports overflow even with null
    // pointers, and the outputs stay untouched.
    if (!CountsFit(len)) return kOverflow;
    if (states == nullptr || times == nullptr || period == nullptr || frequency == nullptr ||
        highTime == nullptr || lowTime == nullptr || duty == nullptr)
        return kSamplesNotPositive;
    // Starts zeroed because the fields are copied out whatever the status is.
    DigitalTiming timing{};
    const errnum status = DigitalTimingAnalysis(states, static_cast<sizenum>(len), times, cycle, window, &timing);
    *period = timing.period;
    *frequency = timing.frequency;
    *highTime = timing.highTime;
    *lowTime = timing.lowTime;
    *duty = timing.duty;
    return status;
}

errnum ExcursionPeakDetector(const floatnum* y, int64_t n, uint8_t useThreshold, intnum polarity, int32_t* indices,
                             floatnum* values, intnum capacity, int32_t* count, floatnum threshold,
                             floatnum excursion) {
    // Here the count is cleared on overflow, provided the caller passed one.
    if (!CountsFit(n)) {
        if (count != nullptr) *count = 0;
        return kOverflow;
    }
    // The two lists may be null when capacity is zero or negative.
    if (y == nullptr || count == nullptr || (capacity > 0 && (indices == nullptr || values == nullptr)))
        return kSamplesNotPositive;
    return ExcursionPeakAnalysis(y, static_cast<sizenum>(n), useThreshold, polarity, indices, values, capacity,
                                 count, threshold, excursion);
}
