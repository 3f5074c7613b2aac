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

// -20104 with a NaN median when a sample is NaN; -20001 (median NaN) when the
// work copy cannot be allocated.
errnum MedianValue(const floatnum* x, sizenum n, floatnum* median);

// The modes of x: exact values (intervals <= 0) or the centres of the fullest
// histogram bins over [min, max] (intervals > 0). *list receives a malloc'd
// block of exactly *count values, or NULL with a count of 0.
errnum ModeValues(const floatnum* x, sizenum n, sizenum intervals, floatnum** list, int32_t* count);

// bins equal bins over [lo, hi]; a sample equal to hi counts in the last bin.
errnum HistogramCounts(const floatnum* x, sizenum n, int32_t* counts, floatnum* centres, sizenum bins,
                       floatnum lo, floatnum hi);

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
