// The size-p Rader DFTs of the primes of 53 and more (a cyclic convolution
// of length p-1 done with two transforms of the stage's sub-plan). Their
// passes, like those of the odd factors 23 and 47 (kRaderPasses and
// kOddFactorPasses in fft_plan.h), allocate one scratch array per call.
#pragma once

#include "fft/engine/fft_plan.h"

namespace kozeb {
namespace fft {

// Both take a scratch array of 4p doubles.
errnum RaderRealDFT(int32_t p, const double* in, double* out, const FFTStage* stage, Index inStride,
                    Index outStride, double* scratch);
errnum RaderCxDFT(int32_t p, const double* reIn, const double* imIn, double* reOut, double* imOut,
                  const FFTStage* stage, Index inStride, Index outStride, double* scratch);

}  // namespace fft
}  // namespace kozeb
