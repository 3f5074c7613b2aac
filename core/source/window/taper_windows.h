// Windows defined directly over the n samples: the tapered cosine, the
// exponential window and the force window.
#pragma once

#include "ko_zeb.h"
#include "window/window_element.h"

namespace kozeb {

// Tapered cosine: with m = trunc(ratio n / 2), samples 0 and n - 1 become 0,
// samples i and n - 1 - i (1 <= i < m) are multiplied by sin^2(pi i / (2m)),
// the middle keeps its values. A ratio of 1 or more applies the periodic Hann
// window; a ratio of 0 or less, or NaN, leaves x unchanged. n <= 0: -20003.
template <class E>
errnum TukeyWin(E* x, sizenum n, RealOf<E> ratio);

// w[i] = final^(i / (n - 1)): from 1 down (or up) to final. n <= 1: -20006;
// final <= 0: -20027; w[0] is 1 for any final; a NaN final gives NaN values
// after it.
template <class E>
errnum ExpWin(E* x, sizenum n, RealOf<E> finalValue);

// Keeps the first trunc(n percent / 100) samples and sets the others to 0; a
// negative percent zeroes all, 100 or more (or NaN) changes nothing.
// n <= 1: -20006.
template <class E>
errnum ForceWin(E* x, sizenum n, RealOf<E> percent);

}  // namespace kozeb
