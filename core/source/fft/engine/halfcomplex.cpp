// Conversion between a HalfComplex spectrum and the full complex spectrum of
// a real signal, in plain bin order or centred (zero frequency at n/2).
#include <algorithm>

#include "fft/own_fft.h"

namespace kozeb {

void SpreadHalfComplex(double* buffer, sizenum n, int centred) {
    const std::ptrdiff_t size = n;
    const double* h = buffer + size;
    const std::ptrdiff_t last = (size - 1) / 2;  // the last bin with an imaginary part
    const double h0 = h[0];
    const double middle = size % 2 == 0 ? h[size / 2] : 0.0;
    // Bins 1..last go to positions 2k, 2k+1 <= n, below every h value not yet
    // read (h[0], at position n for odd n, is kept aside).
    for (std::ptrdiff_t k = 1; k <= last; ++k) {
        buffer[2 * k] = h[k];
        buffer[2 * k + 1] = h[size - k];
    }
    buffer[0] = h0;
    buffer[1] = 0.0;
    if (size % 2 == 0) {
        buffer[size] = middle;
        buffer[size + 1] = 0.0;
    }
    // Their mirrors, conjugated, above position n.
    for (std::ptrdiff_t k = 1; k <= last; ++k) {
        buffer[2 * (size - k)] = buffer[2 * k];
        buffer[2 * (size - k) + 1] = -buffer[2 * k + 1];
    }
    if (centred) {
        complexnum* bins = reinterpret_cast<complexnum*>(buffer);
        std::rotate(bins, bins + (size - size / 2), bins + size);
    }
}

void ComplexToHalfComplex(const complexnum* spectrum, sizenum n, int centred, double* out) {
    const std::ptrdiff_t size = n;
    const complexnum* zero = spectrum + (centred ? size / 2 : 0);
    out[0] = zero[0].re;
    for (std::ptrdiff_t k = 1; k <= (size - 1) / 2; ++k) {
        out[k] = zero[k].re;
        out[size - k] = zero[k].im;
    }
    if (size % 2 == 0) out[size / 2] = spectrum[centred ? 0 : size / 2].re;
}

}  // namespace kozeb
