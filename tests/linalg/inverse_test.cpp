// CxGenInvMatrix for the four matrix types, in place and out of place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ko_zeb.h"
#include "linalg_fixtures.h"

using kozeb_test::FixtureMatrix;
using kozeb_test::MaxDifference;

namespace {

// Tests CxGenInvMatrix against stored inverses, against properties an inverse must have, and
// against small matrices solved by hand. Two tables drive the broad tests: one pairs each matrix
// type with its orders, the other lists refused inputs with their statuses. Matrices are flat and
// row-major, so entry (i, j) of order n sits at i * n + j.
constexpr int kGeneral = 0, kHermitian = 1, kLower = 2, kUpper = 3;

// One matrix type with the orders to test. The kind and the order form the fixture name, such as
// inverse_lower_3_input, so a new order needs matching fixtures.
struct InverseCase {
    const char* kind;
    int type;
    std::vector<int> orders;
};

const InverseCase kInverseCases[] = {
    {"general", kGeneral, {1, 2, 5, 16, 33}},
    {"hermitian", kHermitian, {1, 4, 12}},
    {"lower", kLower, {1, 3, 9}},
    {"upper", kUpper, {1, 3, 9}},
};

TEST(CxGenInvMatrix, MatchesNumpyInverseForEveryType) {
    for (const InverseCase& c : kInverseCases) {
        for (int n : c.orders) {
            const std::string name = std::string("inverse_") + c.kind + "_" + std::to_string(n);
            SCOPED_TRACE(name);
            std::vector<complexnum> a = FixtureMatrix(name + "_input");
            const std::vector<complexnum> expected = FixtureMatrix(name + "_expected");
            const std::vector<complexnum> original = a;
            std::vector<complexnum> inverse(a.size());
            ASSERT_EQ(CxGenInvMatrix(a.data(), n, c.type, inverse.data()), 0);
            EXPECT_LT(MaxDifference(inverse, expected), 1e-12);
            // With a separate destination the input must come back unchanged; the in-place calls
            // below start from that same data.
            EXPECT_EQ(MaxDifference(a, original), 0.0) << "A changed";

            ASSERT_EQ(CxGenInvMatrix(a.data(), n, c.type, nullptr), 0);  // in place
            EXPECT_EQ(MaxDifference(a, inverse), 0.0);
            // The call with a null destination has overwritten a, so the input is restored before
            // the same array is passed as both source and destination. Both in-place forms must
            // equal the separate result exactly, with no tolerance.
            a = original;
            ASSERT_EQ(CxGenInvMatrix(a.data(), n, c.type, a.data()), 0);
            EXPECT_EQ(MaxDifference(a, inverse), 0.0);
        }
    }
}

TEST(CxGenInvMatrix, GeneralInverseTimesMatrixIsIdentity) {
    const int n = 33;
    std::vector<complexnum> a = FixtureMatrix("inverse_general_33_input");
    std::vector<complexnum> inverse(a.size()), product(a.size()), identity(a.size(), complexnum{0, 0});
    for (int i = 0; i < n; ++i) identity[i * n + i] = complexnum{1, 0};
    ASSERT_EQ(CxGenInvMatrix(a.data(), n, kGeneral, inverse.data()), 0);
    ASSERT_EQ(CxMatrixMul(a.data(), inverse.data(), n, n, n, product.data()), 0);
    EXPECT_LT(MaxDifference(product, identity), 1e-12);
    // The product is checked in both orders, since rounding can leave a computed inverse accurate
    // on one side and worse on the other.
    ASSERT_EQ(CxMatrixMul(inverse.data(), a.data(), n, n, n, product.data()), 0);
    EXPECT_LT(MaxDifference(product, identity), 1e-12);
}

TEST(CxGenInvMatrix, HermitianInverseIsHermitian) {
    const int n = 12;
    std::vector<complexnum> a = FixtureMatrix("inverse_hermitian_12_input");
    std::vector<complexnum> inverse(a.size());
    ASSERT_EQ(CxGenInvMatrix(a.data(), n, kHermitian, inverse.data()), 0);
    for (int i = 0; i < n; ++i) {
        // These comparisons are exact: the diagonal must be purely real and each mirrored pair
        // must be exact conjugates, not merely close.
        EXPECT_EQ(inverse[i * n + i].im, 0.0);
        for (int j = 0; j < i; ++j) {
            EXPECT_EQ(inverse[i * n + j].re, inverse[j * n + i].re);
            EXPECT_EQ(inverse[i * n + j].im, -inverse[j * n + i].im);
        }
    }
}

TEST(CxGenInvMatrix, TriangularInverseKeepsTheOtherTriangle) {
    std::vector<complexnum> a = {{2, 0}, {9, 0}, {4, 0}, {8, 0}};
    std::vector<complexnum> d(4);
    // Only 2, 4 and 8 take part: the diagonal gives 1/2 and 1/8, and the entry below it -4 / (2 *
    // 8) = -0.25. The 9 above the diagonal is copied to d.
    ASSERT_EQ(CxGenInvMatrix(a.data(), 2, kLower, d.data()), 0);
    const double lower[][2] = {{0.5, 0}, {9, 0}, {-0.25, 0}, {0.125, 0}};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(d[k].re, lower[k][0]) << k;
    ASSERT_EQ(CxGenInvMatrix(a.data(), 2, kUpper, d.data()), 0);
    const double upper[] = {0.5, -9.0 / 16.0, 4, 0.125};  // [[2, 9], [0, 8]]^-1, 4 kept
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(d[k].re, upper[k]) << k;
}

TEST(CxGenInvMatrix, OrderOneIsTheReciprocal) {
    complexnum a = {3, 4};
    complexnum d = {0, 0};
    ASSERT_EQ(CxGenInvMatrix(&a, 1, kGeneral, &d), 0);
    // 1 / (3 + 4i) = (3 - 4i) / 25 = 0.12 - 0.16i.
    EXPECT_NEAR(d.re, 0.12, 1e-16);
    EXPECT_NEAR(d.im, -0.16, 1e-16);
}

// Failures leave the destination as it was.
struct FailingInverse {
    const char* what;
    std::vector<complexnum> a;
    int64_t n;
    int type;
    errnum status;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kMax = std::numeric_limits<double>::max();

// Some rows also fix the order of the checks: order 0 with the unknown type 9 reports the order.
// The oversized order comes with a single element, so it must be refused before the matrix is
// read. In the row that is not positive definite, the 2 above the diagonal decides, as the 0 below
// it alone would describe the identity.
const FailingInverse kFailingInverses[] = {
    {"order too large", {{1, 0}}, int64_t{1} << 32, kGeneral, -20046},
    {"order 0 before the type", {{1, 0}}, 0, 9, -20003},
    {"negative order", {{1, 0}}, -1, kGeneral, -20003},
    {"unknown type", {{1, 0}}, 1, 4, -20061},
    {"negative type", {{1, 0}}, 1, -1, -20061},
    {"singular", {{1, 1}, {2, 2}, {2, 2}, {4, 4}}, 2, kGeneral, -20041},
    {"NaN", {{1, 0}, {0, kNaN}, {0, 0}, {1, 0}}, 2, kGeneral, -20068},
    {"infinity", {{1, 0}, {0, 0}, {INFINITY, 0}, {1, 0}}, 2, kGeneral, -20068},
    {"largest double", {{kMax, 0}}, 1, kGeneral, -20068},
    {"not positive definite", {{1, 0}, {2, 0}, {0, 0}, {1, 0}}, 2, kHermitian, -20071},
    {"negative diagonal", {{-1, 0}}, 1, kHermitian, -20071},
    {"zero on a lower diagonal", {{1, 0}, {5, 0}, {2, 0}, {0, 0}}, 2, kLower, -20041},
    {"zero on an upper diagonal", {{0, 0}, {5, 0}, {2, 0}, {1, 0}}, 2, kUpper, -20041},
};

TEST(CxGenInvMatrix, FailuresWriteNothing) {
    for (const FailingInverse& f : kFailingInverses) {
        SCOPED_TRACE(f.what);
        std::vector<complexnum> a = f.a;
        std::vector<complexnum> d(a.size(), complexnum{7, 7});
        EXPECT_EQ(CxGenInvMatrix(a.data(), f.n, f.type, d.data()), f.status);
        for (const complexnum& z : d) EXPECT_TRUE(z.re == 7 && z.im == 7);
        // Compares bytes because NaN is unequal to itself, so a comparison by value would fail on
        // the NaN row even with the input unchanged.
        EXPECT_EQ(std::memcmp(a.data(), f.a.data(), a.size() * sizeof(complexnum)), 0);
    }
}

}  // namespace
