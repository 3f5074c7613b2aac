// Complex column updates c += t*a, several at once.
#pragma once

#include "ko_zeb.h"

namespace kozeb {

constexpr int kMaxAxpyColumns = 4;

// For every i < m, in this order: c[i] += t[0]*a[0][i], then t[1]*a[1][i], up
// to `count` (1 .. kMaxAxpyColumns) columns, each product (t.re*a.re -
// t.im*a.im, t.re*a.im + t.im*a.re). The result is that of applying the
// updates one column after another; c makes one pass through memory.
void AddScaledColumns(complexnum* c, sizenum m, const complexnum* const* a, const complexnum* t, int count);

}  // namespace kozeb
