// Running a plan: the real (HalfComplex) and split-complex transforms, a
// recursive decimation in time over the plan's factors, smallest first. The
// last factor is done by one leaf pass per sub-transform group, every other
// factor by a twiddle pass that merges its sub-spectra in place.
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

// Copies the input into recursion order: with P the product of the factors
// above the last two and M = n/P, input t = c + P*r (c < P) goes to
// rev(c)*M + r, where rev reverses the mixed-radix digits of c (the digit of
// the first factor becomes the most significant). Rows r are taken
// kRows (or, where M allows, kWideRows) at a time, so each destination cache
// line is written in one go while the source is read in as many sequential
// streams. With only four or eight columns, four neighbouring columns (which
// go to destinations weight[0] apart) move as row vectors transposed in
// registers. For long transforms the copies bypass the cache (see
// StreamsReorderedCopy).
KOZEB_CPU_CLONES void ToRecursionOrder(const FFTTable* plan, const double* in, double* order) {
    const int levels = plan->factorCount - 2;
    Index P = 1;
    for (int d = 0; d < levels; ++d) P *= plan->factor[d];
    const Index M = plan->n / P;
    // weight[d]: the step of rev(c) when digit d of c steps.
    Index weight[fft::kMaxFactors];
    Index w = M;
    for (int d = levels - 1; d >= 0; --d) {
        weight[d] = w;
        w *= plan->factor[d];
    }
    const int32_t f0 = plan->factor[0];
    // Measured: four columns at a time pay where P is 4 or 8 (a single
    // factor above the leaves); with 16 or 32 columns they were slower.
    const bool quads = levels == 1 && (f0 == 4 || f0 == 8);
    const bool streamed = StreamsReorderedCopy(plan->n, M, order);
    const auto copyRows = [&](Index r0, auto rows) {
        constexpr bool kFullBlock = !std::is_same_v<decltype(rows), Index>;
        int32_t digit[fft::kMaxFactors] = {};
        Index rev = r0;
        const double* src = in + r0 * P;
        for (Index c = 0; c < P; c += f0) {
            // Digit 0 runs through its values; then the higher digits carry.
            int32_t i = 0;
            if constexpr (kFullBlock) {
                for (; quads && i < f0; i += 4) {
                    for (Index h = 0; h < rows; h += kRows) {
                        CopyColumnQuad(src + h * P + c + i, P, order + rev + i * weight[0] + h, weight[0]);
                    }
                }
            }
            for (; i < f0; ++i) {
                double* dst = order + rev + i * weight[0];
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
            for (int d = 1; d < levels; ++d) {
                rev += weight[d];
                if (++digit[d] < plan->factor[d]) break;
                rev -= plan->factor[d] * weight[d];
                digit[d] = 0;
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
    const int last = plan->factorCount - 1;
    return last >= 2 && plan->n / (Index{plan->factor[last]} * plan->factor[last - 1]) >= kShortestReorderedStride;
}

// With three factors and at most this many children of the first factor,
// the leaf passes of those children take the input in place of its
// reordered copy: they run side by side, a child per lane, so that the
// lanes of a load are adjacent input values (see RealLeafAcrossFn). Then
// each child's twiddle pass, then the first factor's, as in RealFFTRecurse.
// Measured: 4096 (4 x 32 x 32) 8 % faster, 8192 (8 children) no faster,
// and with 16 or 32 children 5 % slower, even four children at a time:
// the reordering reads each input line once.
constexpr int32_t kMostChildrenAcross = 4;

// Whether a transform that reorders its input takes that form instead.
bool ReadsLeavesAcrossChildren(const FFTTable* plan) {
    return plan->factorCount == 3 && plan->kind[2] == fft::kRadixFactor && plan->factor[0] <= kMostChildrenAcross;
}

errnum RealFFTAcrossChildren(const FFTTable* plan, const double* in, double* out, double* bins) {
    const int32_t children = plan->factor[0];
    const int32_t f1 = plan->factor[1];
    const Index m = plan->n / children;
    errnum status = fft::RealLeafAcrossTable[plan->factor[2]](plan->stage[2], in, out, children, children, f1, m);
    for (int32_t i = 0; i < children && status >= 0; ++i) {
        status = plan->realTwiddle[1](plan->stage[1], out + i * m, 1, m / f1);
    }
    if (status < 0) return status;
    if (bins) return plan->realTwiddleToBins(plan->stage[0], out, bins, m);
    return plan->realTwiddle[0](plan->stage[0], out, 1, m);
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
