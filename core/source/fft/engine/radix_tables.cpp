// The kernel tables, indexed by the radix itself (NULL at every index that
// is not a table radix): the baseline passes, or the AVX passes where the
// processor has AVX. Building with KOZEB_FFT_BASELINE_ONLY defined keeps the
// baseline everywhere.
#include "fft/engine/radix_passes.h"

namespace kozeb {
namespace fft {

const KernelSet kBaselineKernels = MakeKernelSet<TwoLanes>();

namespace {

const KernelSet& FastestKernels() {
#ifndef KOZEB_FFT_BASELINE_ONLY
    __builtin_cpu_init();  // may run before the library's other constructors
    if (__builtin_cpu_supports("avx")) return kAvxKernels;
#endif
    return kBaselineKernels;
}

}  // namespace

const std::array<RealLeafFn, kKernelTableSize> RealLeafTable = FastestKernels().realLeaf;
const std::array<RealTwiddleFn, kKernelTableSize> RealTwiddleTable = FastestKernels().realTwiddle;
const std::array<CxLeafFn, kKernelTableSize> CxLeafTable = FastestKernels().cxLeaf;
const std::array<CxTwiddleFn, kKernelTableSize> CxTwiddleTable = FastestKernels().cxTwiddle;

}  // namespace fft
}  // namespace kozeb
