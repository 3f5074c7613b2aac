// Running a plan: the real (HalfComplex) and split-complex transforms, a
// recursive decimation in time over the plan's factors, smallest first. The
// last factor is done by one leaf pass per sub-transform group, every other
// factor by a twiddle pass that merges its sub-spectra in place.
#include <algorithm>
#include <cstring>
#include <emmintrin.h>
#include <type_traits>

#include "common/cpu_clones.h"
#include "common/status.h"
#include "fft/engine/fft_plan.h"
#include "fft/engine/four_lanes.h"
#include "fft/engine/halfcomplex.h"
#include "fft/own_fft.h"

namespace kozeb {

namespace {

using fft::Index;

constexpr errnum kCxLengthMismatch = kAlgorithmFailure;  // a plan of another length, as for the real transforms

// One level of the real recursion over a sub-sequence of length L: stage d
// splits it into p decimated sub-sequences whose m-point spectra go to
// consecutive blocks of the output, then merges them. Sub-sequence i is read
// from in + i*inStride with stride inStride*p, or, for input already in
// recursion order (see ToRecursionOrder; inStride 1), as the contiguous
// block i of m values, so that every leaf pass reads unit-stride input.
// With bins (the top level only, unit strides), the last pass writes the
// spectrum's bins 0..L/2 there as complex values instead (see
// RealTwiddleToBinsFn).
errnum RealFFTRecurse(Index length, const FFTTable* plan, int d, const double* in, double* out, Index inStride,
                      Index outStride, bool inRecursionOrder, double* bins = nullptr) {
    const int32_t p = plan->factor[d];
    const Index m = length / p;
    if (d == plan->factorCount - 2) {
        const errnum status = plan->realLeaf[d + 1](plan->stage[d + 1], in, out, inStride, outStride, p);
        if (status < 0) return status;
    } else {
        const Index blockStep = inRecursionOrder ? m : inStride;
        const Index childStride = inRecursionOrder ? inStride : inStride * p;
        for (int32_t i = 0; i < p; ++i) {
            const errnum status = RealFFTRecurse(m, plan, d + 1, in + i * blockStep, out + i * m * outStride,
                                                 childStride, outStride, inRecursionOrder);
            if (status < 0) return status;
        }
    }
    if (bins) return plan->realTwiddleToBins(plan->stage[d], out, bins, m);
    return plan->realTwiddle[d](plan->stage[d], out, outStride, m);
}

constexpr Index kRows = 8;
// Measured: twice as many rows at a time when M is a multiple of them (2^16
// and 2^20 4-5 % faster); with rows left over, as for 10^6, 3 % slower.
constexpr Index kWideRows = 16;

// Rows 0..kRows-1 (P apart) of four neighbouring columns from src to
// dst + q*dstStep, q < 4: loaded as row vectors and transposed in registers.
// (Spelled out: as loops, the copies go through the stack.)
inline void CopyColumnQuad(const double* src, Index P, double* dst, Index dstStep) {
    constexpr std::size_t kBytes = sizeof(fft::DoubleQuad);
    fft::DoubleQuad rows[kRows];
    std::memcpy(&rows[0], src, kBytes);
    std::memcpy(&rows[1], src + P, kBytes);
    std::memcpy(&rows[2], src + 2 * P, kBytes);
    std::memcpy(&rows[3], src + 3 * P, kBytes);
    std::memcpy(&rows[4], src + 4 * P, kBytes);
    std::memcpy(&rows[5], src + 5 * P, kBytes);
    std::memcpy(&rows[6], src + 6 * P, kBytes);
    std::memcpy(&rows[7], src + 7 * P, kBytes);
    fft::DoubleQuad columns[kRows];
    fft::FourLanes::Transpose(rows, columns);
    fft::FourLanes::Transpose(rows + 4, columns + 4);
    std::memcpy(dst, &columns[0], kBytes);
    std::memcpy(dst + 4, &columns[4], kBytes);
    std::memcpy(dst + dstStep, &columns[1], kBytes);
    std::memcpy(dst + dstStep + 4, &columns[5], kBytes);
    std::memcpy(dst + 2 * dstStep, &columns[2], kBytes);
    std::memcpy(dst + 2 * dstStep + 4, &columns[6], kBytes);
    std::memcpy(dst + 3 * dstStep, &columns[3], kBytes);
    std::memcpy(dst + 3 * dstStep + 4, &columns[7], kBytes);
}

// Lengths from which the copy into recursion order streams past the cache
// (non-temporal stores): beyond the cache, its destination lines are read
// back only sub-transform by sub-transform, long after they were written.
// Where the rows of one column's copy cover whole cache lines (M a multiple
// of 8), the cache keeps them longer. Measured: with partial lines,
// 5*10^5 7 % slower, 10^6 15 % faster, 2*10^6 25 % faster; with whole
// lines, 2^20 8 % slower, 2^21 and 2^22 9 % faster.
constexpr sizenum kStreamedPartialLines = sizenum{1} << 19;
constexpr sizenum kStreamedWholeLines = sizenum{1} << 21;

// Whether ToRecursionOrder streams its copies of kRows or kWideRows (pairs
// of doubles on 16-byte boundaries).
bool StreamsReorderedCopy(sizenum n, Index M, const double* order) {
    const bool aligned = M % 2 == 0 && reinterpret_cast<std::uintptr_t>(order) % 16 == 0;
    return aligned && n >= (M % 8 == 0 ? kStreamedWholeLines : kStreamedPartialLines);
}

// M, the length of a leaf parent: a sub-transform of the last two factors,
// whose leaves the last factor's pass computes (for at least two factors).
Index LeafParentLength(const FFTTable* plan) {
    const int last = plan->factorCount - 1;
    return Index{plan->factor[last - 1]} * plan->factor[last];
}

// Where the recursion wants the leaf parents: with P the product of the
// factors above them and M = n/P, the one of input column c < P (the inputs
// c + P*r) starts at rev(c)*M, where rev reverses the mixed-radix digits of
// c (the digit of the first factor becomes the most significant). The
// columns step f0 at a time (f0 the first factor); Higher() is the part of
// rev(c)*M of the digits above the first, FirstStep() the step of rev(c)*M
// when the first digit of c steps.
class ColumnPlaces {
  public:
    explicit ColumnPlaces(const FFTTable* plan) : plan_(plan), levels_(plan->factorCount - 2) {
        Index w = plan->n;
        for (int d = 0; d < levels_; ++d) {
            w /= plan->factor[d];
            weight_[d] = w;
        }
    }
    Index FirstStep() const { return weight_[0]; }
    Index Higher() const { return higher_; }
    // To the next f0 columns: the higher digits carry.
    void Next() {
        for (int d = 1; d < levels_; ++d) {
            higher_ += weight_[d];
            if (++digit_[d] < plan_->factor[d]) return;
            higher_ -= plan_->factor[d] * weight_[d];
            digit_[d] = 0;
        }
    }

  private:
    const FFTTable* plan_;
    int levels_;
    Index weight_[fft::kMaxFactors] = {};
    int32_t digit_[fft::kMaxFactors] = {};
    Index higher_ = 0;
};

// Copies the input into recursion order: input t = c + P*r (c < P) goes to
// rev(c)*M + r (see ColumnPlaces). Rows r are taken
// kRows (or, where M allows, kWideRows) at a time, so each destination cache
// line is written in one go while the source is read in as many sequential
// streams. With only four or eight columns, four neighbouring columns (which
// go to destinations FirstStep() apart) move as row vectors transposed in
// registers. For long transforms the copies bypass the cache (see
// StreamsReorderedCopy).
KOZEB_CPU_CLONES void ToRecursionOrder(const FFTTable* plan, const double* in, double* order) {
    const int levels = plan->factorCount - 2;
    const Index M = LeafParentLength(plan);
    const Index P = plan->n / M;
    const int32_t f0 = plan->factor[0];
    const Index step0 = ColumnPlaces(plan).FirstStep();
    // Measured: four columns at a time pay where P is 4 or 8 (a single
    // factor above the leaves); with 16 or 32 columns they were slower.
    const bool quads = levels == 1 && (f0 == 4 || f0 == 8);
    const bool streamed = StreamsReorderedCopy(plan->n, M, order);
    const auto copyRows = [&](Index r0, auto rows) {
        constexpr bool kFullBlock = !std::is_same_v<decltype(rows), Index>;
        ColumnPlaces places(plan);
        const double* src = in + r0 * P;
        for (Index c = 0; c < P; c += f0, places.Next()) {
            const Index rev = r0 + places.Higher();
            // Digit 0 runs through its values; then the higher digits carry.
            int32_t i = 0;
            if constexpr (kFullBlock) {
                for (; quads && i < f0; i += 4) {
                    for (Index h = 0; h < rows; h += kRows) {
                        CopyColumnQuad(src + h * P + c + i, P, order + rev + i * step0 + h, step0);
                    }
                }
            }
            for (; i < f0; ++i) {
                double* dst = order + rev + i * step0;
                const double* from = src + c + i;
                if constexpr (kFullBlock) {
                    if (streamed) {
                        for (Index u = 0; u < rows; u += 2) {
                            _mm_stream_pd(dst + u, _mm_set_pd(from[(u + 1) * P], from[u * P]));
                        }
                        continue;
                    }
                }
                for (Index u = 0; u < rows; ++u) dst[u] = from[u * P];
            }
        }
    };
    Index r0 = 0;
    if (M % kWideRows == 0) {
        for (; r0 < M; r0 += kWideRows) copyRows(r0, std::integral_constant<Index, kWideRows>{});
    } else {
        for (; r0 + kRows <= M; r0 += kRows) copyRows(r0, std::integral_constant<Index, kRows>{});
        if (r0 < M) copyRows(r0, M - r0);
    }
    // The streamed stores are ordered before whatever follows, for any thread.
    if (streamed) _mm_sfence();
}

errnum CxFFTRecurse(Index length, const FFTTable* plan, int d, const double* reIn, const double* imIn,
                    double* reOut, double* imOut, Index inStride, Index outStride) {
    const int32_t p = plan->factor[d];
    const Index m = length / p;
    if (d == plan->factorCount - 2) {
        const errnum status =
            plan->cxLeaf[d + 1](plan->stage[d + 1], reIn, imIn, reOut, imOut, inStride, outStride, p);
        if (status < 0) return status;
    } else {
        for (int32_t i = 0; i < p; ++i) {
            const Index from = i * inStride;
            const Index to = i * m * outStride;
            const errnum status = CxFFTRecurse(m, plan, d + 1, reIn + from, imIn + from, reOut + to, imOut + to,
                                               inStride * p, outStride);
            if (status < 0) return status;
        }
    }
    return plan->cxTwiddle[d](plan->stage[d], reOut, imOut, outStride, m);
}

}  // namespace

errnum RealFFTForward(const FFTTable* plan, const double* in, double* out, Index inStride, Index outStride,
                      sizenum n) {
    if (n != plan->n) return kAlgorithmFailure;
    if (n == 1) {
        out[0] = in[0];
        return kSuccess;
    }
    if (plan->factorCount > 1) return RealFFTRecurse(n, plan, 0, in, out, inStride, outStride, false);
    return plan->realLeaf[0](plan->stage[0], in, out, inStride, outStride, 1);
}

namespace {

// The leaf passes read their input this many doubles apart without the
// reordering. From four doubles on, where the four lanes of a load already
// span two cache lines, the extra pass over the input pays for itself;
// below, it costs more than it saves.
constexpr Index kShortestReorderedStride = 4;

// Whether a unit-stride real transform first copies its input into
// recursion order (or runs its leaves across the children of the first
// factor instead, see RealFFTAcrossChildren).
bool ReordersInput(const FFTTable* plan) {
    return plan->factorCount >= 3 && plan->n / LeafParentLength(plan) >= kShortestReorderedStride;
}

// With three factors and at most this many children of the first factor,
// the leaf passes of those children take the input in place of its
// reordered copy: they run side by side, a child per lane, so that the
// lanes of a load are adjacent input values (see RealLeafAcrossFn).
// Measured: 4096 (4 x 32 x 32) 8 % faster.
constexpr int32_t kMostChildrenAcross = 4;
// With a multiple of this many children, and any number of factors, they
// take that form in groups of this many, so that each load reads a whole
// cache line. With more than three factors a child has several leaf
// parents (the sub-transforms of the last two factors), which run a parent
// of each child of the group at a time. Measured: 8192 (8 x 32 x 32), 16384
// and 2^18 (8 x 32 x 32 x 32) 9 % faster, 8 x 10^4 17 %, 8 x 10^5 13 %.
constexpr int32_t kChildrenAcross = 8;

// A group's leaf parents read a cache line from each of their M input rows,
// P doubles apart, so their loads spread over min(M, n/512) pages of 4 KiB.
// Beyond this many, the reordering, which reads the rows in sequence, pays
// again: 2^19 and 2^20 (1024 pages) no faster and 4 % slower, 2^18 (512)
// 9 % faster.
constexpr Index kMostPagesAcross = 512;
constexpr Index kDoublesPerPage = 512;

// Whether a transform that reorders its input takes that form instead.
bool ReadsLeavesAcrossChildren(const FFTTable* plan) {
    const int last = plan->factorCount - 1;
    const int32_t f0 = plan->factor[0];
    const Index pages = std::min(LeafParentLength(plan), static_cast<Index>(plan->n) / kDoublesPerPage);
    return plan->kind[last] == fft::kRadixFactor && pages <= kMostPagesAcross &&
           ((last == 2 && f0 <= kMostChildrenAcross) || f0 % kChildrenAcross == 0);
}

// The twiddle passes of stage d and below, down to the one above the leaf
// parents, depth-first as in RealFFTRecurse.
errnum RealFFTUpperTwiddles(Index length, const FFTTable* plan, int d, double* out) {
    const int32_t p = plan->factor[d];
    const Index m = length / p;
    if (d + 3 < plan->factorCount) {
        for (int32_t i = 0; i < p; ++i) {
            const errnum status = RealFFTUpperTwiddles(m, plan, d + 1, out + i * m);
            if (status < 0) return status;
        }
    }
    return plan->realTwiddle[d](plan->stage[d], out, 1, m);
}

// The transform of a group of `lanes` children of the first factor, from
// child `first` on, straight from the input: the leaf passes and twiddle
// passes of their leaf parents, one parent of each child at a time (input
// columns first + i + f0*h, i < lanes, whose blocks lie where
// ToRecursionOrder would put them), then each child's passes above.
errnum ChildrenAcross(const FFTTable* plan, const double* in, double* out, int32_t first, Index lanes) {
    const int last = plan->factorCount - 1;
    const int32_t f0 = plan->factor[0];
    const Index child = plan->n / f0;
    const int32_t count = plan->factor[last - 1];
    const Index M = LeafParentLength(plan);
    const Index P = plan->n / M;
    const fft::RealLeafAcrossFn leaves = fft::RealLeafAcrossTable[plan->factor[last]];
    ColumnPlaces places(plan);
    for (Index h = 0; h < P / f0; ++h, places.Next()) {
        double* parents = out + first * child + places.Higher();
        errnum status = leaves(plan->stage[last], in + first + f0 * h, parents, P, lanes, count, child);
        for (Index i = 0; i < lanes && status >= 0; ++i) {
            status = plan->realTwiddle[last - 1](plan->stage[last - 1], parents + i * child, 1, M / count);
        }
        if (status < 0) return status;
    }
    if (last < 3) return kSuccess;
    for (Index i = first; i < first + lanes; ++i) {
        const errnum status = RealFFTUpperTwiddles(child, plan, 1, out + i * child);
        if (status < 0) return status;
    }
    return kSuccess;
}

errnum RealFFTAcrossChildren(const FFTTable* plan, const double* in, double* out, double* bins) {
    const int32_t f0 = plan->factor[0];
    const Index lanes = f0 <= kMostChildrenAcross ? f0 : kChildrenAcross;
    for (int32_t first = 0; first < f0; first += lanes) {
        const errnum status = ChildrenAcross(plan, in, out, first, lanes);
        if (status < 0) return status;
    }
    const Index child = plan->n / f0;
    if (bins) return plan->realTwiddleToBins(plan->stage[0], out, bins, child);
    return plan->realTwiddle[0](plan->stage[0], out, 1, child);
}

}  // namespace

errnum RealFFTSpectrum(const FFTTable* plan, const double* in, double* buffer, sizenum n, int centred) {
    if (n != plan->n) return kAlgorithmFailure;
    // The transform runs contiguously in the upper half of the buffer, with
    // the lower half as its work memory for the reordered input; its last
    // pass then writes the bins up to n/2 over the lower half, or the
    // HalfComplex result spreads there afterwards.
    double* half = buffer + n;
    double* bins = plan->realTwiddleToBins ? buffer : nullptr;
    const bool reorder = ReordersInput(plan);
    errnum status;
    if (reorder && ReadsLeavesAcrossChildren(plan)) {
        status = RealFFTAcrossChildren(plan, in, half, bins);
    } else if (reorder) {
        ToRecursionOrder(plan, in, buffer);
        status = RealFFTRecurse(n, plan, 0, buffer, half, 1, 1, true, bins);
    } else if (bins) {
        status = RealFFTRecurse(n, plan, 0, in, half, 1, 1, false, bins);
    } else {
        status = RealFFTForward(plan, in, half, 1, 1, n);
    }
    if (status < 0) return status;
    if (!bins) HalfComplexToLowerBins(buffer, n);
    MirrorLowerBins(buffer, n, centred);
    return status;
}

errnum RealFFTInverse(const FFTTable* plan, double* in, double* out, Index inStride, Index outStride, sizenum n) {
    const double scale = 1.0 / n;
    if (n != plan->n) return kAlgorithmFailure;
    for (Index t = 0; t < n; ++t) in[t * inStride] *= scale;
    const Index h = (static_cast<Index>(n) + 1) / 2;
    if (h < 2) return RealFFTForward(plan, in, out, inStride, outStride, n);
    // Hartley form: with the spectrum pre-butterflied, a forward transform
    // followed by the same butterfly gives the inverse.
    for (Index k = 1; k < h; ++k) {
        const double a = in[k * inStride];
        const double b = in[(n - k) * inStride];
        in[k * inStride] = a - b;
        in[(n - k) * inStride] = a + b;
    }
    const errnum status = RealFFTForward(plan, in, out, inStride, outStride, n);
    if (status < 0) return status;
    for (Index k = 1; k < h; ++k) {
        const double a = out[k * outStride];
        const double b = out[(n - k) * outStride];
        out[k * outStride] = a - b;
        out[(n - k) * outStride] = a + b;
    }
    return status;
}

errnum CxFFTForward(const FFTTable* plan, const double* reIn, const double* imIn, double* reOut, double* imOut,
                    Index inStride, Index outStride, sizenum n) {
    if (n != plan->n) return kCxLengthMismatch;
    if (n == 1) {
        reOut[0] = reIn[0];
        imOut[0] = imIn[0];
        return kSuccess;
    }
    if (plan->factorCount > 1) return CxFFTRecurse(n, plan, 0, reIn, imIn, reOut, imOut, inStride, outStride);
    return plan->cxLeaf[0](plan->stage[0], reIn, imIn, reOut, imOut, inStride, outStride, 1);
}

errnum CxFFTInverse(const FFTTable* plan, const double* reIn, const double* imIn, double* reOut, double* imOut,
                    Index inStride, Index outStride, sizenum n) {
    if (n != plan->n) return kCxLengthMismatch;
    const errnum status = CxFFTForward(plan, reIn, imIn, reOut, imOut, inStride, outStride, n);
    if (status < 0) return status;
    // x[t] = X'[(n - t) mod n] / n, X' the forward transform.
    const double scale = 1.0 / n;
    for (Index k = 1; k <= (n - 1) / 2; ++k) {
        const Index a = k * outStride;
        const Index b = (n - k) * outStride;
        const double re = reOut[a];
        const double im = imOut[a];
        reOut[a] = reOut[b] * scale;
        imOut[a] = imOut[b] * scale;
        reOut[b] = re * scale;
        imOut[b] = im * scale;
    }
    reOut[0] *= scale;
    imOut[0] *= scale;
    if (n % 2 == 0) {
        reOut[(n / 2) * outStride] *= scale;
        imOut[(n / 2) * outStride] *= scale;
    }
    return status;
}

}  // namespace kozeb
