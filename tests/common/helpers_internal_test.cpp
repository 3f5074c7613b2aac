// The shared helpers: invalid-value tests, array routines, complex scalar
// arithmetic, allocation and the recursive mutex.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "common/arrays.h"
#include "common/complex_arith.h"
#include "common/memory.h"
#include "common/mutex.h"
#include "common/validity.h"

namespace kozeb {
namespace {

// Runs the common helpers on boundary inputs and hand-computed results. Most helpers return a
// status, 0 on success and negative on failure, while the validity checks return 1 or 0 as their
// answer. Failing calls are also checked for side effects: arrays stay as they were and output
// pointers become null. FromBits supplies doubles that must be exact to the last bit.
double FromBits(uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The limits are not symmetric. The double just below DBL_MAX is valid, but on the negative side
// the cut lies 80 steps inside -DBL_MAX, between the bit patterns ending in b0 (invalid) and af
// (valid). The literal -1.7976931348623e308 rounds to the b0 pattern. One test on the absolute
// value could not satisfy both lists.
TEST(Validity, BoundsOfTheValidRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const double invalid[] = {DBL_MAX, -DBL_MAX, -1.7976931348623e308, inf, -inf, std::nan(""),
                              FromBits(0xffefffffffffffb0ull)};
    const double valid[] = {1.7976931348623155e308, FromBits(0xffefffffffffffafull), 0.0, -0.0,
                            4.9e-324, -4.9e-324, DBL_MIN, -DBL_MIN, 1.0, -1e308};
    for (double v : invalid) {
        EXPECT_EQ(HasInvalidReal(&v, 1), 1) << v;
        const complexnum z{0.0, v};
        EXPECT_EQ(HasInvalidComplex(&z, 1), 1) << v;
    }
    for (double v : valid) EXPECT_EQ(HasInvalidReal(&v, 1), 0) << v;
    EXPECT_EQ(FromBits(0xffefffffffffffafull), -1.7976931348622997e308);
    const double nan = std::nan("");
    EXPECT_EQ(HasInvalidReal(&nan, 0), 0);
    EXPECT_EQ(HasInvalidReal(nullptr, -3), 0);
    // The NaN is the last imaginary part, so a scan that stops early or reads real parts alone
    // misses it; a count of 2 must leave it unseen.
    const complexnum lastImagNan[3] = {{1, 2}, {3, 4}, {5, nan}};
    EXPECT_EQ(HasInvalidComplex(lastImagNan, 3), 1);
    EXPECT_EQ(HasInvalidComplex(lastImagNan, 2), 0);
    EXPECT_EQ(IsNaN(nan), 1);
    EXPECT_EQ(IsNaN(inf), 0);
}

TEST(Arrays, CopyReverse) {
    std::vector<double> y(4, 9.0);
    std::vector<double> r(4);
    const std::vector<double> src = {1, 2, 3, 4};
    std::vector<double> s = src;
    ASSERT_EQ(ReverseArray(s.data(), 4, r.data()), 0);
    EXPECT_EQ(r, (std::vector<double>{4, 3, 2, 1}));
    EXPECT_EQ(s, src);
    std::vector<double> odd = {1, 2, 3, 4, 5};
    ASSERT_EQ(ReverseArray(odd.data(), 5, nullptr), 0);
    EXPECT_EQ(odd, (std::vector<double>{5, 4, 3, 2, 1}));
    double one = 7;
    ASSERT_EQ(ReverseArray(&one, 1, &one), 0);
    EXPECT_EQ(one, 7);

    ASSERT_EQ(CopyArray(src.data(), 4, y.data()), 0);
    EXPECT_EQ(y, src);

    for (sizenum n : {0, -1}) {
        std::vector<double> untouched = {1, 2};
        EXPECT_EQ(CopyArray(src.data(), n, untouched.data()), -20003);
        EXPECT_EQ(ReverseArray(untouched.data(), n, nullptr), -20003);
        EXPECT_EQ(untouched, (std::vector<double>{1, 2}));
    }
}

TEST(Arrays, SortWrapper) {
    std::vector<int> v = {5, -1, 3, 3, 0};
    auto ascending = [](const void* a, const void* b) {
        const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
        // Comparing instead of subtracting keeps the sign right where the difference of two ints
        // would overflow.
        return (x > y) - (x < y);
    };
    EXPECT_EQ(SortArray(v.data(), 5, sizeof(int), ascending), 0);
    EXPECT_EQ(v, (std::vector<int>{-1, 0, 3, 3, 5}));
}

TEST(ComplexArithmetic, SubtractMultiplyDivide) {
    double re, im;
    ASSERT_EQ(CxSubtract(&re, &im, 3, 4, 1, 6), 0);
    EXPECT_EQ(re, 2);
    EXPECT_EQ(im, -2);
    ASSERT_EQ(CxMultiply(&re, &im, 1, 2, 3, 4), 0);
    EXPECT_EQ(re, -5);
    EXPECT_EQ(im, 10);
    ASSERT_EQ(CxDivide(&re, &im, 1, 1, 1, 1), 0);
    EXPECT_EQ(re, 1);
    EXPECT_EQ(im, 0);
    // Division by zero is no error status: the call returns 0 and both parts are NaN.
    ASSERT_EQ(CxDivide(&re, &im, 1, 0, 0, 0), 0);
    EXPECT_TRUE(std::isnan(re) && std::isnan(im));
    // both branches against the exact quotient (a+ib)(c-id)/(c^2+d^2)
    const double cases[][4] = {{1, 2, 3, 4}, {1, 2, 4, 3}, {-7, 0.5, 1e-3, 2e3}, {1e300, 1e300, 1e300, 2e300}};
    for (const auto& c : cases) {
        ASSERT_EQ(CxDivide(&re, &im, c[0], c[1], c[2], c[3]), 0);
        // The last case has c^2+d^2 = 5e600, beyond double, so this reference needs a long double
        // with a wider exponent range. Its quotient is 0.6-0.2i; the first case gives 11/25 = 0.44
        // and 2/25 = 0.08.
        const long double a = c[0], b = c[1], cc = c[2], d = c[3];
        const long double den = cc * cc + d * d;
        EXPECT_NEAR(re, double((a * cc + b * d) / den), 4e-16 * std::fabs(double((a * cc + b * d) / den)) + 1e-300);
        EXPECT_NEAR(im, double((b * cc - a * d) / den), 4e-16 * std::fabs(double((b * cc - a * d) / den)) + 1e-300);
    }
}

TEST(Allocation, PlainAndAlignedBlocks) {
    void* p = nullptr;
    ASSERT_EQ(AllocBuffer(&p, 100), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(FreeBuffer(p), 0);
    // p still holds the freed address here, so the null check that follows proves a failed
    // allocation clears the caller's pointer.
    EXPECT_EQ(AllocBuffer(&p, UINT64_MAX), -20001);
    EXPECT_EQ(p, nullptr);

    void* holder = nullptr;
    ASSERT_EQ(AlignedAllocBuffer(&holder, 4096, 32), 0);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(holder) % 32, 0u);
    AlignedFree(holder);
    // Adding 32 bytes of padding to this size would wrap past 2^64 to 23, a tiny request that
    // could succeed.
    EXPECT_EQ(AlignedAllocBuffer(&holder, UINT64_MAX - 8, 32), -20001);
    EXPECT_EQ(holder, nullptr);
    AlignedFree(nullptr);

    double* typed = nullptr;
    EXPECT_EQ(AllocArray(&typed, INT64_MAX), -20001) << "the byte count would overflow";
    EXPECT_EQ(typed, nullptr);
}

TEST(RecursiveMutex, RelocksAndSerialises) {
    LockMutex(nullptr);
    UnlockMutex(nullptr);
    MutexHandle mutex = nullptr;
    ASSERT_EQ(CreateRecursiveMutex(&mutex), 0);
    ASSERT_NE(mutex, nullptr);
    {
        // Both guards must be released before the workers start, or the join would wait forever on
        // threads blocked by this one.
        ScopedLock outer(mutex);
        ScopedLock inner(mutex);  // the same thread locks again
    }
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                ScopedLock lock(mutex);
                // A plain long, so only the lock keeps increments from being lost: 4 x 10000 =
                // 40000.
                ++counter;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 40000);
    DestroyMutex(mutex);
}

}  // namespace
}  // namespace kozeb
