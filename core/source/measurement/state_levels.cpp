// State levels by peak values, by the fullest histogram bins, or by whichever
// of the two the histogram supports.
#include "measurement/state_levels.h"

#include <algorithm>
#include <cstring>

#include "common/status.h"

namespace kozeb {

namespace {

// Every sample at or beyond this scaled position lies outside the 32-bit
// range, where the bin search counts it as negative.
constexpr double kBinIndexLimit = 2147483648.0;

// The bin of a sample at scaled position v: truncation toward zero, bin 0 for
// a negative position or one that is not a number or lies outside the 32-bit
// range, the last bin at or past the top. No NaN reaches an integer
// conversion.
inline int64_t LevelBin(double v, int64_t last) {
    const double inRange = (v >= 0.0 && v < kBinIndexLimit) ? v : 0.0;
    const int64_t bin = static_cast<int64_t>(inRange);
    return bin < last ? bin : last;
}

// Few bins take most samples in a row, so every count would wait for the
// previous one; several interleaved counters per bin keep the additions
// independent. Used when the counters fit comfortably in cache.
constexpr int64_t kInterleavedBinLimit = 1024;
constexpr int kInterleave = 4;

}  // namespace

namespace {

constexpr int kPeakLanes = 4;

// The first sample equal to v, which is one of the samples. A search in
// order with strict comparisons keeps the first of equal extremes, and equal
// values differ only in the sign of zero.
inline double FirstEqual(const floatnum* y, double v) {
    sizenum k = 0;
    while (!(y[k] == v)) ++k;
    return y[k];
}

}  // namespace

errnum PeakLevels(const floatnum* y, sizenum n, floatnum* max, floatnum* min) {
    if (n <= 0) return kNoWaveform;
    // Independent lanes, each started from y[0] so that a NaN first sample
    // still rules every lane; a NaN later on never wins a strict comparison.
    double hi[kPeakLanes], lo[kPeakLanes];
    for (int lane = 0; lane < kPeakLanes; ++lane) hi[lane] = lo[lane] = y[0];
    sizenum k = 1;
    for (; k + kPeakLanes <= n; k += kPeakLanes) {
        for (int lane = 0; lane < kPeakLanes; ++lane) {
            const double v = y[k + lane];
            hi[lane] = v > hi[lane] ? v : hi[lane];
            lo[lane] = v < lo[lane] ? v : lo[lane];
        }
    }
    for (; k < n; ++k) {
        hi[0] = y[k] > hi[0] ? y[k] : hi[0];
        lo[0] = y[k] < lo[0] ? y[k] : lo[0];
    }
    double top = hi[0], bottom = lo[0];
    for (int lane = 1; lane < kPeakLanes; ++lane) {
        top = hi[lane] > top ? hi[lane] : top;
        bottom = lo[lane] < bottom ? lo[lane] : bottom;
    }
    if (top == 0.0) top = FirstEqual(y, top);
    if (bottom == 0.0) bottom = FirstEqual(y, bottom);
    *max = top;
    *min = bottom;
    return kSuccess;
}

void BuildLevelHistogram(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, floatnum range,
                         floatnum min) {
    const double width = range / histSize;
    const double scale = 1.0 / width;
    const int64_t last = histSize - 1;
    if (histSize > kInterleavedBinLimit) {
        std::fill(hist, hist + histSize, 0);
        for (sizenum k = 0; k < n; ++k) ++hist[LevelBin((y[k] - min) * scale, last)];
        return;
    }
    uint32_t counts[kInterleave][kInterleavedBinLimit];
    for (auto& row : counts) std::fill(row, row + histSize, 0u);
    sizenum k = 0;
    for (; k + kInterleave <= n; k += kInterleave) {
        for (int lane = 0; lane < kInterleave; ++lane) ++counts[lane][LevelBin((y[k + lane] - min) * scale, last)];
    }
    for (; k < n; ++k) ++counts[0][LevelBin((y[k] - min) * scale, last)];
    for (int64_t b = 0; b < histSize; ++b) {
        uint32_t total = 0;
        for (const auto& row : counts) total += row[b];
        hist[b] = static_cast<int32_t>(total);  // at most n samples in all
    }
}

namespace {

inline double BinCentre(int64_t bin, double width, double min) { return (min + 0.5 * width) + width * bin; }

}  // namespace

void LowStateFromHistogram(sizenum histSize, const int32_t* hist, floatnum max, floatnum min, floatnum* level,
                           int32_t* binCount) {
    const double width = (max - min) / histSize;
    const int64_t top = static_cast<int64_t>(0.4 * histSize);
    int64_t best = top;
    for (int64_t b = top; b >= 0; --b) {
        if (hist[b] >= hist[best]) best = b;
    }
    *level = BinCentre(best, width, min);
    *binCount = hist[best];
}

void HighStateFromHistogram(sizenum histSize, const int32_t* hist, floatnum max, floatnum min, floatnum* level,
                            int32_t* binCount) {
    const double width = (max - min) / histSize;
    const int64_t bottom = static_cast<int64_t>(0.6 * histSize);
    int64_t best = bottom;
    for (int64_t b = bottom; b < histSize; ++b) {
        if (hist[b] >= hist[best]) best = b;
    }
    *level = BinCentre(best, width, min);
    *binCount = hist[best];
}

namespace {

// The step the histogram and automatic methods share: the peak levels and
// the level histogram between them. A NaN span goes on.
errnum LevelHistogramOverPeaks(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, floatnum* range,
                               double* max, double* min) {
    if (histSize <= 0) return kHistogramSizeNotPositive;
    const errnum peak = PeakLevels(y, n, max, min);
    if (peak != kSuccess) return peak;
    const double span = *max - *min;
    if (range) *range = span;
    if (span <= 0.0) return kAmplitudeZero;
    BuildLevelHistogram(y, n, histSize, hist, span, *min);
    return kSuccess;
}

}  // namespace

errnum HistogramStateLevels(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, floatnum* high,
                            floatnum* low, floatnum* amplitude, floatnum* range) {
    double max = 0.0, min = 0.0;
    const errnum prepared = LevelHistogramOverPeaks(y, n, histSize, hist, range, &max, &min);
    if (prepared != kSuccess) return prepared;
    int32_t lowCount = 0, highCount = 0;
    LowStateFromHistogram(histSize, hist, max, min, low, &lowCount);
    HighStateFromHistogram(histSize, hist, max, min, high, &highCount);
    *amplitude = *high - *low;
    return StateBinSparse(lowCount, n) || StateBinSparse(highCount, n) ? kSparseStateBin : kSuccess;
}

errnum AutoSelectStateLevels(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, int32_t* methodUsed,
                             floatnum* high, floatnum* low, floatnum* range) {
    double max = 0.0, min = 0.0;
    const errnum prepared = LevelHistogramOverPeaks(y, n, histSize, hist, range, &max, &min);
    if (prepared != kSuccess) return prepared;
    *methodUsed = kLevelsAutomatic;
    const double wellFilled = kStateBinShare * static_cast<double>(n);
    double lowLevel = 0.0, highLevel = 0.0;
    int32_t lowCount = 0, highCount = 0;
    LowStateFromHistogram(histSize, hist, max, min, &lowLevel, &lowCount);
    if (lowCount > wellFilled) {
        HighStateFromHistogram(histSize, hist, max, min, &highLevel, &highCount);
        if (highCount > wellFilled) {
            *high = highLevel;
            *low = lowLevel;
            *methodUsed = kLevelsByHistogram;
            return kSuccess;
        }
    }
    *high = max;
    *low = min;
    return kSuccess;
}

errnum ComputeStateLevels(const floatnum* y, sizenum n, intnum method, sizenum histSize, int32_t* hist,
                          int32_t* methodUsed, floatnum dt, floatnum* high, floatnum* low, floatnum* amplitude,
                          floatnum* range) {
    int32_t used = -1;
    *high = *low = *amplitude = 0.0;
    errnum status = kSuccess;
    if (n <= 0) {
        status = kNoWaveform;
    } else if (dt <= 0.0) {
        status = kWaveformDtNotPositive;
    } else if (!y) {
        status = kNoWaveform;
    } else if (method == kLevelsByPeak) {
        status = PeakLevels(y, n, high, low);
        if (range) *range = *high - *low;
        used = kLevelsByPeak;
    } else if (method == kLevelsAutomatic) {
        status = AutoSelectStateLevels(y, n, histSize, hist, &used, high, low, range);
    } else if (method == kLevelsByHistogram) {
        status = HistogramStateLevels(y, n, histSize, hist, high, low, amplitude, range);
        used = kLevelsByHistogram;
    } else {
        status = kInvalidLevelMethod;
    }
    if (methodUsed) *methodUsed = used;
    if (status < 0) {
        *high = *low = *amplitude = 0.0;
        if (range) *range = 0.0;
        return status;
    }
    *amplitude = *high - *low;
    return status;
}

errnum HistogramReportLevels(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, int32_t methodUsed,
                             floatnum* high, floatnum* low, floatnum* amplitude, bool* sparse) {
    if (methodUsed == kLevelsByHistogram) return kSuccess;
    if (methodUsed == kLevelsByPeak) {
        if (*amplitude <= 0.0) return kAmplitudeZero;  // a NaN amplitude goes on
        BuildLevelHistogram(y, n, histSize, hist, *amplitude, *low);
    }
    const double max = *high, min = *low;
    int32_t lowCount = 0, highCount = 0;
    LowStateFromHistogram(histSize, hist, max, min, low, &lowCount);
    HighStateFromHistogram(histSize, hist, max, min, high, &highCount);
    *amplitude = *high - *low;
    if (StateBinSparse(lowCount, n) || StateBinSparse(highCount, n)) *sparse = true;
    return kSuccess;
}

}  // namespace kozeb
