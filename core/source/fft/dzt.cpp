/*
 * Computes outlen consecutive bins of a length n*m transform, beginning at bin shift, without
 * forming the rest. DztImpl checks its arguments, folds or zero-pads x to n*m samples, then takes
 * every n-th sample from offset r as row r. Each row gets a length m transform, and DztAccumulate
 * turns that spectrum by the row's phase and adds it to out, so out must be zeroed before the
 * first row.
 */
#include "fft/dzt.h"

#include <cmath>
#include <type_traits>

#include "common/math_constants.h"
#include "common/memory.h"
#include "fft/platform_fft_bridge.h"

namespace kozeb {
namespace {

template <class T>
void Add(T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        a += b;
    } else {
        a.re += b.re;
        a.im += b.im;
    }
}

// Folds x[L..xlen-1] onto x[0..L-1], block by block, position by position.
template <class Input>
void Fold(Input* x, int64_t xlen, int64_t L) {
    // Each bin's phase factor repeats every L samples, so folding leaves the bins unchanged: with
    // xlen 10 and L 4, x[4..7] and then x[8..9] are added onto the front of x.
    for (int64_t base = L; base < xlen; base += L) {
        const int64_t count = xlen - base < L ? xlen - base : L;
        for (int64_t j = 0; j < count; ++j) Add(x[j], x[base + j]);
    }
}

template <class Real>
errnum RowTransform(const Real* row, sizenum m, Complex<Real>* spectrum) {
    return RealForwardFFT<Real>(row, m, spectrum);
}

template <class Real>
errnum RowTransform(const Complex<Real>* row, sizenum m, Complex<Real>* spectrum) {
    return PlatformComplexTransform<Real>(const_cast<Complex<Real>*>(row), m, false, spectrum);
}

inline void SinCos(double v, double* s, double* c) { sincos(v, s, c); }
inline void SinCos(float v, float* s, float* c) { sincosf(v, s, c); }

template <class Real>
constexpr Real kMinusTwoPi = Real(-kTwoPi);

}  // namespace

template <class Real>
void DztAccumulate(const Complex<Real>* R, sizenum m, Complex<Real>* out, sizenum outlen, sizenum c,
                   int64_t s, Real t) {
    if (outlen <= 0) return;
    const Real theta = t * kMinusTwoPi<Real>;
    Real sinTheta, cosTheta, sinPhi, cosPhi;
    SinCos(theta, &sinTheta, &cosTheta);
    SinCos(static_cast<Real>(s) * theta, &sinPhi, &cosPhi);
    sizenum bin = c % m;
    for (sizenum k = 0; k < outlen; ++k) {
        const Complex<Real> z = R[bin];
        out[k].re += z.re * cosPhi - z.im * sinPhi;
        out[k].im += z.re * sinPhi + z.im * cosPhi;
        // Turns the phase by theta per bin instead of calling sincos again; nextCos is held back
        // because the sine update needs the old cosine.
        const Real nextCos = cosPhi * cosTheta - sinPhi * sinTheta;
        sinPhi = sinPhi * cosTheta + cosPhi * sinTheta;
        cosPhi = nextCos;
        if (++bin == m) bin = 0;
    }
}

template <class Input, class Real>
errnum DztImpl(Input* x, sizenum xlen, sizenum n, sizenum m, sizenum shift, Complex<Real>* out,
               sizenum outlen) {
    if (xlen <= 0) return kSamplesNotPositive;
    if (n <= 0 || m <= 0) return kFftSizeNotPositive;
    const int64_t L = static_cast<int64_t>(n) * m;
    if (L > INT32_MAX) return kOverflow;
    if (outlen < 0) return kSamplesNegative;
    if (!x || !out) return kMissingArray;

    if (xlen > L) Fold(x, xlen, L);
    for (sizenum k = 0; k < outlen; ++k) out[k] = {Real(0), Real(0)};

    Buffer<Input> row;
    Buffer<Complex<Real>> spectrum;
    if (MakeBuffer(&row, m) != kSuccess || MakeBuffer(&spectrum, m) != kSuccess) return kNoMemory;

    // c in 0..m (m when m divides a negative shift); s keeps the sign of shift.
    const int64_t shift64 = shift;
    // The remainder is kept from going negative: with m 4, shift -3 gives c 1, and shift -4 gives
    // c 4, which DztAccumulate wraps to 0.
    const sizenum c = static_cast<sizenum>(shift64 >= 0 ? shift64 % m : m - (-shift64) % m);
    const int64_t s = shift64 % L;
    const int64_t available = xlen < L ? xlen : L;

    errnum firstFailure = kSuccess;
    for (sizenum r = 0; r < n; ++r) {
        sizenum j = 0;
        // available is at most n*m, so no row gets more than m values: n 3, m 2 and xlen 5 give
        // x[0], x[3], then x[1], x[4], then x[2] and a zero.
        for (int64_t index = r; index < available; index += n) row[j++] = x[index];
        for (; j < m; ++j) row[j] = Input{};
        const errnum status = RowTransform(row.get(), m, spectrum.get());
        // A failed row is left out of the sums while the others still go in; the caller gets the
        // first failure.
        if (status != kSuccess) {
            if (firstFailure == kSuccess) firstFailure = status;
            continue;
        }
        Real t;
        if constexpr (std::is_same_v<Real, float>) {
            t = static_cast<float>(r) / static_cast<float>(L);
        } else {
            t = static_cast<double>(r) / static_cast<double>(L);
        }
        DztAccumulate<Real>(spectrum.get(), m, out, outlen, c, s, t);
    }
    return firstFailure;
}

template errnum DztImpl(double*, sizenum, sizenum, sizenum, sizenum, Complex<double>*, sizenum);
template errnum DztImpl(float*, sizenum, sizenum, sizenum, sizenum, Complex<float>*, sizenum);
template errnum DztImpl(Complex<double>*, sizenum, sizenum, sizenum, sizenum, Complex<double>*, sizenum);
template errnum DztImpl(Complex<float>*, sizenum, sizenum, sizenum, sizenum, Complex<float>*, sizenum);

}  // namespace kozeb
