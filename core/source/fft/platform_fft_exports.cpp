// The eight fixed-precision FFT exports: range test, then the worker.
#include "fft/platform_fft_bridge.h"

using namespace kozeb;

// The 64-bit count is tested before the cast, so a length that does not fit returns kOverflow
// before either pointer is examined.
errnum DBLFFT(const floatnum* x, int64_t n, complexnum* out) {
    return CountsFit(n) ? DBLFFTImpl(x, static_cast<sizenum>(n), out) : kOverflow;
}

// The output holds re, im pairs and needs 2n floats: n = 4 writes 8, bin 3 being the conjugate of
// bin 1.
errnum SGLFFT(const float* x, int64_t n, float* out) {
    return CountsFit(n) ? SGLFFTImpl(x, static_cast<sizenum>(n), out) : kOverflow;
}

errnum CDBFFT(complexnum* x, int64_t n, complexnum* out) {
    return CountsFit(n) ? CDBFFTImpl(x, static_cast<sizenum>(n), out) : kOverflow;
}

errnum CSGFFT(float* x, int64_t n, float* out) {
    return CountsFit(n) ? CSGFFTImpl(x, static_cast<sizenum>(n), out) : kOverflow;
}

// Passing the same address for x and out is refused with kSamplesNotPositive.
errnum InvDBLFFT(const complexnum* x, int64_t n, floatnum* out) {
    return CountsFit(n) ? InvDBLFFTImpl(x, static_cast<sizenum>(n), out) : kOverflow;
}

errnum InvSGLFFT(const float* x, int64_t n, float* out) {
    return CountsFit(n) ? InvSGLFFTImpl(x, static_cast<sizenum>(n), out) : kOverflow;
}

errnum InvCDBFFT(complexnum* x, int64_t n, complexnum* out) {
    return CountsFit(n) ? InvCDBFFTImpl(x, static_cast<sizenum>(n), out) : kOverflow;
}

// The scale 1/n is computed in float here, but in double for InvCDBFFT.
errnum InvCSGFFT(float* x, int64_t n, float* out) {
    return CountsFit(n) ? InvCSGFFTImpl(x, static_cast<sizenum>(n), out) : kOverflow;
}
