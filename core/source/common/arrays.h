// Small array routines on doubles, and the sort wrapper.
#pragma once

#include <cstddef>

#include "ko_zeb.h"

namespace kozeb {

// Each gives -20003 for n <= 0 and then writes nothing.
errnum CopyArray(const double* src, sizenum n, double* dst);  // no overlap
errnum ReverseArray(double* src, sizenum n, double* dst);     // dst NULL or src: in place

// qsort; the order of equal items is not defined.
errnum SortArray(void* items, sizenum count, size_t itemSize,
                 int (*compare)(const void*, const void*));

}  // namespace kozeb
