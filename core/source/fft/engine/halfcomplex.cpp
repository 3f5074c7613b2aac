// Conversion between a HalfComplex spectrum and the full complex spectrum of
// a real signal, in plain bin order or centred (zero frequency at n/2).
#include <algorithm>
#include <cstring>

#include "common/cpu_clones.h"
#include "fft/engine/halfcomplex.h"
#include "fft/own_fft.h"

namespace kozeb {

namespace {

typedef double Quad __attribute__((vector_size(32)));

// Unaligned loads and stores of four doubles (macros: a function returning
// a vector would have a different ABI in each clone).
#define KOZEB_LOAD_QUAD(v, p) std::memcpy(&(v), (p), sizeof(Quad))
#define KOZEB_STORE_QUAD(p, v) std::memcpy((p), &(v), sizeof(Quad))

// Bins 1..last to positions 2k, 2k+1 from h[k] and h[n-k]: the positions
// written lie below every h value read. Four bins at a time: h[k..k+3] and
// h[n-k-3..n-k] reversed, interleaved.
KOZEB_CPU_CLONES void SpreadLowerBins(double* __restrict bins, const double* __restrict h, std::ptrdiff_t size,
                                      std::ptrdiff_t last) {
    std::ptrdiff_t k = 1;
    for (; k + 3 <= last; k += 4) {
        Quad re, imReversed;
        KOZEB_LOAD_QUAD(re, h + k);
        KOZEB_LOAD_QUAD(imReversed, h + size - k - 3);
        const Quad im = __builtin_shufflevector(imReversed, imReversed, 3, 2, 1, 0);
        const Quad first = __builtin_shufflevector(re, im, 0, 4, 1, 5);
        const Quad second = __builtin_shufflevector(re, im, 2, 6, 3, 7);
        KOZEB_STORE_QUAD(bins + 2 * k, first);
        KOZEB_STORE_QUAD(bins + 2 * k + 4, second);
    }
    for (; k <= last; ++k) {
        bins[2 * k] = h[k];
        bins[2 * k + 1] = h[size - k];
    }
}

// Bins n-last..n-1 as the conjugates of bins last..1; upper is the buffer
// from position n on. Two bins at a time: the pair k, k+1 goes to n-k-1, n-k.
KOZEB_CPU_CLONES void MirrorUpperBins(const double* __restrict lower, double* __restrict upper, std::ptrdiff_t size,
                                      std::ptrdiff_t last) {
    const Quad conjugate = {1.0, -1.0, 1.0, -1.0};
    std::ptrdiff_t k = 1;
    for (; k + 1 <= last; k += 2) {
        Quad pair;
        KOZEB_LOAD_QUAD(pair, lower + 2 * k);
        const Quad mirrored = __builtin_shufflevector(pair, pair, 2, 3, 0, 1) * conjugate;
        KOZEB_STORE_QUAD(upper + size - 2 * k - 2, mirrored);
    }
    for (; k <= last; ++k) {
        upper[size - 2 * k] = lower[2 * k];
        upper[size - 2 * k + 1] = -lower[2 * k + 1];
    }
}

#undef KOZEB_LOAD_QUAD
#undef KOZEB_STORE_QUAD

}  // namespace

void HalfComplexToLowerBins(double* buffer, sizenum n) {
    const std::ptrdiff_t size = n;
    const double* h = buffer + size;
    const std::ptrdiff_t last = (size - 1) / 2;  // the last bin with an imaginary part
    const double h0 = h[0];
    const double middle = size % 2 == 0 ? h[size / 2] : 0.0;
    // (h[0], at position n for odd n, is kept aside.)
    SpreadLowerBins(buffer, h, size, last);
    buffer[0] = h0;
    buffer[1] = 0.0;
    if (size % 2 == 0) {
        buffer[size] = middle;
        buffer[size + 1] = 0.0;
    }
}

void MirrorLowerBins(double* buffer, sizenum n, int centred) {
    const std::ptrdiff_t size = n;
    // Above position n + 1: apart from the bins read.
    MirrorUpperBins(buffer, buffer + size, size, (size - 1) / 2);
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
