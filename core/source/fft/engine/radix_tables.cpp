// The kernel tables, indexed by the radix itself (NULL at every index that
// is not a table radix): the baseline passes, or the AVX or AVX-512 passes
// where the processor has them. Building with KOZEB_FFT_BASELINE_ONLY defined keeps the
// baseline everywhere.
#include "common/cpu_clones.h"
#include "fft/engine/radix_passes.h"

namespace kozeb {
namespace fft {

const KernelSet kBaselineKernels = MakeKernelSet<TwoLanes>();

// The kernel set for the processor, chosen as the library loads.
KOZEB_CPU_BASELINE const KernelSet& FastestKernels() { return kBaselineKernels; }
#if KOZEB_CPU_DISPATCH && !defined(KOZEB_FFT_BASELINE_ONLY)
KOZEB_CPU_AVX const KernelSet& FastestKernels() { return kAvxKernels; }
KOZEB_CPU_AVX512 const KernelSet& FastestKernels() { return kAvx512Kernels; }
#endif

const std::array<RealLeafFn, kKernelTableSize> RealLeafTable = FastestKernels().realLeaf;
const std::array<RealTwiddleFn, kKernelTableSize> RealTwiddleTable = FastestKernels().realTwiddle;
const std::array<CxLeafFn, kKernelTableSize> CxLeafTable = FastestKernels().cxLeaf;
const std::array<CxTwiddleFn, kKernelTableSize> CxTwiddleTable = FastestKernels().cxTwiddle;

}  // namespace fft
}  // namespace kozeb
