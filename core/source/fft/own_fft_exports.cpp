// The exports of the own FFT: plans from the shared cache, the real forward
// transform to a full spectrum and its inverse.
#include "common/status.h"
#include "fft/own_fft.h"
#include "fft/own_fft_spectrum.h"

using namespace kozeb;

FFTTable* CreateFFTTable(int64_t n) { return CountsFit(n) ? AcquireFFTTable(static_cast<sizenum>(n)) : nullptr; }

void DestroyFFTTable(FFTTable* table) { ReleaseFFTTable(table); }

errnum FFTEx(const floatnum* x, int64_t n, int64_t fftSize, FFTTable* table, intnum shift, complexnum* out) {
    if (!CountsFit(n, fftSize)) return kOverflow;
    if (!x || !out) return kMissingArray;
    return RealSignalSpectrum(x, static_cast<sizenum>(n), static_cast<sizenum>(fftSize), table, shift, out);
}

errnum InvFFTEx(const complexnum* spectrum, int64_t n, FFTTable* table, intnum shift, floatnum* out) {
    if (!CountsFit(n)) return kOverflow;
    if (!spectrum || !out) return kMissingArray;
    return RealSignalFromSpectrum(spectrum, static_cast<sizenum>(n), table, shift, out);
}
