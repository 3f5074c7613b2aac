// The Butterworth and elliptic exports: the count range test, a missing
// input, then the worker.
#include "common/status.h"
#include "filter/lowpass_filters.h"

using namespace kozeb;

errnum Bw_LPF(floatnum* x, int64_t n, intnum order, floatnum* y, floatnum fs, floatnum fc) {
    if (!CountsFit(n)) return kOverflow;
    if (x == nullptr) return kMissingArray;
    return ButterworthLowpassFilter(x, static_cast<sizenum>(n), order, y, fs, fc);
}

errnum Elp_LPF(floatnum* x, int64_t n, intnum order, floatnum* y, floatnum fs, floatnum fc, floatnum rippleDB,
               floatnum attenuationDB) {
    if (!CountsFit(n)) return kOverflow;
    if (x == nullptr) return kMissingArray;
    return EllipticLowpassFilter(x, static_cast<sizenum>(n), order, y, fs, fc, rippleDB, attenuationDB);
}
