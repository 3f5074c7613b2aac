// The passes of the 21 table radices against DFTs evaluated in long double:
// leaf passes (addressing, out of place), twiddle passes (in place, with and
// without a middle group) and the in-place use of every kernel. Every kernel
// set the processor runs is checked (the plans take the fastest), with block
// and group counts that leave chunks of eight, four, two and one lanes, and
// twiddle passes that end in a chunk of three groups in four lanes or of
// seven in eight (255 pairs of mirrored groups over 512 groups).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "fft/engine/fft_plan.h"
#include "fft/engine/kernel_sets.h"
#include "own_fft_reference.h"

namespace {

using kozeb::fft::Index;
using kozeb::fft::KernelSet;
using own_fft_test::LongComplex;

std::vector<const KernelSet*> RunnableKernelSets() {
    using kozeb::fft::AssembledKernelSet;
    using kozeb::fft::KernelIsa;
    static const KernelSet baseline = AssembledKernelSet(KernelIsa::kBaseline);
    static const KernelSet avx = AssembledKernelSet(KernelIsa::kAvx);
    static const KernelSet avx512 = AssembledKernelSet(KernelIsa::kAvx512);
    std::vector<const KernelSet*> sets{&baseline};
    if (!kozeb::fft::kDispatchedKernelSets) return sets;
    if (__builtin_cpu_supports("avx")) sets.push_back(&avx);
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl")) sets.push_back(&avx512);
    return sets;
}

using kozeb::fft::kTableRadices;
constexpr double kKernelBound = 1e-15;  // largest error relative to the input's L2 norm

std::vector<LongComplex> RandomComplex(int n, uint32_t seed, bool real) {
    const auto re = own_fft_test::UniformSignal(n, seed);
    const auto im = own_fft_test::UniformSignal(n, seed + 1);
    std::vector<LongComplex> x(n);
    for (int j = 0; j < n; ++j) x[j] = LongComplex(re[j], real ? 0.0 : im[j]);
    return x;
}

long double NormOf(const std::vector<LongComplex>& x) {
    long double s = 0;
    for (const auto& v : x) s += std::norm(v);
    return std::sqrt(s);
}

// Largest |got - exact| over a spectrum, relative to the input norm.
struct MaxError {
    long double worst = 0;
    void Add(double re, double im, LongComplex exact) {
        worst = std::max(worst, std::abs(LongComplex(re, im) - exact));
    }
    double Relative(long double inputNorm) const { return static_cast<double>(worst / inputNorm); }
};

// HalfComplex value of bin k (0 <= k < n) of a real spectrum held with stride s.
std::complex<double> HalfComplexBin(const double* h, int n, int k, Index s) {
    if (k == 0) return {h[0], 0.0};
    if (2 * k == n) return {h[k * s], 0.0};
    if (2 * k < n) return {h[k * s], h[(n - k) * s]};
    return {h[(n - k) * s], -h[k * s]};
}

// Stage twiddles of a radix-r pass over groups m, laid out as the plan does,
// and the stage that holds them.
struct Twiddles {
    std::vector<double> cosTw, sinTw;
    kozeb::fft::FFTStage stage{};
    Twiddles(int r, int m) : cosTw(std::max(1, (r - 1) * (m - 1))), sinTw(cosTw.size()) {
        const int length = r * m;
        for (int j = 1; j < r && m > 1; ++j) {
            kozeb::fft::RotationTable(j * (6.283185307179586 / length), 1, m - 1, &cosTw[j - 1], &sinTw[j - 1], r - 1);
        }
        stage.factor = r;
        stage.twiddleCos = cosTw.data();
        stage.twiddleSin = sinTw.data();
    }
};

// The stage of a radix r without tables (a leaf, or a twiddle pass over one group).
kozeb::fft::FFTStage BareStage(int r) {
    kozeb::fft::FFTStage stage{};
    stage.factor = r;
    return stage;
}

TEST(OwnFftKernels, TablesHoldExactlyTheRadices) {
    for (int r = 0; r < kozeb::fft::kKernelTableSize; ++r) {
        const bool radix =
            std::find(std::begin(kTableRadices), std::end(kTableRadices), r) != std::end(kTableRadices);
        EXPECT_EQ(kozeb::fft::CxLeafTable[r] != nullptr, radix) << r;
        EXPECT_EQ(kozeb::fft::CxTwiddleTable[r] != nullptr, radix) << r;
        EXPECT_EQ(kozeb::fft::RealLeafTable[r] != nullptr, radix) << r;
        EXPECT_EQ(kozeb::fft::RealTwiddleTable[r] != nullptr, radix) << r;
        for (const KernelSet* set : RunnableKernelSets()) {
            EXPECT_EQ(set->cxLeaf[r] != nullptr, radix) << r;
            EXPECT_EQ(set->cxTwiddle[r] != nullptr, radix) << r;
            EXPECT_EQ(set->realLeaf[r] != nullptr, radix) << r;
            EXPECT_EQ(set->realTwiddle[r] != nullptr, radix) << r;
            EXPECT_EQ(set->realTwiddleToBins[r] != nullptr, radix && kozeb::fft::HasBinsPass(r)) << r;
            EXPECT_EQ(set->realLeafAcross[r] != nullptr, radix) << r;
        }
    }
}

// A leaf pass with count 7 (or 2, whose complex blocks go through real
// kernels), input stride 2 and output stride 3 reads block b from 2b,
// 2b + 2*count, ... and writes it from 3 b r on; a twiddle pass with one
// group is the same DFT in place.
TEST(OwnFftKernels, LeafAndSingleGroupPassesMatchTheDirectDft) {
    for (const KernelSet* set : RunnableKernelSets()) {
        for (int r : kTableRadices) {
            for (const int kCount : {2, 7}) {
                const kozeb::fft::FFTStage bare = BareStage(r);
                for (bool real : {false, true}) {
                    std::vector<std::vector<LongComplex>> blocks;
                    std::vector<double> re(2 * kCount * r, 99.0), im(re.size(), 99.0);
                    for (int b = 0; b < kCount; ++b) {
                        blocks.push_back(RandomComplex(r, 17 * r + b, real));
                        for (int j = 0; j < r; ++j) {
                            re[(b + j * kCount) * 2] = static_cast<double>(blocks[b][j].real());
                            im[(b + j * kCount) * 2] = static_cast<double>(blocks[b][j].imag());
                        }
                    }
                    std::vector<double> outRe(3 * kCount * r + 3, -7.0), outIm(outRe.size(), -7.0);
                    if (real) {
                        set->realLeaf[r](&bare, re.data(), outRe.data(), 2, 3, kCount);
                    } else {
                        set->cxLeaf[r](&bare, re.data(), im.data(), outRe.data(), outIm.data(), 2, 3, kCount);
                    }
                    for (int b = 0; b < kCount; ++b) {
                        const auto exact = own_fft_test::DirectDft(blocks[b], -1);
                        MaxError leaf, inPlace;
                        const double* block = outRe.data() + 3 * b * r;
                        // The same block transformed in place by a one-group twiddle pass.
                        std::vector<double> pre(2 * r), pim(2 * r);
                        for (int j = 0; j < r; ++j) {
                            pre[2 * j] = static_cast<double>(blocks[b][j].real());
                            pim[2 * j] = static_cast<double>(blocks[b][j].imag());
                        }
                        if (real) {
                            set->realTwiddle[r](&bare, pre.data(), 2, 1);
                        } else {
                            set->cxTwiddle[r](&bare, pre.data(), pim.data(), 2, 1);
                        }
                        for (int k = 0; k < r; ++k) {
                            if (real) {
                                const auto v = HalfComplexBin(block, r, k, 3);
                                const auto w = HalfComplexBin(pre.data(), r, k, 2);
                                leaf.Add(v.real(), v.imag(), exact[k]);
                                inPlace.Add(w.real(), w.imag(), exact[k]);
                            } else {
                                leaf.Add(block[3 * k], outIm[3 * (b * r + k)], exact[k]);
                                inPlace.Add(pre[2 * k], pim[2 * k], exact[k]);
                            }
                        }
                        const long double norm = NormOf(blocks[b]);
                        EXPECT_LE(leaf.Relative(norm), kKernelBound)
                            << "radix " << r << (real ? " real" : " complex") << " count " << kCount;
                        EXPECT_LE(inPlace.Relative(norm), kKernelBound)
                            << "radix " << r << (real ? " real" : " complex") << " count " << kCount;
                    }
                    // Positions between the output elements stay untouched.
                    for (size_t i = 0; i < outRe.size(); ++i) {
                        if (i % 3 != 0 || i >= static_cast<size_t>(3 * kCount * r)) {
                            EXPECT_EQ(outRe[i], -7.0);
                            EXPECT_EQ(outIm[i], -7.0);
                        }
                    }
                }
            }
        }
    }
}

// The leaf passes of several children side by side give, bit for bit, what
// one leaf pass per child gives, with chunks of four, two and one children
// (7) and a single chunk (4, and 8 for the eight-lane set), the input rows
// wider than the children.
TEST(OwnFftKernels, LeavesAcrossChildrenMatchOnePassPerChild) {
    constexpr Index kCount = 3;
    for (const KernelSet* set : RunnableKernelSets()) {
        for (int r : kTableRadices) {
            const kozeb::fft::FFTStage bare = BareStage(r);
            for (const Index children : {4, 7, 8}) {
                const Index inStride = children + 1;
                const Index childStep = kCount * r + 5;
                const auto in = own_fft_test::UniformSignal(static_cast<int>(inStride * kCount * r), r);
                std::vector<double> across(children * childStep, -7.0), single(across);
                set->realLeafAcross[r](&bare, in.data(), across.data(), inStride, children, kCount, childStep);
                for (Index i = 0; i < children; ++i) {
                    set->realLeaf[r](&bare, in.data() + i, single.data() + i * childStep, inStride, 1, kCount);
                }
                EXPECT_EQ(0, std::memcmp(across.data(), single.data(), sizeof(double) * across.size()))
                    << "radix " << r << " children " << children;
            }
        }
    }
}

TEST(OwnFftKernels, LeafPassWithNoBlocksWritesNothing) {
    std::vector<double> in(64, 1.0), out(64, -3.0), out2(64, -3.0);
    for (const KernelSet* set : RunnableKernelSets()) {
        for (int r : kTableRadices) {
            const kozeb::fft::FFTStage bare = BareStage(r);
            set->cxLeaf[r](&bare, in.data(), in.data(), out.data(), out2.data(), 1, 1, 0);
            set->realLeaf[r](&bare, in.data(), out.data(), 1, 1, 0);
        }
    }
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](double v) { return v == -3.0; }));
    EXPECT_TRUE(std::all_of(out2.begin(), out2.end(), [](double v) { return v == -3.0; }));
}

// A twiddle pass over the sub-spectra of x[i], x[i + r], ... gives the
// length-r*m spectrum of x, for pair groups and middle groups alike. The
// error counts against the norm of what the pass reads, the sub-spectra.
TEST(OwnFftKernels, TwiddlePassesMergeSubSpectra) {
    for (const KernelSet* set : RunnableKernelSets()) {
        for (int r : kTableRadices) {
            for (int m : {2, 3, 4, 5, 6, 7, 8, 11, 16}) {
                const Index stride = 1 + (r + m) % 3;
                const int length = r * m;
                for (bool real : {false, true}) {
                    const auto x = RandomComplex(length, 1000 * r + m, real);
                    std::vector<double> re(length * stride, 55.0), im(re.size(), 55.0);
                    for (int i = 0; i < r; ++i) {
                        std::vector<LongComplex> sub(m);
                        for (int t = 0; t < m; ++t) sub[t] = x[i + t * r];
                        const auto spectrum = own_fft_test::DirectDft(sub, -1);
                        for (int k = 0; k < m; ++k) {
                            const Index at = (i * m + k) * stride;
                            if (!real) {
                                re[at] = static_cast<double>(spectrum[k].real());
                                im[at] = static_cast<double>(spectrum[k].imag());
                            } else if (2 * k <= m) {
                                re[at] = static_cast<double>(spectrum[k].real());
                                if (k > 0 && 2 * k < m) {
                                    re[(i * m + m - k) * stride] = static_cast<double>(spectrum[k].imag());
                                }
                            }
                        }
                    }
                    const Twiddles tw(r, m);
                    if (real) {
                        set->realTwiddle[r](&tw.stage, re.data(), stride, m);
                    } else {
                        set->cxTwiddle[r](&tw.stage, re.data(), im.data(), stride, m);
                    }
                    const auto exact = own_fft_test::DirectDft(x, -1);
                    // The pass's input is the r sub-spectra, of norm sqrt(m) |x|.
                    const long double passInputNorm = NormOf(x) * std::sqrt(static_cast<long double>(m));
                    MaxError error;
                    for (int k = 0; k < length; ++k) {
                        const auto v = real ? HalfComplexBin(re.data(), length, k, stride)
                                            : std::complex<double>(re[k * stride], im[k * stride]);
                        error.Add(v.real(), v.imag(), exact[k]);
                    }
                    EXPECT_LE(error.Relative(passInputNorm), kKernelBound)
                        << "radix " << r << " groups " << m << (real ? " real" : " complex");
                }
            }
        }
    }
}

// The last pass of a real transform in its bins form gives the spectrum of
// the in-place pass bit for bit, as bins 0..L/2 below the data (the top one
// overlapping it), and only reads the data: pair chunks of four, three, two
// and one lanes, middle groups, and the local blocks (512 groups, and 16384,
// whose rows share a set of the second-level cache).
TEST(OwnFftKernels, BinsPassGivesTheInPlaceSpectrum) {
    for (const KernelSet* set : RunnableKernelSets()) {
        for (int r : kTableRadices) {
            if (!kozeb::fft::HasBinsPass(r)) continue;
            for (int m : {2, 3, 7, 8, 13, 512, 16384}) {
                const int length = r * m;
                const Twiddles tw(r, m);
                const auto sub = own_fft_test::UniformSignal(length, 7 * r + m);
                std::vector<double> half = sub;
                set->realTwiddle[r](&tw.stage, half.data(), 1, m);
                std::vector<double> buffer(2 * length, 55.0);
                std::copy(sub.begin(), sub.end(), buffer.begin() + length);
                ASSERT_EQ(0, set->realTwiddleToBins[r](&tw.stage, buffer.data() + length, buffer.data(), m));
                bool same = true;
                for (int b = 0; 2 * b <= length; ++b) {
                    const auto v = HalfComplexBin(half.data(), length, b, 1);
                    same = same && buffer[2 * b] == v.real() && buffer[2 * b + 1] == v.imag();
                }
                EXPECT_TRUE(same) << "radix " << r << " groups " << m;
                const int firstUnwritten = 2 * (length / 2 + 1);
                EXPECT_TRUE(
                    std::equal(buffer.begin() + firstUnwritten, buffer.end(), sub.begin() + firstUnwritten - length))
                    << "radix " << r << " groups " << m;
            }
        }
    }
}

// The wider kernel sets run each lane through the arithmetic of a lone
// double: every pass gives the baseline's bits, on unit and wider strides,
// with and without the local blocks (512 groups lie 512 apart), with chunks
// of eight, four, two and one lanes (9, 11 and 13 blocks), and with the two
// blocks of a complex leaf pass that go through real kernels.
TEST(OwnFftKernels, EveryKernelSetGivesTheBaselineBits) {
    const auto sets = RunnableKernelSets();
    if (sets.size() < 2) GTEST_SKIP() << "only the baseline runs here";
    for (int r : kTableRadices) {
        for (int m : {2, 9, 11, 13, 512}) {
            const Twiddles tw(r, m);
            for (Index stride : {1, 2}) {
                const int size = static_cast<int>(r * m * stride);
                const auto re = own_fft_test::UniformSignal(size, r + m);
                const auto im = own_fft_test::UniformSignal(size, r + m + 1);
                for (int pass = 0; pass < 4; ++pass) {
                    std::vector<std::vector<double>> results;
                    for (const KernelSet* set : sets) {
                        std::vector<double> a = re, b = im, c(size, 0.0), d(size, 0.0);
                        const Index count = m;
                        switch (pass) {
                            case 0:
                                set->realTwiddle[r](&tw.stage, a.data(), stride, m);
                                break;
                            case 1:
                                set->cxTwiddle[r](&tw.stage, a.data(), b.data(), stride, m);
                                break;
                            case 2:
                                set->realLeaf[r](&tw.stage, re.data(), c.data(), stride, 1, count);
                                break;
                            default:
                                set->cxLeaf[r](&tw.stage, re.data(), im.data(), c.data(), d.data(), stride, 1, count);
                        }
                        a.insert(a.end(), b.begin(), b.end());
                        a.insert(a.end(), c.begin(), c.end());
                        a.insert(a.end(), d.begin(), d.end());
                        results.push_back(std::move(a));
                    }
                    for (size_t s = 1; s < results.size(); ++s) {
                        const size_t bytes = sizeof(double) * results[0].size();
                        EXPECT_EQ(0, std::memcmp(results[0].data(), results[s].data(), bytes))
                            << "radix " << r << " groups " << m << " stride " << stride << " pass " << pass;
                    }
                }
            }
        }
    }
}

}  // namespace
