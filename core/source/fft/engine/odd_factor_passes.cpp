// Direct size-p DFTs for the odd factors 23 and 47, and the four passes
// built on them. The DFT matrix is folded by its symmetry: with
// S_j = x_j + x_(p-j) and D_j = x_j - x_(p-j), output k takes h = (p-1)/2
// cosine products of the sums and h sine products of the differences, and
// output p-k the same products with the sines negated. Each pass first
// copies the stage's tables cos(2 pi j / p) and -sin(2 pi j / p) into the
// h x h matrix of its products (entry (k-1, j-1) from index jk mod p), so
// the DFTs stream through rows instead of stepping indices. The leaf passes
// run neighbouring blocks side by side, one per vector lane; every lane goes
// through the arithmetic of a lone block, so the results do not depend on
// the lane count.
#include "common/cpu_clones.h"
#include "fft/engine/factor_pass_loops.h"
#include "fft/engine/factor_passes.h"

namespace kozeb {
namespace fft {

namespace {

constexpr int kLeafLanes = 4;

// Values of N blocks side by side, lane i of a value i*lane doubles after
// lane 0 (moved through references: no vector crosses a call by value).
template <int N>
struct BlockLanes;

template <>
struct BlockLanes<1> {
    using Value = double;
    __attribute__((always_inline)) static void Load(const double* p, Index, double& v) { v = *p; }
    __attribute__((always_inline)) static void Store(double* p, Index, const double& v) { *p = v; }
};

typedef double FourDoubles __attribute__((vector_size(32), aligned(8)));

template <>
struct BlockLanes<4> {
    using Value = FourDoubles;
    __attribute__((always_inline)) static void Load(const double* p, Index lane, FourDoubles& v) {
        v = FourDoubles{p[0], p[lane], p[2 * lane], p[3 * lane]};
    }
    __attribute__((always_inline)) static void Store(double* p, Index lane, const FourDoubles& v) {
        for (int i = 0; i < 4; ++i) p[i * lane] = v[i];
    }
};

// The folded matrix of a factor p (h*h cosines, then h*h sines) from the
// stage's tables.
void FoldMatrix(int32_t p, const FFTStage* stage, double* matrix) {
    const int32_t h = (p - 1) / 2;
    double* cosM = matrix;
    double* sinM = matrix + h * h;
    for (int32_t k = 1; k <= h; ++k) {
        int32_t index = 0;
        for (int32_t j = 0; j < h; ++j) {
            index += k;
            if (index >= p) index -= p;
            cosM[(k - 1) * h + j] = stage->factorCos[index];
            sinM[(k - 1) * h + j] = stage->factorSin[index];
        }
    }
}

int64_t MatrixSize(int32_t p) {
    const int64_t h = (p - 1) / 2;
    return 2 * h * h;
}

// The size-p DFTs on N blocks at once from the folded matrix; `work` holds
// 4h values of L. Inputs are all read before any output is written, so both
// work in place.
template <class L>
struct FoldedDFT {
    using V = typename L::Value;
    int32_t p;
    const double* cosM;
    const double* sinM;
    V* work;

    // HalfComplex block of p real samples (lanes inLane and outLane apart).
    __attribute__((always_inline)) void Real(const double* in, double* out, Index inStride, Index outStride,
                                             Index inLane, Index outLane) const {
        const int32_t h = (p - 1) / 2;
        V* sums = work;
        V* diffs = work + h;
        V x0{}, a{}, b{};
        L::Load(in, inLane, x0);
        for (int32_t j = 1; j <= h; ++j) {
            L::Load(in + j * inStride, inLane, a);
            L::Load(in + (p - j) * inStride, inLane, b);
            sums[j - 1] = a + b;
            diffs[j - 1] = a - b;
        }
        // Two outputs at a time: four independent sums keep the adders busy.
        int32_t k = 1;
        for (; k < h; k += 2) {
            const double* c0 = cosM + (k - 1) * h;
            const double* s0 = sinM + (k - 1) * h;
            const double* c1 = c0 + h;
            const double* s1 = s0 + h;
            V re0 = x0, re1 = x0;
            V im0{}, im1{};
            for (int32_t j = 0; j < h; ++j) {
                re0 += c0[j] * sums[j];
                im0 += s0[j] * diffs[j];
                re1 += c1[j] * sums[j];
                im1 += s1[j] * diffs[j];
            }
            L::Store(out + k * outStride, outLane, re0);
            L::Store(out + (p - k) * outStride, outLane, im0);
            L::Store(out + (k + 1) * outStride, outLane, re1);
            L::Store(out + (p - k - 1) * outStride, outLane, im1);
        }
        if (k == h) {
            const double* c = cosM + (k - 1) * h;
            const double* s = sinM + (k - 1) * h;
            V re = x0;
            V im{};
            for (int32_t j = 0; j < h; ++j) {
                re += c[j] * sums[j];
                im += s[j] * diffs[j];
            }
            L::Store(out + k * outStride, outLane, re);
            L::Store(out + (p - k) * outStride, outLane, im);
        }
        V dc = x0;
        for (int32_t j = 0; j < h; ++j) dc += sums[j];
        L::Store(out, outLane, dc);
    }

    // X_k of p complex samples.
    __attribute__((always_inline)) void Complex(const double* reIn, const double* imIn, double* reOut,
                                                double* imOut, Index inStride, Index outStride, Index inLane,
                                                Index outLane) const {
        const int32_t h = (p - 1) / 2;
        V* sumRe = work;
        V* sumIm = work + h;
        V* difRe = work + 2 * h;
        V* difIm = work + 3 * h;
        V x0Re{}, x0Im{}, aRe{}, bRe{}, aIm{}, bIm{};
        L::Load(reIn, inLane, x0Re);
        L::Load(imIn, inLane, x0Im);
        for (int32_t j = 1; j <= h; ++j) {
            L::Load(reIn + j * inStride, inLane, aRe);
            L::Load(reIn + (p - j) * inStride, inLane, bRe);
            L::Load(imIn + j * inStride, inLane, aIm);
            L::Load(imIn + (p - j) * inStride, inLane, bIm);
            sumRe[j - 1] = aRe + bRe;
            sumIm[j - 1] = aIm + bIm;
            difRe[j - 1] = aRe - bRe;
            difIm[j - 1] = aIm - bIm;
        }
        for (int32_t k = 1; k <= h; ++k) {
            const double* cRow = cosM + (k - 1) * h;
            const double* sRow = sinM + (k - 1) * h;
            V re = x0Re, im = x0Im, mirrorRe = x0Re, mirrorIm = x0Im;
            for (int32_t j = 0; j < h; ++j) {
                const double c = cRow[j];
                const double s = sRow[j];
                re += sumRe[j] * c - difIm[j] * s;
                im += difRe[j] * s + sumIm[j] * c;
                mirrorRe += difIm[j] * s + sumRe[j] * c;
                mirrorIm += sumIm[j] * c - difRe[j] * s;
            }
            L::Store(reOut + k * outStride, outLane, re);
            L::Store(imOut + k * outStride, outLane, im);
            L::Store(reOut + (p - k) * outStride, outLane, mirrorRe);
            L::Store(imOut + (p - k) * outStride, outLane, mirrorIm);
        }
        V dcRe = x0Re, dcIm = x0Im;
        for (int32_t j = 0; j < h; ++j) {
            dcRe += sumRe[j];
            dcIm += sumIm[j];
        }
        L::Store(reOut, outLane, dcRe);
        L::Store(imOut, outLane, dcIm);
    }
};

// The one-block DFT of an odd-factor stage as the twiddle loops use it;
// builds the folded matrix in its scratch when made.
struct OddFactorDFT {
    FoldedDFT<BlockLanes<1>> folded;

    static int64_t ScratchSize(int32_t p) { return MatrixSize(p) + 2 * static_cast<int64_t>(p); }

    OddFactorDFT(int32_t p, const FFTStage* stage, double* scratch)
        : folded{p, scratch, scratch + MatrixSize(p) / 2, scratch + MatrixSize(p)} {
        FoldMatrix(p, stage, scratch);
    }

    errnum Complex(const double* reIn, const double* imIn, double* reOut, double* imOut, Index inStride,
                   Index outStride) const {
        folded.Complex(reIn, imIn, reOut, imOut, inStride, outStride, 0, 0);
        return kSuccess;
    }
    errnum Real(const double* in, double* out, Index inStride, Index outStride) const {
        folded.Real(in, out, inStride, outStride, 0, 0);
        return kSuccess;
    }
};

// Leaf passes: blocks b, b+1, ... side by side (block b reads from
// b*inStride and writes from b*p*outStride), kLeafLanes at a time, the rest
// one at a time. Scratch: the matrix, then 4h values of the widest lanes.
int64_t LeafScratchSize(int32_t p) { return MatrixSize(p) + 4 * static_cast<int64_t>((p - 1) / 2) * kLeafLanes; }

using WideLanes = BlockLanes<kLeafLanes>;
using LoneLane = BlockLanes<1>;

// The folded matrix, built in the scratch, and the DFTs of the widest lanes
// and of one lane that read it.
struct LeafDFTs {
    FoldedDFT<WideLanes> wide;
    FoldedDFT<LoneLane> one;

    LeafDFTs(const FFTStage* stage, double* scratch)
        : wide{stage->factor, scratch, scratch + MatrixSize(stage->factor) / 2,
               reinterpret_cast<WideLanes::Value*>(scratch + MatrixSize(stage->factor))},
          one{stage->factor, scratch, scratch + MatrixSize(stage->factor) / 2, scratch + MatrixSize(stage->factor)} {
        FoldMatrix(stage->factor, stage, scratch);
    }
};

KOZEB_CPU_CLONES void RealLeafBlocks(const FFTStage* stage, const double* in, double* out, Index inStride,
                                     Index outStride, Index count, double* scratch) {
    const int32_t p = stage->factor;
    const LeafDFTs dft(stage, scratch);
    Index b = 0;
    for (; b + kLeafLanes <= count; b += kLeafLanes) {
        dft.wide.Real(in + b * inStride, out + b * p * outStride, inStride * count, outStride, inStride,
                      p * outStride);
    }
    for (; b < count; ++b) dft.one.Real(in + b * inStride, out + b * p * outStride, inStride * count, outStride, 0, 0);
}

KOZEB_CPU_CLONES void CxLeafBlocks(const FFTStage* stage, const double* reIn, const double* imIn, double* reOut,
                                   double* imOut, Index inStride, Index outStride, Index count, double* scratch) {
    const int32_t p = stage->factor;
    const LeafDFTs dft(stage, scratch);
    Index b = 0;
    for (; b + kLeafLanes <= count; b += kLeafLanes) {
        dft.wide.Complex(reIn + b * inStride, imIn + b * inStride, reOut + b * p * outStride,
                         imOut + b * p * outStride, inStride * count, outStride, inStride, p * outStride);
    }
    for (; b < count; ++b) {
        dft.one.Complex(reIn + b * inStride, imIn + b * inStride, reOut + b * p * outStride, imOut + b * p * outStride,
                        inStride * count, outStride, 0, 0);
    }
}

errnum OddFactorRealLeaf(const FFTStage* stage, const double* in, double* out, Index inStride, Index outStride,
                         Index count) {
    return WithScratch(LeafScratchSize(stage->factor), [&](double* scratch) {
        RealLeafBlocks(stage, in, out, inStride, outStride, count, scratch);
        return kSuccess;
    });
}

errnum OddFactorCxLeaf(const FFTStage* stage, const double* reIn, const double* imIn, double* reOut,
                       double* imOut, Index inStride, Index outStride, Index count) {
    return WithScratch(LeafScratchSize(stage->factor), [&](double* scratch) {
        CxLeafBlocks(stage, reIn, imIn, reOut, imOut, inStride, outStride, count, scratch);
        return kSuccess;
    });
}

}  // namespace

const FactorPasses kOddFactorPasses{&OddFactorRealLeaf, &ScratchPasses<OddFactorDFT>::RealTwiddle,
                                    &OddFactorCxLeaf, &ScratchPasses<OddFactorDFT>::CxTwiddle};

}  // namespace fft
}  // namespace kozeb
