// CxMatrixMul: the accumulation order it promises, accuracy, and its edges.
#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "ko_zeb.h"
#include "linalg_fixtures.h"

namespace {

// The generator comes in by reference, so successive calls continue one sequence and give
// different matrices. Elements are stored row by row.
std::vector<complexnum> RandomMatrix(int rows, int cols, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<complexnum> m(static_cast<size_t>(rows) * cols);
    for (complexnum& z : m) z = complexnum{uniform(rng), uniform(rng)};
    return m;
}

// The product as promised: each element summed from 0 over k in order.
std::vector<complexnum> PlainProduct(const std::vector<complexnum>& a, const std::vector<complexnum>& b, int rows,
                                     int inner, int cols) {
    std::vector<complexnum> c(static_cast<size_t>(rows) * cols);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            // Floating-point addition is not associative, so adding the terms in another order of
            // k could change the last bits and fail the memcmp in the test below.
            double re = 0, im = 0;
            for (int k = 0; k < inner; ++k) {
                // Both matrices are row-major: with inner 2 and cols 5, the term i = 1, k = 1, j =
                // 3 reads a[3] and b[8].
                const complexnum x = a[i * inner + k], y = b[k * cols + j];
                re += x.re * y.re - x.im * y.im;
                im += x.re * y.im + y.re * x.im;
            }
            c[i * cols + j] = complexnum{re, im};
        }
    }
    return c;
}

// Shapes that reach every tile and leftover of the blocked loops, and an
// inner dimension that crosses a run of k.
TEST(CxMatrixMul, GivesTheInOrderSumToTheBit) {
    struct Shape {
        int rows, inner, cols;
    };
    const Shape shapes[] = {{1, 1, 1}, {3, 2, 5}, {4, 7, 4}, {5, 3, 7}, {9, 300, 11}, {6, 520, 67}, {2, 17, 130}};
    std::mt19937_64 rng(7);
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.rows) + "x" + std::to_string(s.inner) + "x" + std::to_string(s.cols));
        const auto a = RandomMatrix(s.rows, s.inner, rng);
        const auto b = RandomMatrix(s.inner, s.cols, rng);
        // The 7s expose an element that is skipped, or added to instead of overwritten.
        std::vector<complexnum> c(static_cast<size_t>(s.rows) * s.cols, complexnum{7, 7});
        ASSERT_EQ(CxMatrixMul(a.data(), b.data(), s.rows, s.inner, s.cols, c.data()), 0);
        const auto expected = PlainProduct(a, b, s.rows, s.inner, s.cols);
        // Comparing bytes is stricter than ==, since it also tells -0 from 0.
        EXPECT_EQ(std::memcmp(c.data(), expected.data(), c.size() * sizeof(complexnum)), 0);

        // and it is the product: compare with long double sums
        for (int i = 0; i < s.rows; ++i) {
            for (int j = 0; j < s.cols; ++j) {
                std::complex<long double> sum = 0;
                for (int k = 0; k < s.inner; ++k)
                    sum += std::complex<long double>(a[i * s.inner + k].re, a[i * s.inner + k].im) *
                           std::complex<long double>(b[k * s.cols + j].re, b[k * s.cols + j].im);
                const complexnum z = c[i * s.cols + j];
                // The allowance grows with the number of terms: about 3e-13 for inner 2 and 3e-11
                // for inner 300.
                ASSERT_LT(std::abs(std::complex<long double>(z.re, z.im) - sum), 1e-13L * (1 + s.inner));
            }
        }
    }
}

TEST(CxMatrixMul, EmptyInnerDimensionFillsQuietNaN) {
    std::vector<complexnum> c(6, complexnum{1, 1});
    // A 2x0 matrix times a 0x3 one: the inputs have no elements and may be null, yet the result
    // has six elements to fill.
    ASSERT_EQ(CxMatrixMul(nullptr, nullptr, 2, 0, 3, c.data()), 0);
    const uint64_t quietNaN = 0x7FF8000000000000u;
    // NaN compares unequal even to itself, so the check goes through the bits, which also fixes
    // the sign and payload.
    for (const complexnum& z : c) {
        uint64_t re, im;
        std::memcpy(&re, &z.re, 8);
        std::memcpy(&im, &z.im, 8);
        EXPECT_EQ(re, quietNaN);
        EXPECT_EQ(im, quietNaN);
    }
}

TEST(CxMatrixMul, CountsAndEmptyProducts) {
    std::vector<complexnum> c(4, complexnum{7, 7});
    const std::vector<complexnum> a(6, complexnum{1, 2}), b(6, complexnum{3, 4});
    // an empty matrix may be NULL; a matrix with elements may not
    EXPECT_EQ(CxMatrixMul(nullptr, b.data(), 0, 3, 2, c.data()), 0);
    EXPECT_EQ(CxMatrixMul(a.data(), nullptr, 2, 3, 0, nullptr), 0);
    EXPECT_EQ(CxMatrixMul(nullptr, b.data(), 2, 3, 2, c.data()), -20003);
    EXPECT_EQ(CxMatrixMul(a.data(), nullptr, 2, 3, 2, c.data()), -20003);
    EXPECT_EQ(CxMatrixMul(a.data(), b.data(), 2, 3, 2, nullptr), -20003);
    EXPECT_EQ(CxMatrixMul(a.data(), b.data(), -1, 3, 2, c.data()), -20004);
    EXPECT_EQ(CxMatrixMul(a.data(), b.data(), 2, -1, 2, c.data()), -20004);
    EXPECT_EQ(CxMatrixMul(a.data(), b.data(), 2, 3, -1, c.data()), -20004);
    // 2^31 does not fit a 32-bit int. Its status wins over the one for the negative column count,
    // so the range of the dimensions is checked before their sign.
    EXPECT_EQ(CxMatrixMul(a.data(), b.data(), 2, int64_t{1} << 31, -1, c.data()), -20046);
    // INT64_MIN is negative as well, but being out of range it gives -20046, not the -20004 of -1.
    EXPECT_EQ(CxMatrixMul(a.data(), b.data(), 2, 3, INT64_MIN, c.data()), -20046);
    // Neither the failed calls nor the successful empty products may have touched the output.
    for (const complexnum& z : c) EXPECT_TRUE(z.re == 7 && z.im == 7);
}

}  // namespace
