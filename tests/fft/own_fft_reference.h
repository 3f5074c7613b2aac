// Reference values for the own FFT tests: DFT bins evaluated directly in long
// double from an exact table of e^(-2 pi i q / n), and the error measures.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

namespace own_fft_test {

using LongComplex = std::complex<long double>;

// e^(sign 2 pi i q / n) for q = 0..n-1, in long double.
inline std::vector<LongComplex> UnitRoots(int64_t n, int sign) {
    const long double twoPi = 6.283185307179586476925286766559L;
    std::vector<LongComplex> roots(n);
    for (int64_t q = 0; q < n; ++q) {
        const long double angle = twoPi * static_cast<long double>(q) / static_cast<long double>(n);
        roots[q] = LongComplex(std::cos(angle), sign * std::sin(angle));
    }
    return roots;
}

// Bin k of the DFT of x (forward: sign -1), unscaled.
inline LongComplex DirectBin(const std::vector<LongComplex>& x, const std::vector<LongComplex>& roots, int64_t k) {
    const int64_t n = static_cast<int64_t>(x.size());
    LongComplex sum = 0;
    int64_t q = 0;
    for (int64_t t = 0; t < n; ++t) {
        sum += x[t] * roots[q];
        q += k;
        if (q >= n) q %= n;
    }
    return sum;
}

inline std::vector<LongComplex> DirectDft(const std::vector<LongComplex>& x, int sign) {
    const auto roots = UnitRoots(static_cast<int64_t>(x.size()), sign);
    std::vector<LongComplex> out(x.size());
    for (size_t k = 0; k < x.size(); ++k) out[k] = DirectBin(x, roots, static_cast<int64_t>(k));
    return out;
}

// Uniform values in [-0.5, 0.5), the input of the usual FFT accuracy measure.
inline std::vector<double> UniformSignal(int64_t n, uint32_t seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> dist(-0.5, 0.5);
    std::vector<double> x(n);
    for (auto& v : x) v = dist(gen);
    return x;
}

// Accumulates the L2 relative error sqrt(sum |got - exact|^2 / sum |exact|^2).
struct L2Error {
    long double errorSquares = 0;
    long double exactSquares = 0;

    void Add(std::complex<double> got, LongComplex exact) {
        const LongComplex diff = LongComplex(got.real(), got.imag()) - exact;
        errorSquares += std::norm(diff);
        exactSquares += std::norm(exact);
    }
    double Relative() const {
        return exactSquares > 0 ? static_cast<double>(std::sqrt(errorSquares / exactSquares))
                                : static_cast<double>(std::sqrt(errorSquares));
    }
};

}  // namespace own_fft_test
