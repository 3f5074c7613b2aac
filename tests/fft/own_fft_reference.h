// Reference values for the own FFT tests: the long-double reference DFT of
// the test support, test signals and the error measures.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

#include "dft_reference.h"

namespace own_fft_test {

using LongComplex = std::complex<long double>;

// The long-double reference DFT of the test support.
using kozeb_test::DirectBin;
using kozeb_test::DirectDft;
using kozeb_test::UnitRoots;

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
