// The passes of every table radix compiled for AVX-512, four lanes wide:
// the same 256-bit vectors as the AVX set, with the 32 vector registers of
// AVX-512 holding the large kernels' values that would otherwise spill. Only
// the pass templates (all of internal linkage) are compiled for it: every
// header with code of external linkage is included before the target switch.
#include <array>
#include <type_traits>
#include <utility>

#include "fft/engine/fft_plan.h"
#include "common/cpu_clones.h"
#include "fft/engine/kernel_sets.h"

KOZEB_AVX512_CODE_BEGIN
#include "fft/engine/radix_passes.h"
#include "fft/engine/four_lanes.h"

namespace kozeb {
namespace fft {

const KernelSet kAvx512Kernels = MakeKernelSet<FourLanes>();

}  // namespace fft
}  // namespace kozeb

KOZEB_AVX512_CODE_END
