// FFTEx, InvFFTEx, CreateFFTTable and DestroyFFTTable as a host calls them:
// known spectra, padding and truncation, centred order, exact conjugate
// symmetry, round trips, and the status of every bad argument with the
// outputs left untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ko_zeb.h"
#include "own_fft_reference.h"

namespace {

constexpr double kSentinel = -12345.5;

std::vector<complexnum> Filled(size_t n) { return std::vector<complexnum>(n, complexnum{kSentinel, kSentinel}); }

bool Untouched(const std::vector<complexnum>& v) {
    return std::all_of(v.begin(), v.end(), [](complexnum c) { return c.re == kSentinel && c.im == kSentinel; });
}

bool Untouched(const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return x == kSentinel; });
}

TEST(OwnFftExports, ZeroPaddedKnownSpectrumPlainAndCentred) {
    const double x[] = {1, 2, 3};
    std::vector<complexnum> out(4);
    ASSERT_EQ(FFTEx(x, 3, 4, nullptr, 0, out.data()), 0);
    const complexnum plain[] = {{6, 0}, {-2, -2}, {2, 0}, {-2, 2}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(out[k].re, plain[k].re);
        EXPECT_DOUBLE_EQ(out[k].im, plain[k].im);
    }
    ASSERT_EQ(FFTEx(x, 3, 4, nullptr, 1, out.data()), 0);
    const complexnum centred[] = {{2, 0}, {-2, 2}, {6, 0}, {-2, -2}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(out[k].re, centred[k].re);
        EXPECT_DOUBLE_EQ(out[k].im, centred[k].im);
    }
}

TEST(OwnFftExports, SizeBelowOneTransformsAllSamplesAndShortSizeCuts) {
    const auto x = own_fft_test::UniformSignal(12, 3);
    std::vector<complexnum> all(12), viaZero(12), viaMinus(12), cut(5), first5(5);
    ASSERT_EQ(FFTEx(x.data(), 12, 12, nullptr, 0, all.data()), 0);
    ASSERT_EQ(FFTEx(x.data(), 12, 0, nullptr, 0, viaZero.data()), 0);
    ASSERT_EQ(FFTEx(x.data(), 12, -4, nullptr, 0, viaMinus.data()), 0);
    EXPECT_EQ(0, std::memcmp(all.data(), viaZero.data(), sizeof(complexnum) * 12));
    EXPECT_EQ(0, std::memcmp(all.data(), viaMinus.data(), sizeof(complexnum) * 12));
    ASSERT_EQ(FFTEx(x.data(), 12, 5, nullptr, 0, cut.data()), 0);
    ASSERT_EQ(FFTEx(x.data(), 5, 5, nullptr, 0, first5.data()), 0);
    EXPECT_EQ(0, std::memcmp(cut.data(), first5.data(), sizeof(complexnum) * 5));
}

// Bin n-k is the exact conjugate of bin k; the centred output is the plain
// one rotated by n/2; the output matches the long-double DFT.
TEST(OwnFftExports, SpectrumIsConjugateSymmetricAndCentredIsAShift) {
    for (int n : {1, 2, 5, 16, 23, 53, 100, 107, 736, 1875, 2310, 2438, 4096}) {
        const auto x = own_fft_test::UniformSignal(n, n + 100);
        FFTTable* table = CreateFFTTable(n);
        ASSERT_NE(table, nullptr);
        std::vector<complexnum> plain(n), centred(n);
        ASSERT_EQ(FFTEx(x.data(), n, n, table, 0, plain.data()), 0);
        ASSERT_EQ(FFTEx(x.data(), n, n, table, 7, centred.data()), 0);
        DestroyFFTTable(table);
        EXPECT_EQ(plain[0].im, 0.0);
        for (int k = 1; k < n; ++k) {
            EXPECT_EQ(plain[n - k].re, plain[k].re) << n << " " << k;
            EXPECT_EQ(plain[n - k].im, -plain[k].im) << n << " " << k;
        }
        for (int j = 0; j < n; ++j) {
            const complexnum expected = plain[((j - n / 2) % n + n) % n];
            EXPECT_EQ(centred[j].re, expected.re);
            EXPECT_EQ(centred[j].im, expected.im);
        }
        std::vector<own_fft_test::LongComplex> lx(x.begin(), x.end());
        const auto exact = own_fft_test::DirectDft(lx, -1);
        own_fft_test::L2Error error;
        for (int k = 0; k < n; ++k) error.Add({plain[k].re, plain[k].im}, exact[k]);
        EXPECT_LE(error.Relative(), 1.5e-15) << n;
    }
}

// Longer lengths of four to six factors, whose input is reordered for the
// recursion in every way (quads of rows and columns or single values, with
// and without higher digits), and lengths whose leaves read the input
// across the first factor's children: all four of them (4096 and
// 884 = 4 x 13 x 17), or groups of eight with one leaf parent each
// (8192 = 8 x 32 x 32, 16384) or several (80000 = 8 x 10^4,
// 81920 = 8 x 10 x 32 x 32). A spread sample of bins against the
// long-double DFT.
TEST(OwnFftExports, ManyFactorLengthsMatchSampledDirectBins) {
    for (int n : {2000, 3384, 5120, 6016, 20000, 46875, 65536, 24064, 4096, 884, 8192, 16384, 80000, 81920}) {
        const auto x = own_fft_test::UniformSignal(n, n + 7);
        std::vector<complexnum> out(n);
        ASSERT_EQ(FFTEx(x.data(), n, n, nullptr, 0, out.data()), 0);
        const std::vector<own_fft_test::LongComplex> lx(x.begin(), x.end());
        const auto roots = own_fft_test::UnitRoots(n, -1);
        own_fft_test::L2Error error;
        for (int k = 0; k < n; k += n / 97 + 1) error.Add({out[k].re, out[k].im}, own_fft_test::DirectBin(lx, roots, k));
        EXPECT_LE(error.Relative(), 4e-15) << n;
    }
}

// InvFFTEx undoes FFTEx (same length and shift flag) and reads only the zero
// and positive frequencies.
TEST(OwnFftExports, InverseUndoesForwardAndIgnoresNegativeFrequencies) {
    for (int n : {1, 2, 3, 4, 9, 47, 64, 106, 1000, 2809}) {
        for (int shift : {0, 1}) {
            const auto x = own_fft_test::UniformSignal(n, 5 * n + shift);
            std::vector<complexnum> spectrum(n);
            ASSERT_EQ(FFTEx(x.data(), n, n, nullptr, shift, spectrum.data()), 0);
            std::vector<double> back(n), again(n);
            ASSERT_EQ(InvFFTEx(spectrum.data(), n, nullptr, shift, back.data()), 0);
            for (int t = 0; t < n; ++t) EXPECT_NEAR(back[t], x[t], 4e-15) << n << " " << t;

            // Scramble the negative-frequency bins (and the imaginary parts of
            // bins 0 and n/2): the result does not change.
            const int zero = shift ? n / 2 : 0;
            for (int k = 1; k <= (n - 1) / 2; ++k) {
                complexnum& negative = spectrum[((zero - k) % n + n) % n];
                negative = {negative.re * 3 + 1, -7.0};
            }
            spectrum[zero].im = 99.0;
            ASSERT_EQ(InvFFTEx(spectrum.data(), n, nullptr, shift, again.data()), 0);
            EXPECT_EQ(0, std::memcmp(back.data(), again.data(), sizeof(double) * n)) << n;
        }
    }
}

TEST(OwnFftExports, CreateAndDestroyTable) {
    EXPECT_EQ(CreateFFTTable(0), nullptr);
    EXPECT_EQ(CreateFFTTable(-1), nullptr);
    EXPECT_EQ(CreateFFTTable(INT64_C(2147483648)), nullptr);
    EXPECT_EQ(CreateFFTTable(INT64_C(-2147483649)), nullptr);
    DestroyFFTTable(nullptr);
    FFTTable* a = CreateFFTTable(1);
    FFTTable* b = CreateFFTTable(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    const double one = 4.5;
    std::vector<complexnum> out(1);
    ASSERT_EQ(FFTEx(&one, 1, 1, a, 0, out.data()), 0);
    EXPECT_EQ(out[0].re, 4.5);
    EXPECT_EQ(out[0].im, 0.0);
    DestroyFFTTable(a);
    DestroyFFTTable(b);
}

TEST(OwnFftExports, BadArgumentsReturnTheirStatusAndWriteNothing) {
    const std::vector<double> x(16, 1.0);
    const std::vector<complexnum> spectrum(16, complexnum{1.0, 0.0});
    FFTTable* table8 = CreateFFTTable(8);
    ASSERT_NE(table8, nullptr);
    const int64_t huge = INT64_C(1) << 31;
    struct ForwardCase {
        const double* x;
        int64_t n;
        int64_t fftSize;
        FFTTable* table;
        bool out;
        errnum expected;
    };
    const ForwardCase forward[] = {
        {x.data(), huge, 8, nullptr, true, -20046},  {x.data(), 8, huge, nullptr, true, -20046},
        {x.data(), -huge - 1, 8, nullptr, true, -20046}, {x.data(), 0, 8, nullptr, true, -20003},
        {x.data(), -3, 8, nullptr, true, -20003},    {nullptr, 8, 8, nullptr, true, -20003},
        {x.data(), 8, 8, nullptr, false, -20003},    {x.data(), 16, 16, table8, true, -20070},
        {x.data(), 8, 0, CreateFFTTable(16), true, -20070},
    };
    for (const auto& c : forward) {
        auto out = Filled(16);
        EXPECT_EQ(FFTEx(c.x, c.n, c.fftSize, c.table, 0, c.out ? out.data() : nullptr), c.expected) << c.n;
        EXPECT_TRUE(Untouched(out)) << c.n;
        if (c.table != table8) DestroyFFTTable(c.table);
    }
    struct InverseCase {
        const complexnum* spectrum;
        int64_t n;
        FFTTable* table;
        bool out;
        errnum expected;
    };
    const InverseCase inverse[] = {
        {spectrum.data(), huge, nullptr, true, -20046}, {spectrum.data(), 0, nullptr, true, -20003},
        {spectrum.data(), 0, table8, true, -20003},     {spectrum.data(), -1, nullptr, true, -20003},
        {nullptr, 8, nullptr, true, -20003},            {spectrum.data(), 8, nullptr, false, -20003},
        {spectrum.data(), 16, table8, true, -20070},
    };
    for (const auto& c : inverse) {
        std::vector<double> out(16, kSentinel);
        EXPECT_EQ(InvFFTEx(c.spectrum, c.n, c.table, 0, c.out ? out.data() : nullptr), c.expected) << c.n;
        EXPECT_TRUE(Untouched(out)) << c.n;
    }
    DestroyFFTTable(table8);
    EXPECT_STREQ(GetAnalysisErrorString(-20070), "Matrices must have the same size.");
}

}  // namespace
