// The four passes of a table radix R, written once over the generated
// size-R kernels: complex and real leaf passes (many small DFTs over strided
// input) and complex and real twiddle passes (R sub-spectra of length m
// merged in place into one of length R*m). Neighbouring blocks and groups
// run side by side, one per lane of the widest lane policy W, the ones left
// over in narrower chunks. Internal linkage, like the kernels: each
// kernel-table source compiles its own copy for its instruction set.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "fft/engine/fft_plan.h"
#include "fft/engine/kernel_sets.h"
#include "fft/engine/kernel_views.h"
#include "fft/engine/kernels/dft_kernels_generated.h"

namespace kozeb {
namespace fft {
namespace {

// body(L{}, k) for k = first, first + lanes, ... below end, in chunks of
// L::kLanes, then the rest in narrower chunks.
template <class L, class Body>
inline void InLaneChunks(Index first, Index end, Body&& body) {
    Index k = first;
    for (; k + L::kLanes <= end; k += L::kLanes) body(L{}, k);
    if constexpr (L::kLanes > 1) InLaneChunks<typename L::Narrower>(k, end, body);
}

// Blocks b, b+1, ... (one per lane of L) of a leaf pass: block b reads
// positions (b + j*count)*inStride and writes positions (b*R + k)*outStride.
// With unit strides the lanes of an input are adjacent doubles, and the R
// outputs of each block are transposed out of a local buffer, a vector per
// block.
template <int R, class L>
inline void CxLeafBlocks(const double* reIn, const double* imIn, double* reOut, double* imOut, Index inStride,
                         Index outStride, Index count) {
    DFTKernel<R>::Cx(CxView<L, const double*>{reIn, imIn, inStride * count, inStride},
                     CxView<L, double*>{reOut, imOut, outStride, R * outStride});
}

template <int R, class L>
inline void CxLeafBlocksUnit(const double* reIn, const double* imIn, double* reOut, double* imOut, Index count) {
    using V = typename L::Value;
    V bufRe[R];
    V bufIm[R];
    DFTKernel<R>::Cx(CxView<L, const double*, std::integral_constant<Index, 1>>{reIn, imIn, count, {}},
                     BufferView<V>{bufRe, bufIm});
    L::template StoreRows<R>(reOut, R, bufRe);
    L::template StoreRows<R>(imOut, R, bufIm);
}

// The real parts of the two blocks of a complex leaf pass with count 2 in
// lanes 0 and 1, their imaginary parts in lanes 2 and 3 (W has four lanes).
template <class W, class Lane>
struct BlockPairPartsView {
    const double* re;
    const double* im;
    Index stride;
    Lane lane;
    typename W::Value Re(int j) const {
        return W::Join(TwoLanes::Load(re + j * stride, lane), TwoLanes::Load(im + j * stride, lane));
    }
};

// The two blocks of a complex leaf pass with count 2 (block b from
// b*inStride, its inputs 2*inStride apart): the real transforms A of their
// real parts and B of their imaginary parts, four real sequences side by
// side in four lanes (where W has four or more), then X = A + iB. A real
// kernel costs half to two thirds of the complex one, so this does the work
// of two lanes at little more than half the cost; the two-lane policy takes
// the same steps in two kernel calls, so every set gives the same bits.
template <int R, class W, class Lane>
inline void CxLeafPair(const double* reIn, const double* imIn, double* reOut, double* imOut, Index inStride,
                       Lane lane, Index outStride) {
    using Q = std::conditional_t<W::kLanes == 8, typename W::Narrower, W>;  // the four real sequences
    const Index step = 2 * inStride;
    DoublePair a[R];  // HalfComplex blocks of the real parts, a block per lane
    DoublePair b[R];  // and of the imaginary parts
    if constexpr (Q::kLanes == 4) {
        typename Q::Value parts[R];
        DFTKernel<R>::Real(BlockPairPartsView<Q, Lane>{reIn, imIn, step, lane},
                           RealBufferView<typename Q::Value>{parts});
        for (int k = 0; k < R; ++k) Q::Split(parts[k], &a[k], &b[k]);
    } else {
        DFTKernel<R>::Real(RealView<TwoLanes, const double*, Lane>{reIn, step, lane}, RealBufferView<DoublePair>{a});
        DFTKernel<R>::Real(RealView<TwoLanes, const double*, Lane>{imIn, step, lane}, RealBufferView<DoublePair>{b});
    }
    // A_k = a[k] + i a[R-k], B_k = b[k] + i b[R-k] for 0 < k < R/2.
    DoublePair xRe[R];
    DoublePair xIm[R];
    xRe[0] = a[0];
    xIm[0] = b[0];
    for (int k = 1; 2 * k < R; ++k) {
        xRe[k] = a[k] - b[R - k];
        xIm[k] = a[R - k] + b[k];
        xRe[R - k] = a[k] + b[R - k];
        xIm[R - k] = b[k] - a[R - k];
    }
    if constexpr (R % 2 == 0) {
        xRe[R / 2] = a[R / 2];
        xIm[R / 2] = b[R / 2];
    }
    if (outStride == 1) {
        TwoLanes::StoreRows<R>(reOut, R, xRe);
        TwoLanes::StoreRows<R>(imOut, R, xIm);
        return;
    }
    for (int k = 0; k < R; ++k) {
        TwoLanes::Store(reOut + k * outStride, R * outStride, xRe[k]);
        TwoLanes::Store(imOut + k * outStride, R * outStride, xIm[k]);
    }
}

template <int R, class W>
errnum CxLeaf(const FFTStage*, const double* reIn, const double* imIn, double* reOut, double* imOut,
              Index inStride, Index outStride, Index count) {
    if (count == 2) {
        if (inStride == 1) {
            CxLeafPair<R, W>(reIn, imIn, reOut, imOut, 1, std::integral_constant<Index, 1>{}, outStride);
        } else {
            CxLeafPair<R, W>(reIn, imIn, reOut, imOut, inStride, inStride, outStride);
        }
        return kSuccess;
    }
    if (inStride == 1 && outStride == 1 && W::kLanes > 1) {
        InLaneChunks<W>(0, count, [&](auto lanes, Index b) {
            CxLeafBlocksUnit<R, decltype(lanes)>(reIn + b, imIn + b, reOut + b * R, imOut + b * R, count);
        });
        return kSuccess;
    }
    InLaneChunks<W>(0, count, [&](auto lanes, Index b) {
        CxLeafBlocks<R, decltype(lanes)>(reIn + b * inStride, imIn + b * inStride, reOut + b * R * outStride,
                                         imOut + b * R * outStride, inStride, outStride, count);
    });
    return kSuccess;
}

template <int R, class L>
inline void RealLeafBlocks(const double* in, double* out, Index inStride, Index outStride, Index count) {
    DFTKernel<R>::Real(RealView<L, const double*>{in, inStride * count, inStride},
                       RealView<L, double*>{out, outStride, R * outStride});
}

template <int R, class L>
inline void RealLeafBlocksUnit(const double* in, double* out, Index count) {
    using V = typename L::Value;
    V buf[R];
    DFTKernel<R>::Real(RealView<L, const double*, std::integral_constant<Index, 1>>{in, count, {}},
                       RealBufferView<V>{buf});
    L::template StoreRows<R>(out, R, buf);
}

template <int R, class W>
errnum RealLeaf(const FFTStage*, const double* in, double* out, Index inStride, Index outStride, Index count) {
    if (inStride == 1 && outStride == 1 && W::kLanes > 1) {
        InLaneChunks<W>(0, count, [&](auto lanes, Index b) {
            RealLeafBlocksUnit<R, decltype(lanes)>(in + b, out + b * R, count);
        });
        return kSuccess;
    }
    InLaneChunks<W>(0, count, [&](auto lanes, Index b) {
        RealLeafBlocks<R, decltype(lanes)>(in + b * inStride, out + b * R * outStride, inStride, outStride, count);
    });
    return kSuccess;
}

// The leaf passes of neighbouring children side by side (see
// RealLeafAcrossFn), a child per lane, block after block.
template <int R, class W>
errnum RealLeafAcross(const FFTStage*, const double* in, double* out, Index inStride, Index children, Index count,
                      Index childStep) {
    const std::integral_constant<Index, 1> adjacent;
    for (Index b = 0; b < count; ++b) {
        InLaneChunks<W>(0, children, [&](auto lanes, Index i) {
            using L = decltype(lanes);
            typename L::Value buf[R];
            DFTKernel<R>::Real(RealView<L, const double*, decltype(adjacent)>{in + i + inStride * b, inStride * count,
                                                                              adjacent},
                               RealBufferView<typename L::Value>{buf});
            L::template StoreRows<R>(out + i * childStep + b * R, childStep, buf);
        });
    }
    return kSuccess;
}

// Element j of a group (a + ib) times its twiddle factor cosRow + i sinRow.
template <class T>
inline void TwiddleProduct(T a, T b, T c, T s, T* re, T* im) {
    *re = a * c - b * s;
    *im = b * c + a * s;
}

// The twiddle rows of neighbouring groups lie R-1 doubles apart; a constant
// stride for the short rows of R <= 4 lets the rows of the lanes load as
// whole vectors.
template <int R>
constexpr auto TwiddleRowStride() {
    if constexpr (R <= 4) {
        return std::integral_constant<Index, R - 1>{};
    } else {
        return Index{R - 1};
    }
}

// The R elements a[j*step] + i b[j*step] of a group, element j > 0 times
// its twiddle factor, into a local buffer; the lanes are neighbouring groups
// (`laneA` and `laneB` apart in the data, one twiddle row apart).
template <int R, class L, class LaneA, class LaneB>
inline void GatherTwiddled(const double* a, const double* b, const double* cosRow, const double* sinRow,
                           Index step, LaneA laneA, LaneB laneB, typename L::Value* bufRe,
                           typename L::Value* bufIm) {
    typename L::Value cosTw[R - 1];
    typename L::Value sinTw[R - 1];
    L::template LoadRows<R - 1>(cosRow, TwiddleRowStride<R>(), cosTw);
    L::template LoadRows<R - 1>(sinRow, TwiddleRowStride<R>(), sinTw);
    bufRe[0] = L::Load(a, laneA);
    bufIm[0] = L::Load(b, laneB);
    for (int j = 1; j < R; ++j) {
        TwiddleProduct(L::Load(a + j * step, laneA), L::Load(b + j * step, laneB), cosTw[j - 1], sinTw[j - 1],
                       &bufRe[j], &bufIm[j]);
    }
}

// Groups k, k+1, ... of a complex twiddle pass: the R elements
// k*stride + j*step of each, twiddled, then transformed back into the same
// positions. (The imaginary parts lie like the real parts, so their lane
// distance is the same.)
template <int R, class L, class Lane>
inline void CxTwiddleGroups(double* re, double* im, const double* cosRow, const double* sinRow, Index step,
                            Lane lane, Lane) {
    typename L::Value bufRe[R];
    typename L::Value bufIm[R];
    GatherTwiddled<R, L>(re, im, cosRow, sinRow, step, lane, lane, bufRe, bufIm);
    DFTKernel<R>::Cx(BufferView<typename L::Value>{bufRe, bufIm}, CxView<L, double*, Lane>{re, im, step, lane});
}

// Mirrored groups k and m-k of a real twiddle pass (and k+1 and m-k-1 in
// the next lane): a[j*step] + i b[j*step] is Y_j[k]; the group's transform
// Z_q = X[k + q*m] goes back into the same 2R positions in HalfComplex
// placement.
template <int R, class L, class LaneA, class LaneB>
inline void RealTwiddlePair(double* a, double* b, const double* cosRow, const double* sinRow, Index step,
                            LaneA laneA, LaneB laneB) {
    typename L::Value bufRe[R];
    typename L::Value bufIm[R];
    GatherTwiddled<R, L>(a, b, cosRow, sinRow, step, laneA, laneB, bufRe, bufIm);
    DFTKernel<R>::Cx(BufferView<typename L::Value>{bufRe, bufIm},
                     MirroredPairView<R, L, LaneA, LaneB>{a, b, step, laneA, laneB});
}

// The outputs Z_q of mirrored groups k, k+1, ... (one per lane) of a real
// twiddle pass as complex bins, bins[2b] + i bins[2b+1]: Z_q is bin k + q*m,
// stored for q <= (R-1)/2; above, its conjugate is bin (m-k) + (R-1-q)*m.
template <int R, class L>
inline void StorePairBins(const typename L::Value* re, const typename L::Value* im, double* bins, Index k, Index m) {
    for (int q = 0; q < R; ++q) {
        if (q <= (R - 1) / 2) {
            L::StoreBins(bins + 2 * (k + q * m), re[q], im[q]);
        } else {
            L::StoreConjugateBins(bins + 2 * ((m - k) + (R - 1 - q) * m), re[q], im[q]);
        }
    }
}

// RealTwiddlePair with the outputs as bins of the whole spectrum (L = R*m)
// instead of in place.
template <int R, class L, class LaneA, class LaneB>
inline void RealTwiddlePairToBins(const double* a, const double* b, const double* cosRow, const double* sinRow,
                                  Index step, LaneA laneA, LaneB laneB, double* bins, Index k, Index m) {
    typename L::Value bufRe[R];
    typename L::Value bufIm[R];
    GatherTwiddled<R, L>(a, b, cosRow, sinRow, step, laneA, laneB, bufRe, bufIm);
    const BufferView<typename L::Value> buffer{bufRe, bufIm};
    DFTKernel<R>::Cx(buffer, buffer);
    StorePairBins<R, L>(bufRe, bufIm, bins, k, m);
}

// Neighbouring groups share cache lines while the R elements of one group lie
// a whole sub-spectrum apart (often a power of two, so they compete for the
// same cache sets). With such a step, the twiddle passes copy neighbouring
// groups into a local block, transform them there and copy them back,
// touching each cache line once per block instead of once per chunk of
// lanes. Other steps spread over the cache sets, and radices up to 8 fit the
// ways of one set: they gain nothing from the copies. The narrower lane
// policies copy kBlockGroups groups (a cache line of doubles) at a time; the
// eight-lane policy copies wider blocks (see RunWideBlocks) or, where those
// did not pay, runs its chunks in place, starting on a cache line of the a
// side (measured 8 % faster than unaligned).
constexpr int kBlockGroups = 8;

inline bool StepConflicts(Index step) { return step % 256 == 0; }

// Copies element j of kGroups adjacent groups between the data and a local
// block: from src[kSrcDir*g + j*srcStep] to dst[kDstDir*g + j*dstStep]
// (a direction of -1 for the descending mirror side). Where both ascend, the
// groups move in vectors of W's lanes; otherwise a double at a time
// (measured faster, for blocks of a cache line, than vectors that straddle
// lines).
template <int R, class W, int kGroups, int kSrcDir, int kDstDir>
inline void CopyBlockRows(const double* src, Index srcStep, double* dst, Index dstStep) {
    const std::integral_constant<Index, 1> ascending;
    for (int j = 0; j < R; ++j) {
        if constexpr (kSrcDir == 1 && kDstDir == 1 && W::kLanes > 1) {
            for (int g = 0; g < kGroups; g += W::kLanes) {
                W::Store(dst + g + j * dstStep, ascending, W::Load(src + g + j * srcStep, ascending));
            }
        } else {
            for (int g = 0; g < kGroups; ++g) dst[kDstDir * g + j * dstStep] = src[kSrcDir * g + j * srcStep];
        }
    }
}

// The lane distance d, as a constant where W moves lanes as vectors (a lone
// lane gains nothing from it).
template <class W, Index d>
constexpr auto UnitLane() {
    if constexpr (W::kLanes == 1) {
        return Index{d};
    } else {
        return std::integral_constant<Index, d>{};
    }
}

// Whether a pass over rows at Ptr writes its results back into them (Ptr is
// double*) rather than elsewhere (const double*).
template <class Ptr>
constexpr bool kPassInPlace = !std::is_const_v<std::remove_pointer_t<Ptr>>;

// Runs the groups k, k+1, ... of TwiddledGroups in blocks of kBlockGroups
// (the narrower lane policies) while a whole block fits below end, the side
// a starting on a cache line; returns the first group left.
template <int R, class W, int kDirB, class Ptr, class Run>
Index RunLineBlocks(Ptr aBase, Ptr bBase, const double* cosTw, const double* sinTw, Index step, Index k, Index end,
                    Run& run) {
    constexpr bool kInPlace = kPassInPlace<Ptr>;
    const auto ascending = UnitLane<W, 1>();
    for (; k + kBlockGroups <= end; k += kBlockGroups) {
        double blockA[R][kBlockGroups];
        double blockB[R][kBlockGroups];
        if (k + 2 * kBlockGroups <= end) {
            // The next block's cache lines, one per element and side: beyond
            // the cache, too many streams for the hardware to follow.
            for (int j = 0; j < R; ++j) {
                __builtin_prefetch(aBase + k + kBlockGroups + j * step);
                __builtin_prefetch(bBase + kDirB * (k + kBlockGroups) + j * step);
            }
        }
        CopyBlockRows<R, W, kBlockGroups, 1, 1>(aBase + k, step, &blockA[0][0], kBlockGroups);
        CopyBlockRows<R, W, kBlockGroups, kDirB, 1>(bBase + kDirB * k, step, &blockB[0][0], kBlockGroups);
        InLaneChunks<W>(0, kBlockGroups, [&](auto lanes, Index g) {
            const Index row = (k + g - 1) * (R - 1);
            run(lanes, k + g, &blockA[0][g], &blockB[0][g], cosTw + row, sinTw + row, kBlockGroups, ascending,
                ascending);
        });
        if constexpr (kInPlace) {
            CopyBlockRows<R, W, kBlockGroups, 1, 1>(&blockA[0][0], kBlockGroups, aBase + k, step);
            CopyBlockRows<R, W, kBlockGroups, 1, kDirB>(&blockB[0][0], kBlockGroups, bBase + kDirB * k, step);
        }
    }
    return k;
}

// The eight-lane blocks: kGroups groups, whole cache lines of each element's
// row on each side, in a block whose rows are a cache line longer so that
// they fall into different cache sets. Both sides keep their memory order in
// the block (the mirror side's lanes descend there as in the data), so every
// row moves in whole vectors. The data's lines are then touched in tight
// copies, and those of the mirror side, which straddle the chunks of eight,
// once per block instead of once per chunk.
//
// Passes in place copy kWideBlockGroups groups. Measured against chunks in
// place: 2^16 3-6 %, 2^18, 2^19 and 2^20 3-5 % faster; 16 or 64 groups a
// block no faster, 48 less. Passes that write bins elsewhere only read the
// rows: with 32-group blocks they were 4-5 % slower at 2^14 and 2^15. Where
// more than 16 rows lie a multiple of kSecondLevelWay apart, all in one set
// of the second-level cache (1 MiB, eight ways, on the machines measured),
// they copy kWideReadBlockGroups groups: 2^20 3-5 % and 2^21 2 % faster, but
// 2^19 (16 rows) 3 % slower.
constexpr int kWideBlockGroups = 32;
constexpr int kWideReadBlockGroups = 64;
constexpr Index kSecondLevelWay = 16384;

// Runs the groups k, k+1, ... of TwiddledGroups in blocks of kGroups while a
// whole block fits below end, the side a starting on a cache line; returns
// the first group left.
template <int R, class W, int kDirB, int kGroups, class Ptr, class Run>
Index RunWideBlocks(Ptr aBase, Ptr bBase, const double* cosTw, const double* sinTw, Index step, Index k, Index end,
                    Run& run) {
    constexpr bool kInPlace = kPassInPlace<Ptr>;
    constexpr Index kRow = kGroups + 8;
    for (; k + kGroups <= end; k += kGroups) {
        alignas(64) double blockA[R][kRow];
        alignas(64) double blockB[R][kRow];
        // The lowest address of the block's groups on side b.
        const Ptr bLow = kDirB == 1 ? bBase + k : bBase - (k + kGroups - 1);
        CopyBlockRows<R, W, kGroups, 1, 1>(aBase + k, step, &blockA[0][0], kRow);
        CopyBlockRows<R, W, kGroups, 1, 1>(bLow, step, &blockB[0][0], kRow);
        for (Index g = 0; g < kGroups; g += W::kLanes) {
            const Index row = (k + g - 1) * (R - 1);
            const Index b = kDirB == 1 ? g : kGroups - 1 - g;
            run(W{}, k + g, &blockA[0][g], &blockB[0][b], cosTw + row, sinTw + row, kRow, UnitLane<W, 1>(),
                UnitLane<W, kDirB>());
        }
        if constexpr (kInPlace) {
            CopyBlockRows<R, W, kGroups, 1, 1>(&blockA[0][0], kRow, aBase + k, step);
            CopyBlockRows<R, W, kGroups, 1, 1>(&blockB[0][0], kRow, bLow, step);
        }
    }
    return k;
}

// As InLaneChunks, but with eight lanes a last chunk of seven runs as one
// chunk of W::SevenLanes, and with four lanes a last chunk of three as one
// chunk of ThreeOfFourLanes.
template <class W, class Body>
inline void InTwiddleChunks(Index first, Index end, Body&& body) {
    if constexpr (W::kLanes == 8) {
        Index k = first;
        for (; k + W::kLanes <= end; k += W::kLanes) body(W{}, k);
        if (end - k == 7) {
            body(typename W::SevenLanes{}, k);
            return;
        }
        InTwiddleChunks<typename W::Narrower>(k, end, body);
        return;
    } else if constexpr (W::kLanes == 4) {
        if ((end - first) % 4 == 3) {
            InLaneChunks<W>(first, end - 3, body);
            body(ThreeOfFourLanes{}, end - 3);
            return;
        }
    }
    InLaneChunks<W>(first, end, body);
}

// The twiddled groups g = 1..end-1 of a twiddle pass, in lane chunks:
// run(lanes, g, a, b, cosRow, sinRow, step, laneA, laneB) with group g at
// a = aBase + g*stride and b = bBase + kDirB*g*stride (the real and imaginary
// parts of a complex pass; the group and its mirror in a real pass). Ptr is
// const double* for a pass that writes its results elsewhere.
template <int R, class W, int kDirB, class Ptr, class Run>
void TwiddledGroups(Ptr aBase, Ptr bBase, const double* cosTw, const double* sinTw, Index stride, Index step, Index end,
                    Run run) {
    constexpr bool kInPlace = kPassInPlace<Ptr>;
    const auto chunks = [&](Index from, Index to, auto laneA, auto laneB) {
        InTwiddleChunks<W>(from, to, [&](auto lanes, Index g) {
            const Index row = (g - 1) * (R - 1);
            run(lanes, g, aBase + g * stride, bBase + kDirB * g * stride, cosTw + row, sinTw + row, step, laneA, laneB);
        });
    };
    if (stride != 1) {
        chunks(1, end, stride, kDirB * stride);
        return;
    }
    // Unit stride: the lanes of a value are adjacent doubles.
    const auto laneA = UnitLane<W, 1>();
    const auto laneB = UnitLane<W, kDirB>();
    Index k = 1;
    if (R > 8 && StepConflicts(step) && end > 2 * kBlockGroups) {
        // Blocks, or chunks, start on a cache line of the a side.
        k = kBlockGroups - static_cast<Index>(reinterpret_cast<std::uintptr_t>(aBase) / sizeof(double)) %
                               kBlockGroups;
        chunks(1, k, laneA, laneB);
        if constexpr (W::kLanes == kBlockGroups) {
            if constexpr (kInPlace) {
                k = RunWideBlocks<R, W, kDirB, kWideBlockGroups>(aBase, bBase, cosTw, sinTw, step, k, end, run);
            } else if (R > 16 && step % kSecondLevelWay == 0) {
                k = RunWideBlocks<R, W, kDirB, kWideReadBlockGroups>(aBase, bBase, cosTw, sinTw, step, k, end, run);
            }
        } else {
            k = RunLineBlocks<R, W, kDirB>(aBase, bBase, cosTw, sinTw, step, k, end, run);
        }
    }
    chunks(k, end, laneA, laneB);
}

template <int R, class W>
errnum CxTwiddle(const FFTStage* stage, double* re, double* im, Index stride, Index groups) {
    const Index step = stride * groups;
    const CxView<OneLane, double*> group0{re, im, step, 0};
    DFTKernel<R>::Cx(group0, group0);
    TwiddledGroups<R, W, 1>(re, im, stage->twiddleCos, stage->twiddleSin, stride, step, groups,
                            [](auto lanes, Index, auto... args) { CxTwiddleGroups<R, decltype(lanes)>(args...); });
    return kSuccess;
}

// The middle group m/2 of a real twiddle pass with an even group count: real
// inputs d[j*step], whose twiddle factors e^(-pi i j / R) the half-shift
// kernel holds as constants; outputs X[m/2 + q*m], q <= (R-1)/2, into bufRe,
// bufIm (for odd R the last is the real bin L/2; the outputs above are the
// conjugates of these).
template <int R>
void RealTwiddleMiddle(const double* d, Index step, double* bufRe, double* bufIm) {
    DFTKernel<R>::HalfShift(RealView<OneLane, const double*>{d, step, 0}, BufferView<double>{bufRe, bufIm});
}

template <int R, class W>
errnum RealTwiddle(const FFTStage* stage, double* data, Index stride, Index groups) {
    const double* cosTw = stage->twiddleCos;
    const double* sinTw = stage->twiddleSin;
    const Index step = stride * groups;
    const RealView<OneLane, double*> group0{data, step, 0};
    DFTKernel<R>::Real(group0, group0);
    // The pairs k, m-k with 2k < m.
    TwiddledGroups<R, W, -1>(data, data + groups * stride, cosTw, sinTw, stride, step, (groups + 1) / 2,
                             [](auto lanes, Index, auto... args) { RealTwiddlePair<R, decltype(lanes)>(args...); });
    if (groups % 2 == 0) {
        const Index middle = groups / 2;
        double* d = data + middle * stride;
        double bufRe[R];
        double bufIm[R];
        RealTwiddleMiddle<R>(d, step, bufRe, bufIm);
        for (int q = 0; q < (R + 1) / 2; ++q) d[q * step] = bufRe[q];
        for (int q = 0; q < R / 2; ++q) d[(R - 1 - q) * step] = bufIm[q];
    }
    return kSuccess;
}

// The last twiddle pass of a real transform of length L = R*m (unit stride),
// which writes bins 0..L/2 of the spectrum as complex values,
// bins[2b] + i bins[2b+1], instead of the HalfComplex spectrum in place. The
// bins may overlap the data from bins + L on: the one bin stored there, L/2
// (or (L-1)/2 for odd L), is stored after every value it covers has been read.
template <int R, class W>
errnum RealTwiddleToBins(const FFTStage* stage, const double* data, double* bins, Index groups) {
    const double* cosTw = stage->twiddleCos;
    const double* sinTw = stage->twiddleSin;
    const Index m = groups;
    // Group 0 first, into a local block: its bins go out last.
    double first[R];
    DFTKernel<R>::Real(RealView<OneLane, const double*>{data, m, 0}, RealBufferView<double>{first});
    TwiddledGroups<R, W, -1>(data, data + m, cosTw, sinTw, 1, m, (m + 1) / 2,
                             [bins, m](auto lanes, Index g, auto... args) {
                                 RealTwiddlePairToBins<R, decltype(lanes)>(args..., bins, g, m);
                             });
    if (m % 2 == 0) {
        const Index middle = m / 2;
        double bufRe[R];
        double bufIm[R];
        RealTwiddleMiddle<R>(data + middle, m, bufRe, bufIm);
        for (int q = 0; q <= (R - 1) / 2; ++q) {
            const bool lastBin = 2 * q + 1 == R;
            OneLane::StoreBins(bins + 2 * (middle + q * m), bufRe[q], lastBin ? 0.0 : bufIm[q]);
        }
    }
    for (int q = 0; 2 * q <= R; ++q) {
        const bool realBin = q == 0 || 2 * q == R;
        OneLane::StoreBins(bins + 2 * q * m, first[q], realBin ? 0.0 : first[R - q]);
    }
    return kSuccess;
}

using TableRadixIndices = std::make_index_sequence<kTableRadixCount>;

// Puts pick(R) at index R for every table radix R of the kernel-set part
// Part; every other index stays NULL.
template <class Fn, int Part, int R, class Pick>
constexpr Fn PickInPart(Pick pick) {
    if constexpr (KernelSetPartOf(R) == Part) {
        return pick(std::integral_constant<int, R>{});
    } else {
        return nullptr;
    }
}

template <class Fn, int Part, class Pick, std::size_t... I>
constexpr std::array<Fn, kKernelTableSize> RadixTable(Pick pick, std::index_sequence<I...>) {
    std::array<Fn, kKernelTableSize> table{};
    ((table[kTableRadices[I]] = PickInPart<Fn, Part, kTableRadices[I]>(pick)), ...);
    return table;
}

// The prime radices from 29 on have kernels of one to two thousand
// operations. Their twiddle passes carry the large factors of the Rader
// sub-transforms, so the wider sets (AVX, AVX-512) compile them at every
// width up to four lanes; the baseline set, which only processors without
// AVX run, keeps them one lane wide to bound the build time. Their leaf
// passes keep the full width of the baseline and AVX sets.
template <int R, class W>
using LanesFor = std::conditional_t<(R >= 29 && R != 32 && W::kLanes < 4), OneLane, W>;

// The eight-lane set keeps those primes four lanes wide in every pass: they
// seldom have eight blocks or groups to fill a vector, and each width adds
// to the build time of their large kernels.
template <int R, class W>
using KernelLanes = std::conditional_t<(R >= 29 && R != 32 && W::kLanes == 8), typename W::Narrower, W>;

// The passes of the table radices of one kernel-set part, with the lane
// policy W.
template <class W, int Part>
constexpr KernelSet MakeKernelSet() {
    return KernelSet{
        RadixTable<RealLeafFn, Part>(
            [](auto r) -> RealLeafFn {
                constexpr int R = decltype(r)::value;
                return &RealLeaf<R, KernelLanes<R, W>>;
            },
            TableRadixIndices{}),
        RadixTable<RealTwiddleFn, Part>(
            [](auto r) -> RealTwiddleFn {
                constexpr int R = decltype(r)::value;
                return &RealTwiddle<R, LanesFor<R, KernelLanes<R, W>>>;
            },
            TableRadixIndices{}),
        RadixTable<CxLeafFn, Part>(
            [](auto r) -> CxLeafFn {
                constexpr int R = decltype(r)::value;
                return &CxLeaf<R, KernelLanes<R, W>>;
            },
            TableRadixIndices{}),
        RadixTable<CxTwiddleFn, Part>(
            [](auto r) -> CxTwiddleFn {
                constexpr int R = decltype(r)::value;
                return &CxTwiddle<R, LanesFor<R, KernelLanes<R, W>>>;
            },
            TableRadixIndices{}),
        RadixTable<RealTwiddleToBinsFn, Part>(
            [](auto r) -> RealTwiddleToBinsFn {
                constexpr int R = decltype(r)::value;
                if constexpr (HasBinsPass(R)) {
                    return &RealTwiddleToBins<R, KernelLanes<R, W>>;
                } else {
                    return nullptr;
                }
            },
            TableRadixIndices{}),
        RadixTable<RealLeafAcrossFn, Part>(
            [](auto r) -> RealLeafAcrossFn {
                constexpr int R = decltype(r)::value;
                return &RealLeafAcross<R, KernelLanes<R, W>>;
            },
            TableRadixIndices{}),
    };
}

}  // namespace
}  // namespace fft
}  // namespace kozeb
