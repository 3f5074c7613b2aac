// blas_zgemm: the nine selector pairs against numpy, the quiet no-op rules
// and the argument checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ko_zeb.h"
#include "linalg_fixtures.h"

using kozeb_test::FixtureMatrix;
using kozeb_test::MaxDifference;

namespace {

// op(A) is kM by kK, op(B) is kK by kN and C is kM by kN. The three sizes differ, so swapped
// dimensions show up.
constexpr int kM = 3, kK = 4, kN = 5;

// One call's data. a1 by a2 and b1 by b2 are the shapes as stored, before op is applied, which is
// how blas_zgemm takes them.
struct GemmCase {
    std::vector<complexnum> a, b, c, expected;
    int64_t a1, a2, b1, b2;
};

// The fixture of one selector pair; op(A) is 3x4 and op(B) 4x5.
GemmCase LoadGemm(int transA, int transB) {
    const std::string name = "gemm_" + std::to_string(transA) + std::to_string(transB);
    GemmCase g{FixtureMatrix(name + "_a"), FixtureMatrix(name + "_b"), FixtureMatrix(name + "_c"),
               FixtureMatrix(name + "_expected"), kM, kK, kK, kN};
    // Both nonzero selectors swap the shape, so A is then stored as 4x3 to make op(A) 3x4. B
    // likewise becomes 5x4.
    if (transA != 0) std::swap(g.a1, g.a2);
    if (transB != 0) std::swap(g.b1, g.b2);
    return g;
}

// Bitwise equality tells -0 from 0 and accepts NaNs with equal bits. The sizes are compared first,
// because memcmp reads x.size() elements from both.
bool SameBits(const std::vector<complexnum>& x, const std::vector<complexnum>& y) {
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(complexnum)) == 0;
}

TEST(BlasZgemm, EverySelectorPairMatchesNumpy) {
    const auto scalars = FixtureMatrix("gemm_scalars");
    ASSERT_EQ(scalars.size(), 2u);
    const complexnum alpha = scalars[0], beta = scalars[1];
    for (int transA = 0; transA < 3; ++transA) {
        for (int transB = 0; transB < 3; ++transB) {
            SCOPED_TRACE(std::to_string(transA) + std::to_string(transB));
            // The call updates C in place, so each pair needs a freshly loaded case.
            GemmCase g = LoadGemm(transA, transB);
            ASSERT_EQ(blas_zgemm(g.a.data(), g.a1, g.a2, transA, g.b.data(), g.b1, g.b2, transB, g.c.data(), kM, kN,
                                 alpha.re, alpha.im, beta.re, beta.im),
                      0);
            EXPECT_LT(MaxDifference(g.c, g.expected), 1e-13);
        }
    }
}

// A C wider than op(B) keeps its extra columns; a taller one its extra rows.
TEST(BlasZgemm, WritesOnlyTheProductBlockOfALargerC) {
    const GemmCase g = LoadGemm(0, 0);
    const int64_t rows = kM + 1, cols = kN + 2;
    // C is 4x7 and the product 3x5. The row stride is that of C: product element (1, 0) belongs at
    // c[7], though it is at index 5 in the compact product.
    std::vector<complexnum> c(rows * cols, complexnum{7, 7});
    ASSERT_EQ(blas_zgemm(g.a.data(), kM, kK, 0, g.b.data(), kK, kN, 0, c.data(), rows, cols, 1, 0, 0, 0), 0);
    std::vector<complexnum> product(kM * kN);
    ASSERT_EQ(CxMatrixMul(g.a.data(), g.b.data(), kM, kK, kN, product.data()), 0);
    for (int64_t i = 0; i < rows; ++i) {
        for (int64_t j = 0; j < cols; ++j) {
            const complexnum z = c[i * cols + j];
            if (i < kM && j < kN) {
                EXPECT_NEAR(z.re, product[i * kN + j].re, 1e-14);
                EXPECT_NEAR(z.im, product[i * kN + j].im, 1e-14);
            } else {
                // Beta is 0, but it applies to the product block alone: the elements outside it
                // are not cleared.
                EXPECT_TRUE(z.re == 7 && z.im == 7) << i << "," << j;
            }
        }
    }
}

// With alpha 1 and beta 0 the untransposed multiply-add sums the same
// products in the same order as CxMatrixMul, zero elements of B skipped.
TEST(BlasZgemm, PlainProductAgreesWithCxMatrixMul) {
    struct Shape {
        int rows, inner, cols;
    };
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (const Shape& s : {Shape{7, 13, 9}, Shape{5, 300, 6}, Shape{1, 3, 1}}) {
        std::vector<complexnum> a(s.rows * s.inner), b(s.inner * s.cols);
        for (complexnum& z : a) z = complexnum{uniform(rng), uniform(rng)};
        // About a quarter of B becomes exactly zero, to exercise the skipping.
        for (complexnum& z : b) z = uniform(rng) < -0.5 ? complexnum{0, 0} : complexnum{uniform(rng), uniform(rng)};
        std::vector<complexnum> viaGemm(s.rows * s.cols, complexnum{7, 7}), product(s.rows * s.cols);
        ASSERT_EQ(blas_zgemm(a.data(), s.rows, s.inner, 0, b.data(), s.inner, s.cols, 0, viaGemm.data(), s.rows,
                             s.cols, 1, 0, 0, 0),
                  0);
        ASSERT_EQ(CxMatrixMul(a.data(), b.data(), s.rows, s.inner, s.cols, product.data()), 0);
        // Skipping can still match to the bit: with finite A a zero element contributes only zeros
        // of either sign, and adding those to a sum that began at +0 changes nothing.
        EXPECT_TRUE(SameBits(viaGemm, product)) << s.rows << "x" << s.inner << "x" << s.cols;
    }
}

TEST(BlasZgemm, ScalarRules) {
    GemmCase g = LoadGemm(1, 2);
    // C is overwritten by each call, so the original is kept for comparing and restoring.
    const auto c0 = g.c;
    // alpha 0, beta 1: nothing changes
    ASSERT_EQ(blas_zgemm(g.a.data(), g.a1, g.a2, 1, g.b.data(), g.b1, g.b2, 2, g.c.data(), kM, kN, 0, 0, 1, 0), 0);
    EXPECT_TRUE(SameBits(g.c, c0));
    // alpha 0, beta 0: exact zeros, even over NaN
    g.c[4] = complexnum{NAN, NAN};
    // The zeros have to be stored, not computed as beta * C, because 0 * NaN is NaN. SameBits also
    // requires them to be +0.
    ASSERT_EQ(blas_zgemm(g.a.data(), g.a1, g.a2, 1, g.b.data(), g.b1, g.b2, 2, g.c.data(), kM, kN, 0, 0, 0, 0), 0);
    EXPECT_TRUE(SameBits(g.c, std::vector<complexnum>(kM * kN, complexnum{0, 0})));
    // alpha 0, beta 2i: C = 2i C
    g.c = c0;
    ASSERT_EQ(blas_zgemm(g.a.data(), g.a1, g.a2, 1, g.b.data(), g.b1, g.b2, 2, g.c.data(), kM, kN, 0, 0, 0, 2), 0);
    // (re + i im) * 2i = -2 im + 2i re, so 1 + 3i becomes -6 + 2i. Doubling is exact, hence the
    // comparison without a tolerance.
    for (size_t k = 0; k < c0.size(); ++k) {
        EXPECT_EQ(g.c[k].re, -2 * c0[k].im);
        EXPECT_EQ(g.c[k].im, 2 * c0[k].re);
    }
}

// With K = 0 the product is empty: C = beta*C when only A is transposed,
// otherwise the call changes nothing.
TEST(BlasZgemm, EmptyInnerDimension) {
    const complexnum start{1.5, -0.5};
    for (int transA = 0; transA < 3; ++transA) {
        for (int transB = 0; transB < 3; ++transB) {
            SCOPED_TRACE(std::to_string(transA) + std::to_string(transB));
            std::vector<complexnum> c(kM * kN, start);
            // A single dummy element gives A and B non-null pointers, although neither matrix has
            // any elements.
            const complexnum none{0, 0};
            // The zero goes where op(A) has its columns and op(B) its rows: a transposed A is
            // stored as 0x3, an untransposed one as 3x0.
            const int64_t a1 = transA ? 0 : kM, a2 = transA ? kM : 0;
            const int64_t b1 = transB ? kN : 0, b2 = transB ? 0 : kN;
            ASSERT_EQ(blas_zgemm(&none, a1, a2, transA, &none, b1, b2, transB, c.data(), kM, kN, 1, 0, 2, 0), 0);
            // Beta is 2, so the real part 1.5 becomes 3 where C is scaled and stays 1.5 in the
            // other pairs.
            const bool scaled = transA != 0 && transB == 0;
            for (const complexnum& z : c) EXPECT_EQ(z.re, scaled ? 3.0 : 1.5);
        }
    }
}

TEST(BlasZgemm, MismatchedInnerDimensionsLeaveCAlone) {
    GemmCase g = LoadGemm(0, 0);
    const auto c0 = g.c;
    // B read as 3x5 where op(A) has 4 columns
    ASSERT_EQ(blas_zgemm(g.a.data(), kM, kK, 0, g.b.data(), kK - 1, kN, 0, g.c.data(), kM, kN, 1, 0, 0, 0), 0);
    EXPECT_TRUE(SameBits(g.c, c0));
}

// One refused call. The shapes are as stored, missing passes a null A, and status is the expected
// result.
struct BadGemm {
    const char* what;
    int64_t a1, a2;
    int transA;
    int64_t b1, b2;
    int transB;
    int64_t c1, c2;
    bool missing;
    errnum status;
};

// Where a row has two faults, the expected status shows which check comes first: a null A with
// selector 5 gives -20003, not -20061. In the last row the 4x3 A is transposed, so the product
// needs three rows and C offers two.
const BadGemm kBadGemms[] = {
    {"dimension too large", kM, kK, 0, kK, kN, 0, kM, int64_t{1} << 31, false, -20046},
    {"dimension too small", kM, kK, 0, kK, kN, 0, INT64_MIN, kN, false, -20046},
    {"missing matrix before selectors", kM, kK, 5, kK, kN, 0, kM, kN, true, -20003},
    {"transA 3", kM, kK, 3, kK, kN, 0, kM, kN, false, -20061},
    {"transA -1 before transB", kM, kK, -1, kK, kN, 7, kM, kN, false, -20061},
    {"transB 3", kM, kK, 0, kK, kN, 3, kM, kN, false, -20061},
    {"C with too few columns", kM, kK, 0, kK, kN, 0, kM, kN - 1, false, -20058},
    {"C with too few rows", kM, kK, 0, kK, kN, 0, kM - 1, kN, false, -20058},
    {"C too short for the transposed product", kK, kM, 2, kK, kN, 0, kM - 1, kN, false, -20058},
};

TEST(BlasZgemm, BadArgumentsWriteNothing) {
    for (const BadGemm& bad : kBadGemms) {
        SCOPED_TRACE(bad.what);
        const std::vector<complexnum> a(kM * kK, complexnum{1, 0}), b(kK * kN, complexnum{1, 0});
        std::vector<complexnum> c(kM * kN, complexnum{7, 7});
        const complexnum* missing = bad.missing ? nullptr : a.data();
        // With alpha 1 and beta 0 a call that went ahead would overwrite C, so surviving 7s show
        // that it stopped before writing.
        EXPECT_EQ(blas_zgemm(missing, bad.a1, bad.a2, bad.transA, b.data(), bad.b1, bad.b2, bad.transB, c.data(),
                             bad.c1, bad.c2, 1, 0, 0, 0),
                  bad.status);
        for (const complexnum& z : c) EXPECT_TRUE(z.re == 7 && z.im == 7);
    }
}

}  // namespace
