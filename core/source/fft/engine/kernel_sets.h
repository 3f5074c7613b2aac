// The passes of every table radix, compiled once per instruction set; the
// kernel tables of the plans take the fastest set the processor runs.
#pragma once

#include <array>

#include "fft/engine/fft_plan.h"

namespace kozeb {
namespace fft {

struct KernelSet {
    std::array<RealLeafFn, kKernelTableSize> realLeaf;
    std::array<RealTwiddleFn, kKernelTableSize> realTwiddle;
    std::array<CxLeafFn, kKernelTableSize> cxLeaf;
    std::array<CxTwiddleFn, kKernelTableSize> cxTwiddle;
};

// Any x86-64: two lanes of SSE2.
extern const KernelSet kBaselineKernels;
// Processors with AVX: four lanes; every result equal to the baseline's.
extern const KernelSet kAvxKernels;
// Processors with AVX-512 F and VL: four lanes with twice the registers; the
// same results again.
extern const KernelSet kAvx512Kernels;

}  // namespace fft
}  // namespace kozeb
