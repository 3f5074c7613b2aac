// Modes of exact values (runs in a sorted copy) and of a histogram, and the
// NaN-first sort they use.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/arrays.h"
#include "common/memory.h"
#include "common/status.h"
#include "statistics/statistics.h"

namespace kozeb {

int DoubleAscendingCompare(const void* a, const void* b) {
    const double x = *static_cast<const double*>(a);
    const double y = *static_cast<const double*>(b);
    if (x < y) return -1;
    if (x > y) return 1;
    return 0;
}

errnum SortWithNaNFirst(const floatnum* x, sizenum n, floatnum* out) {
    if (n <= 0) return kSamplesNotPositive;
    CopyArray(x, n, out);
    if (n == 1) return kSuccess;
    int64_t k = 0;
    while (k < n && std::isnan(out[k])) ++k;
    for (int64_t j = k + 1; j < n; ++j) {
        if (std::isnan(out[j])) std::swap(out[j], out[k++]);
    }
    return SortArray(out + k, static_cast<sizenum>(n - k), sizeof(double), DoubleAscendingCompare);
}

namespace {

// Hands out a malloc'd list of `count` values chosen by pick(0..count-1).
template <class Pick>
errnum HandOutList(int64_t count, Pick pick, floatnum** list, int32_t* count32) {
    double* block = nullptr;
    if (AllocArray(&block, count) != kSuccess) return kNoMemory;
    for (int64_t i = 0; i < count; ++i) block[i] = pick(i);
    *list = block;
    *count32 = static_cast<int32_t>(count);
    return kSuccess;
}

errnum SingleMode(double value, floatnum** list, int32_t* count) {
    return HandOutList(1, [value](int64_t) { return value; }, list, count);
}

// Whether v counts as equal to first, the value that opens a run: within the
// relative tolerance of first when both are finite. An infinity equals only
// itself (its tolerance would be infinite), and a NaN equals nothing.
bool EqualToFirst(double first, double v) {
    if (std::isinf(first) || std::isinf(v)) return first == v;
    return std::fabs(first - v) <= std::fabs(first) * kModeTolerance;
}

// Length of the run of near-equal values that starts at s[i]; a NaN never
// joins a run.
int64_t RunLength(const double* s, int64_t n, int64_t i) {
    int64_t j = i + 1;
    while (j < n && EqualToFirst(s[i], s[j])) ++j;
    return j - i;
}

// Calls visit(start, length) for every run that the walk over the sorted
// values considers (runs of one value included).
template <class Visit>
void WalkRuns(const double* s, int64_t n, Visit visit) {
    for (int64_t i = 0; i + 1 < n;) {
        const int64_t length = RunLength(s, n, i);
        visit(i, length);
        i += length;
    }
}

errnum ExactModes(const floatnum* x, sizenum n, floatnum** list, int32_t* count) {
    Buffer<double> sorted;
    if (MakeBuffer(&sorted, n) != kSuccess) return kNoMemory;
    double* s = sorted.get();
    SortWithNaNFirst(x, n, s);
    if (EqualToFirst(s[0], s[n - 1])) return SingleMode(s[0], list, count);

    // First walk: the longest run and how many runs share its length.
    int64_t best = 1;
    int64_t ties = 0;
    WalkRuns(s, n, [&](int64_t, int64_t length) {
        if (length < 2 || length < best) return;
        ties = length > best ? 1 : ties + 1;
        best = length;
    });
    if (ties == 0) return kSuccess;

    // Second walk: the first value of each of those runs, ascending.
    double* block = nullptr;
    if (AllocArray(&block, ties) != kSuccess) return kNoMemory;
    int64_t found = 0;
    WalkRuns(s, n, [&](int64_t start, int64_t length) {
        if (length == best) block[found++] = s[start];
    });
    *list = block;
    *count = static_cast<int32_t>(ties);
    return kSuccess;
}

errnum HistogramModes(const floatnum* x, sizenum n, sizenum intervals, floatnum** list, int32_t* count) {
    // The bins span the finite samples: an infinite one has no bin, as a NaN has none.
    double max = 0.0, min = 0.0;
    FindFiniteMaxMin(x, n, &max, &min);
    if (EqualToFirst(max, min)) return SingleMode(max, list, count);

    Buffer<int32_t> counts;
    Buffer<double> centres;
    if (MakeBuffer(&counts, intervals) != kSuccess || MakeBuffer(&centres, intervals) != kSuccess) {
        return kNoMemory;
    }
    HistogramCounts(x, n, counts.get(), centres.get(), intervals, min, max);
    int32_t best = counts[0];
    int64_t ties = 1;
    for (int64_t b = 1; b < intervals; ++b) {
        if (counts[b] > best) {
            best = counts[b];
            ties = 1;
        } else if (counts[b] == best) {
            ++ties;
        }
    }
    if (best <= 1) return kSuccess;
    int64_t next = 0;  // the bins are visited in order, so the centres come out ascending
    return HandOutList(
        ties,
        [&](int64_t) {
            while (counts[next] != best) ++next;
            return centres[next++];
        },
        list, count);
}

}  // namespace

errnum ModeValues(const floatnum* x, sizenum n, sizenum intervals, floatnum** list, int32_t* count) {
    *list = nullptr;
    *count = 0;
    if (n < 1) return kSamplesNotPositive;
    if (n == 1) return kSuccess;
    return intervals <= 0 ? ExactModes(x, n, list, count) : HistogramModes(x, n, intervals, list, count);
}

errnum ModesWithin(const floatnum* x, sizenum n, sizenum intervals, floatnum* modes, intnum capacity,
                   int32_t* count) {
    floatnum* list = nullptr;
    int32_t found = 0;
    const errnum status = ModeValues(x, n, intervals, &list, &found);
    const Buffer<floatnum> owner(list);
    if (found > capacity) {
        *count = found;
        return kListTooShort;
    }
    for (int32_t i = 0; i < found; ++i) modes[i] = list[i];
    *count = status < 0 ? 0 : found;
    return status;
}

}  // namespace kozeb
