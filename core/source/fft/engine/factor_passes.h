// Passes for the factors that are not table radices: the odd factors 23 and
// 47 (direct size-p DFTs from the stage's cosine and sine tables) and the
// primes of 53 and more (Rader: a cyclic convolution of length p-1 done with
// two transforms of the stage's sub-plan). They follow the leaf and twiddle
// contracts of the radix passes, allocate one scratch array per call, and
// return 0, -20001 when that scratch cannot be had (nothing written then),
// or the failure of a Rader sub-transform.
#pragma once

#include "fft/engine/fft_plan.h"

namespace kozeb {
namespace fft {

errnum OddFactorRealLeaf(int32_t p, const double* in, double* out, const FFTStage* stage, Index inStride,
                         Index outStride, Index count);
errnum OddFactorCxLeaf(int32_t p, const double* reIn, const double* imIn, double* reOut, double* imOut,
                       const FFTStage* stage, Index inStride, Index outStride, Index count);
errnum OddFactorRealTwiddle(int32_t p, double* data, const FFTStage* stage, Index stride, Index groups);
errnum OddFactorCxTwiddle(int32_t p, double* re, double* im, const FFTStage* stage, Index stride, Index groups);

errnum RaderRealLeaf(int32_t p, const double* in, double* out, const FFTStage* stage, Index inStride,
                     Index outStride, Index count);
errnum RaderCxLeaf(int32_t p, const double* reIn, const double* imIn, double* reOut, double* imOut,
                   const FFTStage* stage, Index inStride, Index outStride, Index count);
errnum RaderRealTwiddle(int32_t p, double* data, const FFTStage* stage, Index stride, Index groups);
errnum RaderCxTwiddle(int32_t p, double* re, double* im, const FFTStage* stage, Index stride, Index groups);

// The size-p DFTs themselves; scratch sizes as the providers below state.
void OddFactorRealDFT(int32_t p, const double* in, double* out, const double* cosT, const double* sinT,
                      Index inStride, Index outStride, double* sums, double* diffs);
void OddFactorCxDFT(int32_t p, const double* reIn, const double* imIn, double* reOut, double* imOut,
                    const double* cosT, const double* sinT, Index inStride, Index outStride, double* scratchA,
                    double* scratchB);
errnum RaderRealDFT(int32_t p, const double* in, double* out, const FFTStage* stage, Index inStride,
                    Index outStride, double* scratchA, double* scratchB);
errnum RaderCxDFT(int32_t p, const double* reIn, const double* imIn, double* reOut, double* imOut,
                  const FFTStage* stage, Index inStride, Index outStride, double* scratchRe, double* scratchIm);

}  // namespace fft
}  // namespace kozeb
