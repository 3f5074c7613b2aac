// Whole transforms of the own FFT (real forward and inverse, split-complex
// forward and inverse) against DFTs evaluated in long double, over every
// length to 128, the lengths that combine radix, odd-factor and Rader
// passes, and a few large ones (checked on a sample of bins).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fft/engine/fft_plan.h"
#include "fft/own_fft.h"
#include "own_fft_reference.h"

namespace {

using own_fft_test::LongComplex;

// Lengths that exercise odd-factor leaves and twiddles (23, 46, 47, 667, 736,
// 1058, 1472, 2208), Rader leaves and twiddles (53, 59, 106, 107, 2809), and
// both together (2438, 2491, 14045); odd-factor leaves whose block counts
// leave lanes over (141 = 3 x 47, 329 = 7 x 47); twiddle passes of the
// radices 29 to 43 over groups that leave lanes over (899 = 29 x 31,
// 1147 = 31 x 37, 1517 = 37 x 41, 1763 = 41 x 43), over an odd-factor leaf
// (2021 = 43 x 47) and over a Rader leaf (5002 = 2 x 41 x 61).
const int kEdgeLengths[] = {23,  46,  47,   53,   59,   106,  107,  141,  329,  667,  736,  899,   1058,
                            1147, 1472, 1517, 1763, 2021, 2208, 2438, 2491, 2809, 5002, 14045};
// Large smooth, odd-factor and prime lengths, checked on sampled bins (10007
// is Rader over 10006 = 2 x 5003, whose 5003 is Rader over 5002).
const int kLargeLengths[] = {65536, 100000, 47 * 2048, 65537, 100003, 10007};

constexpr double kSmallBound = 1.5e-15;  // L2 relative error, lengths to a few thousand
constexpr double kLargeBound = 2e-14;    // the recurrence-built tables of long lengths cost more

std::vector<int> SweepLengths() {
    std::vector<int> lengths;
    for (int n = 1; n <= 128; ++n) lengths.push_back(n);
    lengths.insert(lengths.end(), std::begin(kEdgeLengths), std::end(kEdgeLengths));
    return lengths;
}

// The bins to compare: all of them for short lengths, a spread sample else.
std::vector<int64_t> BinsToCheck(int n) {
    std::vector<int64_t> bins;
    if (n <= 3000) {
        for (int k = 0; k < n; ++k) bins.push_back(k);
        return bins;
    }
    for (int64_t k = 0; k < n; k += n / 97 + 1) bins.push_back(k);
    bins.push_back(n / 2);
    bins.push_back(n - 1);
    return bins;
}

double Bound(int n) { return n <= 3000 ? kSmallBound : kLargeBound; }

struct PlanHolder {
    FFTTable* plan;
    explicit PlanHolder(int n) : plan(kozeb::AcquireFFTTable(n)) {}
    ~PlanHolder() { kozeb::ReleaseFFTTable(plan); }
};

// Output stride s: 2 leaves gaps between the outputs, 1 packs them (the
// case in which the passes move neighbouring groups as whole vectors).
void CheckRealForward(int n, int s = 2) {
    PlanHolder holder(n);
    ASSERT_NE(holder.plan, nullptr) << n;
    const auto x = own_fft_test::UniformSignal(n, 7 * n + 1);
    std::vector<double> out(s * n, 0.0);
    ASSERT_EQ(kozeb::RealFFTForward(holder.plan, x.data(), out.data(), 1, s, n), 0);
    std::vector<LongComplex> lx(x.begin(), x.end());
    const auto roots = own_fft_test::UnitRoots(n, -1);
    own_fft_test::L2Error error;
    for (int64_t k : BinsToCheck(n)) {
        std::complex<double> got(out[s * k], 0.0);
        if (k > 0 && 2 * k < n) got = {out[s * k], out[s * (n - k)]};
        if (2 * k > n) got = {out[s * (n - k)], -out[s * k]};
        error.Add(got, own_fft_test::DirectBin(lx, roots, k));
    }
    EXPECT_LE(error.Relative(), Bound(n)) << "real forward, n = " << n;

    // The inverse brings the spectrum back to the signal; it leaves its input
    // scaled by 1/n and butterflied.
    std::vector<double> half(n), back(n);
    for (int k = 0; k < n; ++k) half[k] = out[s * k];
    ASSERT_EQ(kozeb::RealFFTInverse(holder.plan, half.data(), back.data(), 1, 1, n), 0);
    double worst = 0, norm = 0;
    for (int t = 0; t < n; ++t) {
        worst = std::max(worst, std::abs(back[t] - x[t]));
        norm = std::max(norm, std::abs(x[t]));
    }
    EXPECT_LE(worst, 64 * Bound(n) * norm) << "real round trip, n = " << n;
}

void CheckComplex(int n, int s = 2) {
    PlanHolder holder(n);
    ASSERT_NE(holder.plan, nullptr) << n;
    const auto re = own_fft_test::UniformSignal(n, 11 * n + 3);
    const auto im = own_fft_test::UniformSignal(n, 13 * n + 5);
    // Strided input (3) and output (s) with distinct arrays.
    std::vector<double> inRe(3 * n), inIm(3 * n), outRe(s * n), outIm(s * n);
    for (int t = 0; t < n; ++t) {
        inRe[3 * t] = re[t];
        inIm[3 * t] = im[t];
    }
    ASSERT_EQ(kozeb::CxFFTForward(holder.plan, inRe.data(), inIm.data(), outRe.data(), outIm.data(), 3, s, n), 0);
    std::vector<LongComplex> lx(n);
    for (int t = 0; t < n; ++t) lx[t] = LongComplex(re[t], im[t]);
    const auto forwardRoots = own_fft_test::UnitRoots(n, -1);
    own_fft_test::L2Error forward;
    for (int64_t k : BinsToCheck(n)) {
        forward.Add({outRe[s * k], outIm[s * k]}, own_fft_test::DirectBin(lx, forwardRoots, k));
    }
    EXPECT_LE(forward.Relative(), Bound(n)) << "complex forward, n = " << n;

    ASSERT_EQ(kozeb::CxFFTInverse(holder.plan, inRe.data(), inIm.data(), outRe.data(), outIm.data(), 3, s, n), 0);
    const auto inverseRoots = own_fft_test::UnitRoots(n, 1);
    own_fft_test::L2Error inverse;
    for (int64_t k : BinsToCheck(n)) {
        const LongComplex exact = own_fft_test::DirectBin(lx, inverseRoots, k) / static_cast<long double>(n);
        inverse.Add({outRe[s * k], outIm[s * k]}, exact);
    }
    EXPECT_LE(inverse.Relative(), Bound(n)) << "complex inverse, n = " << n;
}

TEST(OwnFftTransforms, RealForwardAndInverseMatchTheDirectDft) {
    for (int n : SweepLengths()) CheckRealForward(n);
}

TEST(OwnFftTransforms, SplitComplexForwardAndInverseMatchTheDirectDft) {
    for (int n : SweepLengths()) CheckComplex(n);
}

TEST(OwnFftTransforms, LargeLengthsMatchTheDirectDftOnSampledBins) {
    for (int n : kLargeLengths) {
        CheckRealForward(n);
        CheckComplex(n);
    }
    // Packed outputs: 65536 has radix-32 stages whose groups lie a multiple
    // of 256 apart (copied through local blocks, or with eight lanes taken in
    // chunks from a cache line on), 4096 one of radix 4; the
    // others move neighbouring groups of radices 29 to 43, or neighbouring
    // odd-factor blocks, as whole vectors.
    for (int n : {4096, 65536, 47 * 2048, 899, 1763, 2021, 329, 5002}) {
        CheckRealForward(n, 1);
        CheckComplex(n, 1);
    }
}

// Long lengths whose input copy into recursion order bypasses the cache
// (10^6, whose column copies end inside cache lines, and 2^21): the spectrum
// is, bit for bit, the one of the transform that reads its input in place.
TEST(OwnFftTransforms, StreamedReorderingGivesTheInPlaceSpectrum) {
    for (int n : {1000000, 1 << 21}) {
        PlanHolder holder(n);
        ASSERT_NE(holder.plan, nullptr) << n;
        const auto x = own_fft_test::UniformSignal(n, n);
        std::vector<double> halfComplex(n), bins(2 * static_cast<std::size_t>(n));
        ASSERT_EQ(kozeb::RealFFTForward(holder.plan, x.data(), halfComplex.data(), 1, 1, n), 0);
        ASSERT_EQ(kozeb::RealFFTSpectrum(holder.plan, x.data(), bins.data(), n, 0), 0);
        int64_t mismatches = 0;
        for (int64_t k = 0; k < n; ++k) {
            double re = halfComplex[k], im = 0.0;
            if (k > 0 && 2 * k < n) im = halfComplex[n - k];
            if (2 * k > n) {
                re = halfComplex[n - k];
                im = -halfComplex[k];
            }
            mismatches += bins[2 * k] != re || bins[2 * k + 1] != im;
        }
        EXPECT_EQ(mismatches, 0) << n;
    }
}

TEST(OwnFftTransforms, LengthOtherThanThePlansIsRefused) {
    PlanHolder holder(8);
    std::vector<double> a(16, 1.0), b(16, 0.0), c(16, 0.0), d(16, 0.0);
    EXPECT_EQ(kozeb::RealFFTForward(holder.plan, a.data(), b.data(), 1, 1, 7), -20999);
    EXPECT_EQ(kozeb::RealFFTInverse(holder.plan, a.data(), b.data(), 1, 1, 9), -20999);
    EXPECT_EQ(kozeb::CxFFTForward(holder.plan, a.data(), a.data(), c.data(), d.data(), 1, 1, 4), -20999);
    EXPECT_EQ(kozeb::CxFFTInverse(holder.plan, a.data(), a.data(), c.data(), d.data(), 1, 1, 16), -20999);
    EXPECT_TRUE(std::all_of(c.begin(), c.end(), [](double v) { return v == 0.0; }));
}

// The DC output of a Rader transform is the plain sum of its inputs (added
// in gather order), and a transform of length 1 copies its value.
TEST(OwnFftTransforms, RaderDcIsThePlainSumAndLengthOneCopies) {
    for (int p : {53, 107}) {
        PlanHolder holder(p);
        ASSERT_EQ(holder.plan->factorCount, 1);
        const int32_t* gather = holder.plan->stage[0]->raderGather;
        const auto x = own_fft_test::UniformSignal(p, p);
        std::vector<double> out(p), reOut(p), imOut(p);
        ASSERT_EQ(kozeb::RealFFTForward(holder.plan, x.data(), out.data(), 1, 1, p), 0);
        ASSERT_EQ(kozeb::CxFFTForward(holder.plan, x.data(), x.data(), reOut.data(), imOut.data(), 1, 1, p), 0);
        double sum = x[0];
        for (int i = 1; i < p; ++i) sum += x[gather[i]];
        EXPECT_EQ(out[0], sum);
        EXPECT_EQ(reOut[0], sum);
        EXPECT_EQ(imOut[0], sum);
    }
    PlanHolder one(1);
    double value = 3.25, out = 0.0, in = -1.5;
    ASSERT_EQ(kozeb::RealFFTForward(one.plan, &value, &out, 1, 1, 1), 0);
    EXPECT_EQ(out, 3.25);
    ASSERT_EQ(kozeb::RealFFTInverse(one.plan, &in, &out, 1, 1, 1), 0);
    EXPECT_EQ(out, -1.5);
}

}  // namespace
