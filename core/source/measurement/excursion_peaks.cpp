#include "measurement/excursion_peaks.h"

#include <limits>

#include "common/status.h"
#include "measurement/result_sink.h"

namespace kozeb {

errnum ExcursionPeakAnalysis(const floatnum* y, sizenum n, uint8_t useThreshold, intnum polarity,
                             int32_t* indices, floatnum* values, intnum capacity, int32_t* count,
                             floatnum threshold, floatnum excursion) {
    *count = 0;
    if (n < 3) return kTooFewSamples;
    if (static_cast<uint32_t>(polarity) > 1) return kInvalidSelection;
    // Valleys are the peaks of -y: every comparison is made on (value) * sign.
    const double sign = polarity == 0 ? 1.0 : -1.0;
    const double e = excursion < 0.0 ? 0.0 : excursion;
    const double beyond = threshold + e;
    double reference = sign * std::numeric_limits<double>::infinity();
    ResultSink<int32_t, floatnum> peaks(indices, values, capacity);
    sizenum i = 0;
    while (i < n) {
        const double g = y[i];
        const bool candidate = (useThreshold == 0 || g * sign > beyond) && (g - reference) * sign > e;
        if (!candidate) {
            // The lowest value (valleys: highest) since the last peak; a NaN on
            // either side leaves the sample.
            if (!((reference - g) * sign <= 0.0)) reference = g;
            ++i;
            continue;
        }
        sizenum k = i + 1;
        for (; k < n; ++k) {
            if ((y[k] - g) * sign > 0.0) break;
            if ((g - y[k]) * sign > e) break;
        }
        if (k == n) break;
        if ((y[k] - g) * sign > 0.0) {
            i = k;
            continue;
        }
        peaks.Add(i, g);
        reference = y[k];
        i = k + 1;
    }
    *count = peaks.Count();
    return peaks.Status();
}

}  // namespace kozeb
