// The four passes of a table radix R, written once over the generated
// size-R kernels: complex and real leaf passes (many small DFTs over strided
// input) and complex and real twiddle passes (R sub-spectra of length m
// merged in place into one of length R*m). Neighbouring blocks and groups
// run two at a time, one per vector lane; a last odd one runs alone.
#pragma once

#include "fft/engine/fft_plan.h"
#include "fft/engine/kernel_views.h"
#include "fft/engine/kernels/dft_kernels_generated.h"

namespace kozeb {
namespace fft {

// Blocks b, b+1, ... (one per lane of L) of a leaf pass: block b reads
// positions (b + j*count)*inStride and writes positions (b*R + k)*outStride.
template <int R, class L>
inline void CxLeafBlocks(const double* reIn, const double* imIn, double* reOut, double* imOut, Index inStride,
                         Index outStride, Index count) {
    DFTKernel<R>::Cx(CxView<L, const double*>{reIn, imIn, inStride * count, inStride},
                     CxView<L, double*>{reOut, imOut, outStride, R * outStride});
}

template <int R>
void CxLeaf(const double* reIn, const double* imIn, double* reOut, double* imOut, Index inStride,
            Index outStride, Index count) {
    Index b = 0;
    for (; b + 1 < count; b += 2) {
        CxLeafBlocks<R, TwoLanes>(reIn + b * inStride, imIn + b * inStride, reOut + b * R * outStride,
                                  imOut + b * R * outStride, inStride, outStride, count);
    }
    if (b < count) {
        CxLeafBlocks<R, OneLane>(reIn + b * inStride, imIn + b * inStride, reOut + b * R * outStride,
                                 imOut + b * R * outStride, inStride, outStride, count);
    }
}

template <int R, class L>
inline void RealLeafBlocks(const double* in, double* out, Index inStride, Index outStride, Index count) {
    DFTKernel<R>::Real(RealView<L, const double*>{in, inStride * count, inStride},
                       RealView<L, double*>{out, outStride, R * outStride});
}

template <int R>
void RealLeaf(const double* in, double* out, Index inStride, Index outStride, Index count) {
    Index b = 0;
    for (; b + 1 < count; b += 2) {
        RealLeafBlocks<R, TwoLanes>(in + b * inStride, out + b * R * outStride, inStride, outStride, count);
    }
    if (b < count) RealLeafBlocks<R, OneLane>(in + b * inStride, out + b * R * outStride, inStride, outStride, count);
}

// Element j of a group (a + ib) times its twiddle factor cosRow + i sinRow.
template <class T>
inline void TwiddleProduct(T a, T b, T c, T s, T* re, T* im) {
    *re = a * c - b * s;
    *im = b * c + a * s;
}

// The R elements a[j*step] + i b[j*step] of a group, element j > 0 times
// its twiddle factor, into a local buffer; the lanes are neighbouring groups
// (`laneA` and `laneB` apart in the data, one twiddle row apart).
template <int R, class L>
inline void GatherTwiddled(const double* a, const double* b, const double* cosRow, const double* sinRow,
                           Index step, Index laneA, Index laneB, typename L::Value* bufRe,
                           typename L::Value* bufIm) {
    bufRe[0] = L::Load(a, laneA);
    bufIm[0] = L::Load(b, laneB);
    for (int j = 1; j < R; ++j) {
        TwiddleProduct(L::Load(a + j * step, laneA), L::Load(b + j * step, laneB), L::Load(cosRow + j - 1, R - 1),
                       L::Load(sinRow + j - 1, R - 1), &bufRe[j], &bufIm[j]);
    }
}

// Groups k, k+1, ... of a complex twiddle pass: the R elements
// k*stride + j*step of each, twiddled, then transformed back into the same
// positions.
template <int R, class L>
inline void CxTwiddleGroups(double* re, double* im, const double* cosRow, const double* sinRow, Index step,
                            Index lane) {
    typename L::Value bufRe[R];
    typename L::Value bufIm[R];
    GatherTwiddled<R, L>(re, im, cosRow, sinRow, step, lane, lane, bufRe, bufIm);
    DFTKernel<R>::Cx(BufferView<typename L::Value>{bufRe, bufIm}, CxView<L, double*>{re, im, step, lane});
}

// Neighbouring groups share cache lines while the R elements of one group lie
// a whole sub-spectrum apart (often a power of two, so they compete for the
// same cache sets). The twiddle passes therefore copy kBlockGroups
// neighbouring groups into a local block, transform them there and copy them
// back, touching each cache line once per block instead of once per group.
// Other steps spread over the cache sets and gain nothing from the copies.
constexpr int kBlockGroups = 4;

inline bool StepConflicts(Index step) { return step % 256 == 0; }

// Copies element j of kBlockGroups groups (groupStride apart, negative for
// mirrored groups) to or from block[j][g].
template <int R, bool kToBlock>
inline void MoveBlock(double* data, Index groupStride, Index step, double (*block)[kBlockGroups]) {
    for (int j = 0; j < R; ++j) {
        for (int g = 0; g < kBlockGroups; ++g) {
            double& element = data[g * groupStride + j * step];
            if (kToBlock) {
                block[j][g] = element;
            } else {
                element = block[j][g];
            }
        }
    }
}

template <int R>
void CxTwiddle(double* re, double* im, const double* cosTw, const double* sinTw, Index stride, Index groups) {
    const Index step = stride * groups;
    const CxView<OneLane, double*> group0{re, im, step, 0};
    DFTKernel<R>::Cx(group0, group0);
    Index k = 1;
    for (; StepConflicts(step) && k + kBlockGroups <= groups; k += kBlockGroups) {
        double blockRe[R][kBlockGroups];
        double blockIm[R][kBlockGroups];
        MoveBlock<R, true>(re + k * stride, stride, step, blockRe);
        MoveBlock<R, true>(im + k * stride, stride, step, blockIm);
        for (int g = 0; g < kBlockGroups; g += 2) {
            const Index row = (k + g - 1) * (R - 1);
            CxTwiddleGroups<R, TwoLanes>(&blockRe[0][g], &blockIm[0][g], cosTw + row, sinTw + row, kBlockGroups,
                                         1);
        }
        MoveBlock<R, false>(re + k * stride, stride, step, blockRe);
        MoveBlock<R, false>(im + k * stride, stride, step, blockIm);
    }
    for (; k + 1 < groups; k += 2) {
        const Index row = (k - 1) * (R - 1);
        CxTwiddleGroups<R, TwoLanes>(re + k * stride, im + k * stride, cosTw + row, sinTw + row, step, stride);
    }
    if (k < groups) {
        const Index row = (k - 1) * (R - 1);
        CxTwiddleGroups<R, OneLane>(re + k * stride, im + k * stride, cosTw + row, sinTw + row, step, 0);
    }
}

// Mirrored groups k and m-k of a real twiddle pass (and k+1 and m-k-1 in
// the second lane): a[j*step] + i b[j*step] is Y_j[k]; the group's
// transform Z_q = X[k + q*m] goes back into the same 2R positions in
// HalfComplex placement.
template <int R, class L>
inline void RealTwiddlePair(double* a, double* b, const double* cosRow, const double* sinRow, Index step,
                            Index laneA, Index laneB) {
    typename L::Value bufRe[R];
    typename L::Value bufIm[R];
    GatherTwiddled<R, L>(a, b, cosRow, sinRow, step, laneA, laneB, bufRe, bufIm);
    DFTKernel<R>::Cx(BufferView<typename L::Value>{bufRe, bufIm},
                     MirroredPairView<R, L>{a, b, step, laneA, laneB});
}

// The middle group m/2 of a real twiddle pass with an even group count: real
// inputs d[j*step], outputs X[m/2 + q*m] (for odd R the last one is the real
// bin L/2).
template <int R>
void RealTwiddleMiddle(double* d, const double* cosRow, const double* sinRow, Index step) {
    double bufRe[R];
    double bufIm[R];
    bufRe[0] = d[0];
    bufIm[0] = 0.0;
    for (int j = 1; j < R; ++j) {
        bufRe[j] = d[j * step] * cosRow[j - 1];
        bufIm[j] = d[j * step] * sinRow[j - 1];
    }
    const BufferView<double> buffer{bufRe, bufIm};
    DFTKernel<R>::Cx(buffer, buffer);
    for (int q = 0; q < (R + 1) / 2; ++q) d[q * step] = bufRe[q];
    for (int q = 0; q < R / 2; ++q) d[(R - 1 - q) * step] = bufIm[q];
}

template <int R>
void RealTwiddle(double* data, const double* cosTw, const double* sinTw, Index stride, Index groups) {
    const Index step = stride * groups;
    const RealView<OneLane, double*> group0{data, step, 0};
    DFTKernel<R>::Real(group0, group0);
    Index k = 1;
    for (; StepConflicts(step) && 2 * (k + kBlockGroups - 1) < groups; k += kBlockGroups) {
        // Pairs k..k+3 with their mirrors m-k..m-k-3.
        double blockA[R][kBlockGroups];
        double blockB[R][kBlockGroups];
        MoveBlock<R, true>(data + k * stride, stride, step, blockA);
        MoveBlock<R, true>(data + (groups - k) * stride, -stride, step, blockB);
        for (int g = 0; g < kBlockGroups; g += 2) {
            const Index row = (k + g - 1) * (R - 1);
            RealTwiddlePair<R, TwoLanes>(&blockA[0][g], &blockB[0][g], cosTw + row, sinTw + row, kBlockGroups, 1,
                                         1);
        }
        MoveBlock<R, false>(data + k * stride, stride, step, blockA);
        MoveBlock<R, false>(data + (groups - k) * stride, -stride, step, blockB);
    }
    for (; 2 * (k + 1) < groups; k += 2) {
        const Index row = (k - 1) * (R - 1);
        RealTwiddlePair<R, TwoLanes>(data + k * stride, data + (groups - k) * stride, cosTw + row, sinTw + row,
                                     step, stride, -stride);
    }
    if (2 * k < groups) {
        const Index row = (k - 1) * (R - 1);
        RealTwiddlePair<R, OneLane>(data + k * stride, data + (groups - k) * stride, cosTw + row, sinTw + row,
                                    step, 0, 0);
    }
    if (groups % 2 == 0) {
        const Index middle = groups / 2;
        RealTwiddleMiddle<R>(data + middle * stride, cosTw + (middle - 1) * (R - 1), sinTw + (middle - 1) * (R - 1),
                             step);
    }
}

}  // namespace fft
}  // namespace kozeb
