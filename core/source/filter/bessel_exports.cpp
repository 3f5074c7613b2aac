// The Bessel exports: one design-and-filter routine for the four kinds.
#include "filter/bessel_filter.h"

using namespace kozeb;

errnum LowPassBesselFilter(const floatnum* x, int64_t n, intnum order, floatnum* y, floatnum fs, floatnum fc) {
    // The 0.0 is never used as an edge: the design replaces it with (fs/2 + fc)/2, so fs = 1000
    // and fc = 100 give 300.
    return BesselFilter(x, n, order, kLowPass, y, fs, fc, 0.0);
}

errnum HighPassBesselFilter(const floatnum* x, int64_t n, intnum order, floatnum* y, floatnum fs, floatnum fc) {
    return BesselFilter(x, n, order, kHighPass, y, fs, fc, 0.0);
}

errnum BandPassBesselFilter(const floatnum* x, int64_t n, intnum order, floatnum* y, floatnum fs, floatnum fLow,
                            floatnum fHigh) {
    return BesselFilter(x, n, order, kBandPass, y, fs, fLow, fHigh);
}

// Edges must satisfy 0 < fLow < fHigh <= fs/2. An order of 4 designs a prototype of order 2.
errnum BandStopBesselFilter(const floatnum* x, int64_t n, intnum order, floatnum* y, floatnum fs, floatnum fLow,
                            floatnum fHigh) {
    return BesselFilter(x, n, order, kBandStop, y, fs, fLow, fHigh);
}
