// The Dolph-Chebyshev window. Only the h = (N + 1) / 2 distinct frequency
// samples T_{N-1}(x0 cos(pi k / N)) are computed. An odd N takes one real
// inverse transform of length N; an even N, whose spectrum carries the phase
// e^(i pi k / N) of the half-sample centre, takes one DCT-III of length N / 2.
#include "window/cheb_window.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/arrays.h"
#include "common/math_constants.h"
#include "common/memory.h"
#include "common/phasor.h"
#include "common/status.h"
#include "fft/own_fft.h"

namespace kozeb {
namespace {

constexpr double kSqrtHalf = 0.7071067811865476;

// Steps between two exact restarts of the phasor below.
constexpr int64_t kPhasorRestart = 32;

// out[k] = sin(pi k / (2N)) for k = 0 .. count - 1. A phasor turns by
// pi / (2N) and restarts from an exact cosine and sine every kPhasorRestart
// steps, so its error stays at a few roundings for any length.
void HalfAngleSines(double* out, int64_t count, int64_t N) {
    const double twoN = 2.0 * static_cast<double>(N);
    Phasor<double> phasor(std::sin(kPi / (2.0 * twoN)), std::sin(kPi / twoN));
    for (int64_t k = 0; k < count; ++k) {
        if (k % kPhasorRestart == 0) {
            const double angle = kPi * static_cast<double>(k) / twoN;
            phasor.Set(std::cos(angle), std::sin(angle));
        } else {
            phasor.Turn();
        }
        out[k] = phasor.Im();
    }
}

// The frequency samples P[k] = T_{N-1}(x0 cos(pi k / N)), k = 0 .. h - 1,
// with x0 = cosh(acosh(ratio) / (N - 1)). The Chebyshev polynomial of degree
// N - 1 magnifies an error in its argument t by up to about N / sqrt(1 - t^2),
// which is large just outside the main lobe where t is close to 1; so 1 - t is
// formed without cancellation from 1 - cos(theta) = 2 sin^2(theta / 2) and
// x0 - 1 = 2 sinh^2(a / 2), and the angle from 1 - t as
// acos(t) = 2 asin(sqrt((1 - t) / 2)) (acosh(t) = 2 asinh(sqrt((t - 1) / 2))
// inside the main lobe).
void ChebyshevSamples(double* P, int64_t h, int64_t N, double ratio) {
    const double degree = static_cast<double>(N - 1);
    const double sh = std::sinh(std::acosh(ratio) / degree * 0.5);
    const double x0Minus1 = 2 * sh * sh;
    HalfAngleSines(P, h, N);
    P[0] = ratio;
    for (int64_t i = 1; i < h; ++i) {
        const double versine = 2 * P[i] * P[i];  // 1 - cos(pi i / N)
        const double u = versine - x0Minus1 * (1 - versine);  // 1 - t
        P[i] = u >= 0 ? std::cos(degree * (2 * std::asin(std::sqrt(0.5 * u))))
                      : std::cosh(degree * (2 * std::asinh(std::sqrt(-0.5 * u))));
    }
}

// s (cos(i pi / (2K)), sin(i pi / (2K))), s = sqrt(2K) for i >= 1, sqrt(K) for i = 0.
void CosineTwiddle(sizenum K, int64_t i, double* re, double* im) {
    const double s = std::sqrt(i == 0 ? static_cast<double>(K) : 2.0 * static_cast<double>(K));
    const double angle = static_cast<double>(i) * kPi / (2.0 * static_cast<double>(K));
    *re = s * std::cos(angle);
    *im = s * std::sin(angle);
}

}  // namespace

errnum EvenCosineTransform(const double* v, double* y, int64_t inStride, int64_t outStride, sizenum K,
                           double* work, const FFTTable* plan) {
    if (K <= 0) return kSamplesNotPositive;
    const int64_t k = K;
    if (K % 2 == 0) {
        double* re = work;
        double* im = work + k;
        double* reOut = work + 2 * k;
        double* imOut = work + 3 * k;
        for (int64_t i = 0; i < k; ++i) {
            double c, s;
            CosineTwiddle(K, i, &c, &s);
            re[i] = c * v[i * inStride];
            im[i] = s * v[i * inStride];
        }
        const errnum status = CxFFTInverse(plan, re, im, reOut, imOut, 1, 1, K);
        if (status != kSuccess) return status;
        for (int64_t j = 0; j < k / 2; ++j) {
            y[(2 * j) * outStride] = reOut[j];
            y[(2 * j + 1) * outStride] = reOut[k - 1 - j];
        }
        return kSuccess;
    }
    // Odd K: a real inverse transform of length 2K of the HalfComplex spectrum
    // whose bin m is v[m] e^(i pi m / (2K)) (bin 0 doubled, bin K zero).
    double* X = work;
    double* Y = work + 2 * k;
    double c, s;
    CosineTwiddle(K, 0, &c, &s);
    Y[0] = 2 * v[0] * c;
    Y[k] = 0;
    for (int64_t m = 1; m < k; ++m) {
        CosineTwiddle(K, m, &c, &s);
        Y[m] = v[m * inStride] * c;
        Y[2 * k - m] = v[m * inStride] * s;
    }
    const errnum status = RealFFTInverse(plan, Y, X, 1, 1, 2 * K);
    if (status != kSuccess) return status;
    for (int64_t j = 0; j < k; ++j) y[j * outStride] = X[j];
    return kSuccess;
}

errnum ChebWinValues(double* w, double* maxOut, int64_t N, double ratio) {
    *maxOut = -std::numeric_limits<double>::infinity();
    const int64_t h = (N + 1) / 2;
    const bool odd = N % 2 == 1;
    Buffer<double> P;
    if (MakeBuffer(&P, odd ? N : h) != kSuccess) return kNoMemory;
    ChebyshevSamples(P.get(), h, N, ratio);

    errnum status;
    if (odd) {
        HeldFFTTable plan(AcquireFFTTable(static_cast<sizenum>(N)));
        if (!plan) return kNoMemory;
        std::fill(P.get() + h, P.get() + N, 0.0);
        status = RealFFTInverse(plan.get(), P.get(), w, 1, 1, static_cast<sizenum>(N));
    } else {
        HeldFFTTable plan(AcquireFFTTable(static_cast<sizenum>(h % 2 == 0 ? h : N)));
        if (!plan) return kNoMemory;
        Buffer<double> work;
        if (MakeBuffer(&work, 4 * h) != kSuccess) return kNoMemory;
        P[0] = kSqrtHalf * P[0];
        status = EvenCosineTransform(P.get(), w, 1, 1, static_cast<sizenum>(h), work.get(), plan.get());
    }
    if (status < 0) return status;

    // Centre the window: the transform values from index h - 1 down to 0,
    // then those from index 1 (odd N) or 0 (even N) up.
    const int64_t o = odd ? 1 : 0;
    std::copy(w + o, w + h, w + h);
    ReverseArray(w, static_cast<sizenum>(h), nullptr);
    double largest = w[0];
    for (int64_t i = 1; i < h; ++i) {
        if (w[i] > largest) largest = w[i];
    }
    *maxOut = largest;
    return kSuccess;
}

template <class E>
errnum ChebWin(E* x, sizenum n, intnum symmetric, RealOf<E> ratio) {
    using R = RealOf<E>;
    if (n <= 0) return kSamplesNotPositive;
    if (n == 1) return kSuccess;
    const int64_t N = symmetric ? int64_t{n} : int64_t{n} + 1;
    // A ratio below 1 acts as 1; a NaN ratio stays NaN.
    const double r = static_cast<double>(ratio < R(1) ? R(1) : ratio);
    Buffer<double> work;
    if (MakeBuffer(&work, N) != kSuccess) return kNoMemory;
    double largest;
    const errnum status = ChebWinValues(work.get(), &largest, N, r);
    if (status != kSuccess) return status;
    const double g = 1 / largest;
    for (int64_t i = 0; i < n; ++i) ScaleSample(x[i], static_cast<R>(work[i] * g));
    return kSuccess;
}

#define KOZEB_INSTANTIATE(E) template errnum ChebWin<E>(E*, sizenum, intnum, RealOf<E>);
KOZEB_FOR_EACH_WINDOW_ELEMENT(KOZEB_INSTANTIATE)
#undef KOZEB_INSTANTIATE

}  // namespace kozeb
