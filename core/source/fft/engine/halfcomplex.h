// The steps from a real transform's result to the full complex spectrum in a
// buffer of 2n doubles (bins as re, im pairs).
#pragma once

#include "ko_zeb.h"

namespace kozeb {

// Bins 0..n/2 into buffer[0..n+2) from the HalfComplex spectrum held in the
// upper half, buffer[n..2n).
void HalfComplexToLowerBins(double* buffer, sizenum n);
// Bins n/2+1..n-1 as the conjugates of the bins below, then, when centred is
// not 0, the rotation that puts the zero-frequency bin at position n/2.
void MirrorLowerBins(double* buffer, sizenum n, int centred);

}  // namespace kozeb
