// SVD, QR and the least-squares kernels, checked by identities:
// reconstruction, orthonormality, triangular shape, residual orthogonality.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "linalg/least_squares.h"
#include "linalg/svd_qr.h"

namespace kozeb_test {
namespace {

using Matrix = std::vector<double>;

// The fixed seed makes a run repeatable, but normal_distribution may give other numbers with
// another standard library. The tests therefore check identities and bounds, not stored results.
Matrix RandomMatrix(int rows, int cols, unsigned seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> normal;
    Matrix a(static_cast<size_t>(rows) * cols);
    for (double& v : a) v = normal(rng);
    return a;
}

// Largest |X^T X - I| over the columns of a rows-by-cols matrix.
double OrthonormalityError(const Matrix& X, int rows, int cols) {
    double worst = 0;
    for (int a = 0; a < cols; ++a)
        for (int b = 0; b < cols; ++b) {
            long double dot = 0;
            // Summing in long double keeps the rounding of the check itself small where that type
            // is wider than double, so the 1e-14 bounds measure the factors.
            for (int i = 0; i < rows; ++i) dot += static_cast<long double>(X[i * cols + a]) * X[i * cols + b];
            // A column with itself must give 1 and two different columns 0.
            worst = std::max(worst, std::fabs(static_cast<double>(dot) - (a == b ? 1.0 : 0.0)));
        }
    return worst;
}

// Gives the scale of a matrix, so that the reconstruction bounds are relative to its size.
double MaxAbs(const Matrix& a) {
    double m = 0;
    for (double v : a) m = std::max(m, std::fabs(v));
    return m;
}

struct Shape {
    int m, n;
};
// Square, tall and wide shapes, with single rows and columns, so that min(m, n) falls on either
// side.
const Shape kShapes[] = {{1, 1}, {5, 3}, {3, 5}, {4, 4}, {7, 1}, {1, 6}, {12, 9}};

TEST(zeSVD, ReconstructsWithOrthonormalFactorsEconomyAndFull) {
    for (const Shape& s : kShapes) {
        for (int full : {0, 1}) {
            SCOPED_TRACE(testing::Message() << s.m << "x" << s.n << " full " << full);
            // The seed depends on the shape alone, so the economy and full runs factor the same
            // matrix.
            const Matrix A = RandomMatrix(s.m, s.n, 17u * s.m + s.n);
            const int k = std::min(s.m, s.n);
            // For 5x3 the economy U is 5x3 and the full one 5x5, while V is 3x3 in both. For 3x5
            // it is V that grows, from 5x3 to 5x5.
            const int uCols = full ? s.m : k, vCols = full ? s.n : k;
            Matrix U(s.m * uCols), S(k), V(s.n * vCols);
            ASSERT_EQ(kozeb::zeSVD(A.data(), s.m, s.n, U.data(), S.data(), V.data(), full), 0);
            for (int i = 0; i + 1 < k; ++i) EXPECT_GE(S[i], S[i + 1]);
            // The values are in descending order, so checking the last one is enough to show that
            // none is negative.
            EXPECT_GE(S[k - 1], 0.0);
            EXPECT_LE(OrthonormalityError(U, s.m, uCols), 1e-14);
            EXPECT_LE(OrthonormalityError(V, s.n, vCols), 1e-14);
            double worst = 0;
            for (int i = 0; i < s.m; ++i)
                for (int j = 0; j < s.n; ++j) {
                    long double sum = 0;
                    // Only the first k columns have a singular value. The extra columns of the
                    // full factors add nothing here and are covered by the orthonormality checks.
                    // V is stored untransposed, so column l is the l-th right singular vector.
                    for (int l = 0; l < k; ++l)
                        sum += static_cast<long double>(U[i * uCols + l]) * S[l] * V[j * vCols + l];
                    worst = std::max(worst, std::fabs(static_cast<double>(sum) - A[i * s.n + j]));
                }
            EXPECT_LE(worst, 1e-14 * MaxAbs(A) * (s.m + s.n));
        }
    }
}

TEST(zeSVD, NullVectorOfARankDeficientMatrix) {
    // Rows (1, 2, 3) and (2, 4, 6): rank 1; the last right singular vector of
    // the square completion is orthogonal to (1, 2, 3).
    const Matrix A{1, 2, 3, 2, 4, 6, 0, 0, 0};
    // The zero third row makes the matrix square, so even the economy V has three columns. For the
    // 2x3 matrix it would have two, and the column tested below would be absent.
    Matrix U(9), S(3), V(9);
    ASSERT_EQ(kozeb::zeSVD(A.data(), 3, 3, U.data(), S.data(), V.data(), 0), 0);
    // With rank 1 the single nonzero singular value equals the Frobenius norm: 1 + 4 + 9 + 4 + 16
    // + 36 = 70.
    EXPECT_NEAR(S[0], std::sqrt(70.0), 1e-13);
    EXPECT_LE(S[1], 1e-14);
    EXPECT_NEAR(V[0 * 3 + 2] * 1 + V[1 * 3 + 2] * 2 + V[2 * 3 + 2] * 3, 0.0, 1e-14);
}

TEST(zeQRWithoutPivot, ReconstructsWithOrthonormalQAndTrapezoidalR) {
    for (const Shape& s : kShapes) {
        for (int economy : {1, 0}) {
            SCOPED_TRACE(testing::Message() << s.m << "x" << s.n << " economy " << economy);
            const Matrix A = RandomMatrix(s.m, s.n, 31u * s.m + s.n);
            const int k = std::min(s.m, s.n);
            // R has as many rows as Q has columns. For 5x3 the economy form gives Q 5x3 and R 3x3,
            // the full form Q 5x5 and R 5x3.
            const int qCols = economy ? k : s.m;
            Matrix Q(s.m * qCols, NAN), R(qCols * s.n, NAN);
            ASSERT_EQ(kozeb::zeQRWithoutPivot(A.data(), s.m, s.n, economy, Q.data(), R.data()), 0);
            EXPECT_LE(OrthonormalityError(Q, s.m, qCols), 1e-14);
            for (int i = 0; i < qCols; ++i)
                for (int j = 0; j < std::min(i, s.n); ++j) EXPECT_EQ(R[i * s.n + j], 0.0);
            double worst = 0;
            for (int i = 0; i < s.m; ++i)
                for (int j = 0; j < s.n; ++j) {
                    long double sum = 0;
                    for (int l = 0; l < qCols; ++l) sum += static_cast<long double>(Q[i * qCols + l]) * R[l * s.n + j];
                    worst = std::max(worst, std::fabs(static_cast<double>(sum) - A[i * s.n + j]));
                }
            EXPECT_LE(worst, 1e-14 * MaxAbs(A) * (s.m + s.n));
        }
    }
}

TEST(Decompositions, Statuses) {
    const Matrix good{1, 2, 3, 4};
    Matrix U(4, 5), S(2, 5), V(4, 5);
    EXPECT_EQ(kozeb::zeSVD(good.data(), 0, 2, U.data(), S.data(), V.data(), 0), -20003);
    EXPECT_EQ(kozeb::zeQRWithoutPivot(good.data(), 2, -1, 1, U.data(), V.data()), -20003);
    // DBL_MAX is finite, yet it must be refused with the same status as NaN and the infinities.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, DBL_MAX}) {
        const Matrix A{1, bad, 3, 4};
        EXPECT_EQ(kozeb::zeSVD(A.data(), 2, 2, U.data(), S.data(), V.data(), 0), -20068);
        EXPECT_EQ(kozeb::zeQRWithoutPivot(A.data(), 2, 2, 1, U.data(), V.data()), -20068);
    }
    // The outputs started as 5, so the first elements show that the refused calls left them alone.
    EXPECT_EQ(U[0], 5.0);
    EXPECT_EQ(S[0], 5.0);
}

TEST(WeightedLeastSquaresQR, ExactForConsistentSystems) {
    const int rows = 9, cols = 4;
    Matrix A = RandomMatrix(rows, cols, 5);
    const Matrix xTrue{0.5, -2, 3.25, 1e-3};
    Matrix b(rows, 0.0);
    // Building b from a known solution makes the residual zero up to rounding. Positive row
    // weights then do not move the minimum, so x must come back whatever weights the null argument
    // selects.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) b[i] += A[i * cols + j] * xTrue[j];
    Matrix x(cols);
    ASSERT_EQ(kozeb::WeightedLeastSquaresQR(A.data(), rows, cols, b.data(), nullptr, x.data()), 0);
    for (int j = 0; j < cols; ++j) EXPECT_NEAR(x[j], xTrue[j], 1e-14 * 4);
}

TEST(WeightedLeastSquaresQR, WeightedResidualIsOrthogonalToTheWeightedColumns) {
    const int rows = 11, cols = 5;
    const Matrix A0 = RandomMatrix(rows, cols, 9);
    Matrix b = RandomMatrix(rows, 1, 10);
    for (int i = 0; i < rows; i += 3) b[i] *= 40;  // some weights below 1
    for (bool given : {false, true}) {
        SCOPED_TRACE(given);
        Matrix weights(rows);
        // A null weights argument must act like DefaultWeight of each b[i], so the same values are
        // computed here for the checks. The given weights run from 0.25 to 1.25.
        for (int i = 0; i < rows; ++i) weights[i] = given ? 0.25 + 0.1 * i : kozeb::DefaultWeight(b[i]);
        Matrix A = A0, x(cols);
        ASSERT_EQ(kozeb::WeightedLeastSquaresQR(A.data(), rows, cols, b.data(), given ? weights.data() : nullptr,
                                                x.data()),
                  0);
        for (int i = 0; i < rows; ++i)  // the rows were scaled in place
            for (int j = 0; j < cols; ++j) EXPECT_DOUBLE_EQ(A[i * cols + j], A0[i * cols + j] * weights[i]);
        for (int j = 0; j < cols; ++j) {
            long double dot = 0;
            for (int i = 0; i < rows; ++i) {
                // A already holds the weighted rows, while b is still unweighted, so only b is
                // multiplied here. At the minimum the weighted residual is orthogonal to each
                // weighted column, which is what the dot product tests.
                long double r = static_cast<long double>(b[i]) * weights[i];
                for (int l = 0; l < cols; ++l) r -= static_cast<long double>(A[i * cols + l]) * x[l];
                dot += r * A[i * cols + j];
            }
            EXPECT_NEAR(static_cast<double>(dot), 0.0, 1e-13);
        }
    }
}

TEST(UpperTriangularSolve, BackSubstitutionAndZeroPivot) {
    // The 9s below the diagonal must not be read; using one would change the results.
    const Matrix R{2, 1, -1, 9, 4, 3, 9, 9, 0.5};
    // x holds the right-hand side on entry and the solution on return. From the last row up: 3 /
    // 0.5 = 6, (2 - 18) / 4 = -4, (1 + 4 + 6) / 2 = 5.5.
    Matrix x{1, 2, 3};
    ASSERT_EQ(kozeb::UpperTriangularSolve(R.data(), 3, x.data()), 0);
    EXPECT_DOUBLE_EQ(x[2], 6.0);
    EXPECT_DOUBLE_EQ(x[1], (2 - 3 * 6.0) / 4);
    EXPECT_DOUBLE_EQ(x[0], (1 - x[1] + x[2]) / 2);

    // A zero on the diagonal stands in as max|R_ii| * 2^-52: finite result.
    const Matrix singular{1, 1, 0, 0};
    Matrix y{1, 1};
    ASSERT_EQ(kozeb::UpperTriangularSolve(singular.data(), 2, y.data()), 0);
    EXPECT_TRUE(std::isfinite(y[0]) && std::isfinite(y[1]));
    EXPECT_DOUBLE_EQ(y[1], std::ldexp(1.0, 52));
    EXPECT_EQ(kozeb::UpperTriangularSolve(R.data(), 0, x.data()), -20003);
}

TEST(DenseKernels, TransposeProductDotAndStatuses) {
    Matrix A{1, 2, 3, 4, 5, 6};
    Matrix out(6);
    ASSERT_EQ(kozeb::MatrixTranspose(A.data(), 2, 3, out.data()), 0);
    EXPECT_EQ(out, (Matrix{1, 4, 2, 5, 3, 6}));
    // A null output asks for the transpose in place: A itself becomes the 3x2 matrix.
    ASSERT_EQ(kozeb::MatrixTranspose(A.data(), 2, 3, nullptr), 0);
    EXPECT_EQ(A, out);
    EXPECT_EQ(kozeb::MatrixTranspose(A.data(), 0, 3, nullptr), -20003);

    const Matrix M{1, 2, 3, 4, 5, 6};
    const Matrix v{1, -1, 2};
    Matrix y{9, 9};
    ASSERT_EQ(kozeb::MatrixVectorProductDirect(M.data(), 2, 3, v.data(), y.data()), 0);
    // 1 - 2 + 6 = 5 and 4 - 5 + 12 = 11.
    EXPECT_EQ(y, (Matrix{5, 11}));
    y = {9, 9};
    // Zero rows succeed and write nothing here, whereas the transpose and the dot product refuse a
    // zero size with -20003.
    EXPECT_EQ(kozeb::MatrixVectorProductDirect(M.data(), 0, 3, v.data(), y.data()), 0);
    EXPECT_EQ(kozeb::MatrixVectorProductDirect(M.data(), 2, -1, v.data(), y.data()), -20004);
    EXPECT_EQ(y, (Matrix{9, 9}));

    double dot = 9;
    ASSERT_EQ(kozeb::VectorDot(M.data(), v.data(), 3, &dot), 0);
    EXPECT_EQ(dot, 5.0);
    EXPECT_EQ(kozeb::VectorDot(M.data(), v.data(), 0, &dot), -20003);
}

}  // namespace
}  // namespace kozeb_test
