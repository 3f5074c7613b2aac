// The two state levels of a two-level waveform: by the peak values, by the
// fullest bins of a level histogram, or by the histogram when its state bins
// are well filled and by the peaks otherwise. Shared by every measurement that
// needs state levels; nothing here keeps state between calls.
#pragma once

#include <cstdint>

#include "ko_zeb.h"

namespace kozeb {

// How the state levels are found.
enum StateLevelMethod : intnum {
    kLevelsByHistogram = 0,
    kLevelsByPeak = 1,
    kLevelsAutomatic = 2,  // histogram when both state bins hold more than 5% of the samples, else peak
};

// A state bin holding fewer than this share of the samples makes the levels
// doubtful (warning 20021 from the histogram method; the automatic method then
// takes the peak levels).
constexpr double kStateBinShare = 0.05;

// Largest and smallest sample, strict comparisons from y[0]: a NaN after the
// first sample changes nothing, a NaN first sample makes both NaN.
// -20312 for n <= 0.
errnum PeakLevels(const floatnum* y, sizenum n, floatnum* max, floatnum* min);

// Counts the samples into histSize equal bins over [min, min + range]; every
// counter is overwritten. A sample whose bin is below 0 or not a number (NaN)
// goes to bin 0, one at or past the top to the last bin.
void BuildLevelHistogram(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, floatnum range,
                         floatnum min);

// The fullest bin of the lower 40% (ties to the lowest bin) and of the upper
// 40% (ties to the highest bin) of a histogram over [min, max]: its centre and
// its count.
void LowStateFromHistogram(sizenum histSize, const int32_t* hist, floatnum max, floatnum min, floatnum* level,
                           int32_t* binCount);
void HighStateFromHistogram(sizenum histSize, const int32_t* hist, floatnum max, floatnum min, floatnum* level,
                            int32_t* binCount);

// True when a state bin of count samples out of n is too sparse to trust
// (strictly fewer than 5% of n).
inline bool StateBinSparse(int32_t count, sizenum n) {
    return static_cast<double>(count) < kStateBinShare * static_cast<double>(n);
}

// The histogram method: -20317, -20312, -20309 (range <= 0; the range output,
// when given, is written before that test); 20021 when a state bin is sparse.
errnum HistogramStateLevels(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, floatnum* high,
                            floatnum* low, floatnum* amplitude, floatnum* range);

// The automatic method; *methodUsed becomes 0 when the histogram levels were
// taken and stays 2 when the peak levels were. Never 20021.
errnum AutoSelectStateLevels(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, int32_t* methodUsed,
                             floatnum* high, floatnum* low, floatnum* range);

// The state levels by method, tests in this order: n <= 0 -20312, dt <= 0
// -20315 (a NaN dt passes; dt is only tested), y missing -20312, then the
// method (-20316 for any but 0, 1, 2) with its own statuses. hist (histSize
// counters) is not used by the peak method and may then be absent; range and
// methodUsed may be absent. On an error high, low, amplitude and the range
// are 0; 20021 and 0 come with valid levels, amplitude = high - low.
errnum ComputeStateLevels(const floatnum* y, sizenum n, intnum method, sizenum histSize, int32_t* hist,
                          int32_t* methodUsed, floatnum dt, floatnum* high, floatnum* low, floatnum* amplitude,
                          floatnum* range);

// The levels that the edge-based measurements report and measure against are
// always histogram levels. Given the outcome of ComputeStateLevels (method
// used, levels, amplitude) and its histogram, this replaces peak levels by
// the centres of the state bins: with the peak method the histogram is built
// over [low, high] first (-20309 when amplitude <= 0), with the automatic
// method that took the peaks the bins of its own histogram are chosen again.
// *sparse is set when a newly chosen state bin holds fewer than 5% of the
// samples (it is left alone otherwise). Histogram levels pass unchanged.
errnum HistogramReportLevels(const floatnum* y, sizenum n, sizenum histSize, int32_t* hist, int32_t methodUsed,
                             floatnum* high, floatnum* low, floatnum* amplitude, bool* sparse);

}  // namespace kozeb
