// DZT: bins of an n*m-point DFT against a direct long-double DFT of the
// folded or zero-padded input, in both precisions, real and complex.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "dft_reference.h"
#include "fft_api.h"
#include "fixtures.h"

namespace kozeb_test {
namespace {

using Cxl = std::complex<long double>;

// Compares each DZT output with a reference built by folding the input to L = n*m points, taking a
// direct DFT and picking bins from shift onwards, modulo L. The typed suite repeats every test for
// double and float through FftApi. Further tests pin a small known spectrum, the write-back into
// the caller's input, and the handling of extreme shifts and of lengths that overflow.
template <class Real>
class Dzt : public ::testing::Test {};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(Dzt, Precisions);

// X[(shift + k) mod L] of the L-point DFT of x folded or zero-padded to L.
std::vector<Cxl> ExpectedBins(const std::vector<Cxl>& x, int64_t L, int64_t shift, int64_t outlen) {
    // Starts as zeros, so an input shorter than L is padded and a longer one adds up at t mod L.
    std::vector<Cxl> folded(static_cast<size_t>(L));
    for (size_t t = 0; t < x.size(); ++t) folded[t % L] += x[t];
    const auto spectrum = DirectDft(folded, -1);
    std::vector<Cxl> bins;
    // The remainder of a negative number is negative in C++, hence the added L: shift -7 with L =
    // 30 gives -7 + 30 = bin 23.
    for (int64_t k = 0; k < outlen; ++k) bins.push_back(spectrum[static_cast<size_t>((((shift + k) % L) + L) % L)]);
    return bins;
}

struct DztCase {
    int64_t xlen, n, m, shift, outlen;
};

// Short, exact-length and long (folded) inputs; shifts of both signs and past L;
// output runs longer than L.
const DztCase kCases[] = {
    {6, 2, 3, 1, 3},     {12, 1, 12, 5, 12},  {30, 5, 6, -7, 40},  {7, 4, 5, 3, 10},
    {50, 3, 7, 100, 21}, {64, 8, 8, -64, 16}, {100, 6, 4, 23, 5}, {9, 3, 3, -1, 0},
};

TYPED_TEST(Dzt, MatchesDirectDftOfFoldedOrPaddedInput) {
    using Api = FftApi<TypeParam>;
    using Cx = std::complex<TypeParam>;
    for (bool complexInput : {false, true}) {
        for (const auto& c : kCases) {
            const int64_t L = c.n * c.m;
            std::vector<TypeParam> real(c.xlen);
            std::vector<Cx> cx(c.xlen);
            std::vector<Cxl> exact(c.xlen);
            for (int64_t t = 0; t < c.xlen; ++t) {
                real[t] = static_cast<TypeParam>(SignalRe(t));
                cx[t] = {real[t], complexInput ? static_cast<TypeParam>(SignalIm(t)) : TypeParam(0)};
                // Taken from the already rounded sample, so the float run is not charged for
                // rounding its input. It also has to be filled before the call, because a real
                // transform may fold into its input array.
                exact[t] = {cx[t].real(), cx[t].imag()};
            }
            // One extra element acts as a guard. In the case with outlen 0 it is the only element,
            // and the call must still return 0.
            std::vector<Cx> out(c.outlen + 1, Cx(-7, -7));
            const errnum status = complexInput ? Api::ComplexDzt(cx.data(), c.xlen, c.n, c.m, c.shift, out.data(), c.outlen)
                                               : Api::RealDzt(real.data(), c.xlen, c.n, c.m, c.shift, out.data(), c.outlen);
            ASSERT_EQ(status, 0);
            const auto expected = ExpectedBins(exact, L, c.shift, c.outlen);
            const double bound = 16 * Api::kEps * std::sqrt(double(c.xlen)) * (c.n + 4);
            for (int64_t k = 0; k < c.outlen; ++k) {
                const std::complex<double> want(double(expected[k].real()), double(expected[k].imag()));
                EXPECT_LE(std::abs(std::complex<double>(out[k]) - want), bound)
                    << "complex=" << complexInput << " n=" << c.n << " m=" << c.m << " shift=" << c.shift << " k=" << k;
            }
            EXPECT_EQ(out[c.outlen], Cx(-7, -7)) << "nothing past outlen";
        }
    }
}

TYPED_TEST(Dzt, SixPointExample) {
    using Api = FftApi<TypeParam>;
    TypeParam x[6] = {1, 2, 3, 4, 5, 6};
    std::complex<TypeParam> out[3];
    ASSERT_EQ(Api::RealDzt(x, 6, 2, 3, 1, out, 3), 0);
    // For x = 1..6, bin k is 6/(w^k - 1) with w = e^(-2 pi i/6); bin 3 gives 6/(-2) = -3.
    const std::complex<double> expected[3] = {{-3, 5.196152422706632}, {-3, 1.7320508075688772}, {-3, 0}};
    for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(std::complex<double>(out[k]) - expected[k]), 64 * Api::kEps);
}

TYPED_TEST(Dzt, FoldWritesTheSumsIntoTheCallersArray) {
    using Api = FftApi<TypeParam>;
    std::vector<TypeParam> x = {1, 2, 3, 4, 5, 6, 10, 20, 30, 40, 50, 60, 7};
    std::vector<std::complex<TypeParam>> out(6);
    ASSERT_EQ(Api::RealDzt(x.data(), 13, 2, 3, 0, out.data(), 6), 0);
    // With L = 6, slot 0 collects x[0], x[6] and x[12]: 1+10+7 = 18, and slot 1 gets 2+20 = 22. A
    // caller that needs the original samples afterwards must keep a copy.
    const std::vector<TypeParam> folded = {18, 22, 33, 44, 55, 66};
    EXPECT_EQ(std::vector<TypeParam>(x.begin(), x.begin() + 6), folded);
}

TYPED_TEST(Dzt, ExtremeShiftAndLengthsStayIn64Bits) {
    using Api = FftApi<TypeParam>;
    // the most negative shift gives the bins of shift mod L
    TypeParam x[15];
    for (int t = 0; t < 15; ++t) x[t] = static_cast<TypeParam>(SignalRe(t));
    std::complex<TypeParam> a[4], b[4];
    // -2^31 leaves remainder -8 modulo 15, so the second call uses shift 7. The input length
    // equals L, so nothing is folded and both calls can share x.
    const int64_t L = 15, shift = INT32_MIN;
    ASSERT_EQ(Api::RealDzt(x, 15, 3, 5, shift, a, 4), 0);
    ASSERT_EQ(Api::RealDzt(x, 15, 3, 5, ((shift % L) + L) % L, b, 4), 0);
    for (int k = 0; k < 4; ++k) EXPECT_LE(std::abs(a[k] - b[k]), 1e3 * Api::kEps);
    // n*m past the 32-bit range is an overflow, not a wrapped length
    std::complex<TypeParam> untouched(-1, -1);
    // 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits. The complex call reaches the same
    // product as 2^20 * 2^12 and views 14 of the 15 reals as 7 pairs.
    EXPECT_EQ(Api::RealDzt(x, 15, 65536, 65536, 0, &untouched, 1), -20046);
    EXPECT_EQ(Api::ComplexDzt(reinterpret_cast<std::complex<TypeParam>*>(x), 7, 1 << 20, 1 << 12, 0, &untouched, 1),
              -20046);
    EXPECT_EQ(untouched, std::complex<TypeParam>(-1, -1));
}

}  // namespace
}  // namespace kozeb_test
