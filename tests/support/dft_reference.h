// The long-double reference DFT of the tests (and the own-FFT benchmark):
// e^(sign 2 pi i q / n) for q = 0..n-1, bin k of the DFT of x over those
// roots with the phase k t mod n kept exact, and the whole DFT; sign -1
// forward, +1 inverse, unscaled. Header-only, so that programs outside the
// test suite can use it.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

namespace kozeb_test {

inline std::vector<std::complex<long double>> UnitRoots(int64_t n, int sign) {
    const long double twoPi = 6.283185307179586476925286766559L;
    std::vector<std::complex<long double>> roots(n);
    for (int64_t q = 0; q < n; ++q) {
        const long double angle = twoPi * static_cast<long double>(q) / static_cast<long double>(n);
        roots[q] = std::complex<long double>(std::cos(angle), sign * std::sin(angle));
    }
    return roots;
}

inline std::complex<long double> DirectBin(const std::vector<std::complex<long double>>& x,
                                           const std::vector<std::complex<long double>>& roots, int64_t k) {
    const int64_t n = static_cast<int64_t>(x.size());
    std::complex<long double> sum = 0;
    int64_t q = 0;  // k t mod n
    for (int64_t t = 0; t < n; ++t) {
        sum += x[t] * roots[q];
        q += k;
        if (q >= n) q %= n;
    }
    return sum;
}

inline std::vector<std::complex<long double>> DirectDft(const std::vector<std::complex<long double>>& x, int sign) {
    const auto roots = UnitRoots(static_cast<int64_t>(x.size()), sign);
    std::vector<std::complex<long double>> out(x.size());
    for (size_t k = 0; k < x.size(); ++k) out[k] = DirectBin(x, roots, static_cast<int64_t>(k));
    return out;
}

}  // namespace kozeb_test
