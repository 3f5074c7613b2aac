// Cosine-sum windows: w[i] = sum_k (-1)^k a_k cos(2 pi k i / n), periodic.
#pragma once

#include "ko_zeb.h"
#include "window/window_element.h"

namespace kozeb {

// The most terms a cosine-sum window of the table has.
constexpr sizenum kMaxCosineTerms = 7;

// Copies the coefficients a0, a1, ... of a cosine-sum window type into
// coefficients (room for kMaxCosineTerms) and their number into count; count 0
// for a type that is not a cosine sum. The float table holds the same values
// rounded to float. Returns 0.
template <class R>
errnum CosSumCoefficients(intnum type, R* coefficients, sizenum* count);

// Applies the cosine-sum window of the given coefficients to x in place. With
// scaled non-zero the coefficients are first divided by a0, which divides the
// window by its coherent gain. Counts: n <= 0 or count <= 0 give -20003,
// count above kMaxCosineTerms gives -20061; n = 1 and the single coefficient 1
// leave x unchanged.
template <class E>
errnum CosSumWin(E* x, sizenum n, const RealOf<E>* coefficients, sizenum count, intnum scaled);

}  // namespace kozeb
