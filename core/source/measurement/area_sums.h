// Pairwise sums over a run of terms, shared by the area integrals and the
// cycle mean and RMS: eight running sums per block of 256 terms keep the loop
// fast, and halving above that keeps the rounding error growing only with
// the logarithm of the length.
#pragma once

#include <cstdint>

namespace kozeb {

// The sum of term(i) for i = first .. first + count - 1. Value is double, or
// a record of several sums that Value() starts at zero and += and + add.
template <class Value = double, class Term>
Value PairwiseSum(int64_t first, int64_t count, const Term& term) {
    constexpr int64_t kBlock = 256;
    constexpr int kLanes = 8;
    if (count > kBlock) {
        const int64_t half = (count / 2 + kLanes - 1) / kLanes * kLanes;
        return PairwiseSum<Value>(first, half, term) + PairwiseSum<Value>(first + half, count - half, term);
    }
    Value lanes[kLanes] = {};
    int64_t i = 0;
    for (; i + kLanes <= count; i += kLanes)
        for (int lane = 0; lane < kLanes; ++lane) lanes[lane] += term(first + i + lane);
    Value sum = ((lanes[0] + lanes[1]) + (lanes[2] + lanes[3])) + ((lanes[4] + lanes[5]) + (lanes[6] + lanes[7]));
    for (; i < count; ++i) sum += term(first + i);
    return sum;
}

}  // namespace kozeb
