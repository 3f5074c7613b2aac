// Summaries of one array of samples: the workers behind the statistics exports.
// They read the caller's array only and allocate nothing that outlives a call
// (except the mode list, which the caller releases with free).
#pragma once

#include <cstdint>

#include "ko_zeb.h"

namespace kozeb {

// The relative tolerance of the mode search: the spacing of doubles at 1.0.
constexpr double kModeTolerance = 2.220446049250313e-16;

// Plain sums in index order, starting from 0.0.
double SumInIndexOrder(const floatnum* x, sizenum n);
double SumOfSquaresInIndexOrder(const floatnum* x, sizenum n);
double SumOfSquaredDeviations(const floatnum* x, sizenum n, double mean);

// Each gives -20003 for n <= 0 and then writes nothing.
errnum MeanValue(const floatnum* x, sizenum n, floatnum* mean);
errnum RMSValue(const floatnum* x, sizenum n, floatnum* rms);

// Variance and standard deviation: mode 0 the sample variance (divisor n - 1,
// 0 for a single sample), mode 1 the population variance (divisor n). -20061
// for another mode, then -20003 for n <= 0; both outputs are always written,
// 0 on an error.
errnum VarianceValues(const floatnum* x, sizenum n, intnum mode, double* variance, double* deviation);

// -20104 with a NaN median when a sample is NaN; -20001 (median NaN) when the
// work copy cannot be allocated.
errnum MedianValue(const floatnum* x, sizenum n, floatnum* median);

// The modes of x: exact values (intervals <= 0) or the centres of the fullest
// histogram bins over [min, max] (intervals > 0). *list receives a malloc'd
// block of exactly *count values, or NULL with a count of 0.
errnum ModeValues(const floatnum* x, sizenum n, sizenum intervals, floatnum** list, int32_t* count);
// The same modes written to modes[0..capacity) with *count their number. When
// there are more than capacity: -20170 with *count the number of modes and
// modes untouched; on any other error *count is 0.
errnum ModesWithin(const floatnum* x, sizenum n, sizenum intervals, floatnum* modes, intnum capacity,
                   int32_t* count);

// bins equal bins over [lo, hi]; a sample equal to hi counts in the last bin.
// -20003 for bins < 1, then -20101 for lo > hi, then -20003 for n < 1; nothing
// is written on an error. Count is int32_t or int64_t.
template <class Count>
errnum HistogramCounts(const floatnum* x, sizenum n, Count* counts, floatnum* centres, sizenum bins, floatnum lo,
                       floatnum hi);

// Largest and smallest value, skipping NaNs; the first occurrence wins. All
// NaN: both NaN with index -1.
errnum FindMaxMin(const floatnum* x, sizenum n, floatnum* max, int32_t* maxIndex, floatnum* min,
                  int32_t* minIndex);

// The same over the finite samples only (NaN for both when there is none).
errnum FindFiniteMaxMin(const floatnum* x, sizenum n, floatnum* max, floatnum* min);

// Copies x into out and sorts it ascending with every NaN in front.
errnum SortWithNaNFirst(const floatnum* x, sizenum n, floatnum* out);

// -1, 1 or 0 (equal, or a NaN on either side); the comparison of the sort.
int DoubleAscendingCompare(const void* a, const void* b);

}  // namespace kozeb
