// The leaf and twiddle loops shared by the odd-factor and Rader passes,
// written once over a size-p DFT provider with members
//   errnum Complex(reIn, imIn, reOut, imOut, inStride, outStride) const
//   errnum Real(in, out, inStride, outStride) const
// that work in place as well as out of place. `buffer` holds 2p doubles.
#pragma once

#include "fft/engine/engine_memory.h"
#include "fft/engine/fft_plan.h"

namespace kozeb {
namespace fft {

template <class DFT>
errnum FactorCxLeaf(const DFT& dft, int32_t p, const double* reIn, const double* imIn, double* reOut,
                    double* imOut, Index inStride, Index outStride, Index count) {
    for (Index b = 0; b < count; ++b) {
        const errnum status = dft.Complex(reIn + b * inStride, imIn + b * inStride, reOut + b * p * outStride,
                                          imOut + b * p * outStride, inStride * count, outStride);
        if (status < 0) return status;
    }
    return kSuccess;
}

template <class DFT>
errnum FactorRealLeaf(const DFT& dft, int32_t p, const double* in, double* out, Index inStride, Index outStride,
                      Index count) {
    for (Index b = 0; b < count; ++b) {
        const errnum status = dft.Real(in + b * inStride, out + b * p * outStride, inStride * count, outStride);
        if (status < 0) return status;
    }
    return kSuccess;
}

// Element j of the group starting at (a, b), times its twiddle factor.
inline void GatherTwiddled(int32_t p, const double* a, const double* b, const double* cosRow,
                           const double* sinRow, Index step, double* bufRe, double* bufIm) {
    bufRe[0] = a[0];
    bufIm[0] = b[0];
    for (int32_t j = 1; j < p; ++j) {
        const double x = a[j * step];
        const double y = b[j * step];
        bufRe[j] = x * cosRow[j - 1] - y * sinRow[j - 1];
        bufIm[j] = y * cosRow[j - 1] + x * sinRow[j - 1];
    }
}

template <class DFT>
errnum FactorCxTwiddle(const DFT& dft, int32_t p, double* re, double* im, const FFTStage* stage, Index stride,
                       Index groups, double* buffer) {
    const Index step = stride * groups;
    errnum status = dft.Complex(re, im, re, im, step, step);
    for (Index k = 1; k < groups && status >= 0; ++k) {
        const Index row = (k - 1) * (p - 1);
        GatherTwiddled(p, re + k * stride, im + k * stride, stage->twiddleCos + row, stage->twiddleSin + row, step,
                       buffer, buffer + p);
        status = dft.Complex(buffer, buffer + p, re + k * stride, im + k * stride, 1, step);
    }
    return status;
}

template <class DFT>
errnum FactorRealTwiddle(const DFT& dft, int32_t p, double* data, const FFTStage* stage, Index stride, Index groups,
                         double* buffer) {
    const Index step = stride * groups;
    double* bufRe = buffer;
    double* bufIm = buffer + p;
    errnum status = dft.Real(data, data, step, step);
    for (Index k = 1; 2 * k < groups && status >= 0; ++k) {
        double* a = data + k * stride;
        double* b = data + (groups - k) * stride;
        const Index row = (k - 1) * (p - 1);
        GatherTwiddled(p, a, b, stage->twiddleCos + row, stage->twiddleSin + row, step, bufRe, bufIm);
        status = dft.Complex(bufRe, bufIm, bufRe, bufIm, 1, 1);
        for (int32_t q = 0; q < p; ++q) {
            const int32_t mirror = p - 1 - q;
            if (q <= (p - 1) / 2) {
                a[q * step] = bufRe[q];
                b[mirror * step] = bufIm[q];
            } else {
                a[q * step] = -bufIm[q];
                b[mirror * step] = bufRe[q];
            }
        }
    }
    if (groups % 2 == 0 && status >= 0) {
        double* d = data + (groups / 2) * stride;
        const Index row = (groups / 2 - 1) * (p - 1);
        bufRe[0] = d[0];
        bufIm[0] = 0.0;
        for (int32_t j = 1; j < p; ++j) {
            bufRe[j] = d[j * step] * stage->twiddleCos[row + j - 1];
            bufIm[j] = d[j * step] * stage->twiddleSin[row + j - 1];
        }
        status = dft.Complex(bufRe, bufIm, bufRe, bufIm, 1, 1);
        for (int32_t q = 0; q < (p + 1) / 2; ++q) d[q * step] = bufRe[q];
        for (int32_t q = 0; q < p / 2; ++q) d[(p - 1 - q) * step] = bufIm[q];
    }
    return status;
}

// Runs pass(scratch) with a scratch array of `doubles` values, freed on every
// path; -20001 when it cannot be allocated.
template <class Pass>
errnum WithScratch(int64_t doubles, Pass&& pass) {
    double* scratch = AllocEngineArray<double>(doubles);
    if (!scratch) return kNoMemory;
    const errnum status = pass(scratch);
    FreeEngineArray(scratch);
    return status;
}

// The four passes of a factor p = stage->factor whose size-p DFT is Dft
// (built as Dft{p, stage, scratch}), each with one scratch array:
// Dft::ScratchSize(p) doubles, and 2p more for the twiddled values of a
// twiddle pass.
template <class Dft>
struct ScratchPasses {
    static errnum RealLeaf(const FFTStage* stage, const double* in, double* out, Index inStride, Index outStride,
                           Index count) {
        const int32_t p = stage->factor;
        return WithScratch(Dft::ScratchSize(p), [&](double* scratch) {
            return FactorRealLeaf(Dft{p, stage, scratch}, p, in, out, inStride, outStride, count);
        });
    }
    static errnum CxLeaf(const FFTStage* stage, const double* reIn, const double* imIn, double* reOut,
                         double* imOut, Index inStride, Index outStride, Index count) {
        const int32_t p = stage->factor;
        return WithScratch(Dft::ScratchSize(p), [&](double* scratch) {
            return FactorCxLeaf(Dft{p, stage, scratch}, p, reIn, imIn, reOut, imOut, inStride, outStride, count);
        });
    }
    static errnum RealTwiddle(const FFTStage* stage, double* data, Index stride, Index groups) {
        const int32_t p = stage->factor;
        return WithScratch(Dft::ScratchSize(p) + 2 * p, [&](double* scratch) {
            return FactorRealTwiddle(Dft{p, stage, scratch}, p, data, stage, stride, groups,
                                     scratch + Dft::ScratchSize(p));
        });
    }
    static errnum CxTwiddle(const FFTStage* stage, double* re, double* im, Index stride, Index groups) {
        const int32_t p = stage->factor;
        return WithScratch(Dft::ScratchSize(p) + 2 * p, [&](double* scratch) {
            return FactorCxTwiddle(Dft{p, stage, scratch}, p, re, im, stage, stride, groups,
                                   scratch + Dft::ScratchSize(p));
        });
    }

    static constexpr FactorPasses kPasses{&RealLeaf, &RealTwiddle, &CxLeaf, &CxTwiddle};
};

}  // namespace fft
}  // namespace kozeb
