// Periodic windows of a fixed shape: triangle, Bartlett-Hann, Welch, Bohman
// and Parzen. Each is zero at sample 0 and symmetric about n/2.
#pragma once

#include "ko_zeb.h"
#include "window/window_element.h"

namespace kozeb {

// w[i] = 2i/n up to the centre, mirrored; n = 1 sets the sample to 0.
// n <= 0: -20003.
template <class E>
errnum TriangleWin(E* x, sizenum n);

// The window values of n points (n >= 1): n = 1 gives {1}, n = 2 {0, 1}.
template <class R>
void BartlettHannWinValues(R* w, sizenum n);
template <class R>
void WelchWinValues(R* w, sizenum n);
template <class R>
void BohmanWinValues(R* w, sizenum n);
template <class R>
void ParzenWinValues(R* w, sizenum n);

// Appliers of the value routines: n <= 0: -20003; n = 1 leaves x unchanged;
// -20001 when the n work values cannot be allocated.
template <class E>
errnum BartlettHannWin(E* x, sizenum n);
template <class E>
errnum WelchWin(E* x, sizenum n);
template <class E>
errnum BohmanWin(E* x, sizenum n);
template <class E>
errnum ParzenWin(E* x, sizenum n);

}  // namespace kozeb
