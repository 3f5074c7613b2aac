// The size-p DFTs of the factors that are not table radices: the odd
// factors 23 and 47 (direct, from the stage's cosine and sine tables) and
// the primes of 53 and more (Rader: a cyclic convolution of length p-1 done
// with two transforms of the stage's sub-plan). Their passes
// (kOddFactorPasses, kRaderPasses in fft_plan.h) allocate one scratch array
// per call.
#pragma once

#include "fft/engine/fft_plan.h"

namespace kozeb {
namespace fft {

// Scratch sizes as the providers in the sources state.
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
