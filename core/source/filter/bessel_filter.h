// The Bessel filters: the analog prototype of order N mapped by the bilinear
// transform with prewarped edges into a cascade of biquads, designed and run
// once per call.
#pragma once

#include <cstdint>

#include "filter/iir_cascade.h"
#include "ko_zeb.h"

namespace kozeb {

enum FilterType : int32_t { kLowPass = 0, kHighPass = 1, kBandPass = 2, kBandStop = 3 };

// Designs the filter of the given kind and order (band filters: an even
// order, half of it the prototype order) and runs the n samples of x through
// it into y (which may be x). f2 is the upper band edge of the band filters
// and unused otherwise. On an error y is not written.
errnum BesselFilter(const floatnum* x, int64_t n, intnum order, FilterType type, floatnum* y, double fs,
                    double f1, double f2);

// The checks of a design that need no memory, in their order: order < 1
// (-20021), frequencies (-20023, then -20020 above fs/2), kind (-20061), and
// an order whose prototype overflows double precision (-20063, from N = 151;
// N = 150 fails with it later in the design).
errnum CheckBesselDesign(int32_t type, sizenum N, double fs, double fLow, double fHigh);

// Fills filter->a and filter->b (sized for the kind and filter->order, the
// prototype order) with the biquads of the design. For low- and high-pass
// fLow is the cut-off and fHigh is derived from it.
errnum DesignBesselIIR(IIRCascade* filter, double fs, double fLow, double fHigh);

}  // namespace kozeb
